// Automation and tests see a component only through the fields its Reflect() adds, so a field
// dropped from there (or added under a wrong name) goes unnoticed by everything else. This table
// holds every component type and its fields as `inspect` must show them.
//
// Adding a component: add its row below, its fields in declaration order (base class fields
// first). Every component type the game links must have a row.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/app/Inspection.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/DistanceJoint2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Services.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Shiny.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/camera/AspectRatioFitter.h"
#include "game/camera/CameraFollow.h"
#include "game/camera/ObjectPositionInitializer.h"
#include "game/camera/ParticleEffectController.h"
#include "game/core/Linker.h"
#include "game/economy/AdsGemEarnManagement.h"
#include "game/economy/AdsManager.h"
#include "game/economy/UpgradeManager.h"
#include "game/economy/WeaponPurchaseManager.h"
#include "game/flow/BindingCaption.h"
#include "game/flow/DimWhenDisabled.h"
#include "game/flow/FirstRunHints.h"
#include "game/flow/FullScreenToggle.h"
#include "game/flow/GameManager.h"
#include "game/flow/GemVfxController.h"
#include "game/flow/HoverRelay.h"
#include "game/flow/KeyboardControls.h"
#include "game/flow/LoadingScreenAnimController.h"
#include "game/flow/PauseMenu.h"
#include "game/flow/PlayLayerFader.h"
#include "game/flow/RectTransformRenderingHandler.h"
#include "game/flow/SceneLoader.h"
#include "game/flow/SettingsMenu.h"
#include "game/flow/UIShinyOffsetController.h"
#include "game/flow/VolumeSettings.h"
#include "game/hazards/BatMovement.h"
#include "game/hazards/EnemyIndicatorController.h"
#include "game/hazards/FlamingArrowController.h"
#include "game/hazards/FlamingArrowSpawner.h"
#include "game/hazards/SpiderMovement.h"
#include "game/hook/GrapplingHook.h"
#include "game/hook/RopeLean.h"
#include "game/hook/SwingingHookController.h"
#include "game/leaderboard/Leaderboards.h"
#include "game/player/AirPlatformController.h"
#include "game/player/CharacterController2D.h"
#include "game/player/ClickCounter.h"
#include "game/player/DragonMovement.h"
#include "game/player/ForceField.h"
#include "game/player/Ghost.h"
#include "game/player/Shield.h"
#include "game/weapons/ArcherArrow.h"
#include "game/weapons/SwordAttack.h"
#include "game/weapons/SwordController.h"
#include "game/world/GemRendering.h"
#include "game/world/ParallaxBackground.h"
#include "game/world/QuiverController.h"
#include "game/world/TileRendering.h"
#include "game/world/TileSpawner.h"
#include "game/world/TrapRendering.h"

namespace {

struct Row {
    std::string type;
    std::vector<std::string> fields;
    // Adds a fresh instance to an object and inspects it.
    std::function<eng::Json(eng::GameObject&)> inspect;
};

template <class T>
Row Fields(std::vector<std::string> fields) {
    return {std::string(T::kTypeName), std::move(fields), [](eng::GameObject& object) {
                return eng::InspectComponent(object.AddComponent<T>())["fields"];
            }};
}

// `enabled`, which every component shows, is left out of the rows.
const std::vector<Row>& Rows() {
    static const std::vector<Row> rows = {
        // Engine: physics.
        Fields<eng::Rigidbody2D>({"velocity", "angularVelocity", "gravityScale", "isKinematic",
                                  "mass", "freezeRotation", "awake"}),
        Fields<eng::BoxCollider2D>({"isTrigger", "offset", "size"}),
        Fields<eng::CircleCollider2D>({"isTrigger", "offset", "radius"}),
        Fields<eng::PolygonCollider2D>({"isTrigger", "offset", "points"}),
        Fields<eng::DistanceJoint2D>(
            {"connectedAnchor", "distance", "maxDistanceOnly", "autoConfigureDistance"}),
        // Engine: rendering, animation, audio.
        Fields<eng::Camera>(
            {"orthographicSize", "aspect", "position", "nearClipPlane", "backgroundColor"}),
        Fields<eng::SpriteRenderer>({"sprite", "color", "sortingOrder", "flipX", "flipY"}),
        Fields<eng::LineRenderer>({"positions", "positionCount", "startWidth", "endWidth",
                                   "useWorldSpace", "sortingOrder", "mainTextureScale"}),
        Fields<eng::TrailRenderer>(
            {"time", "startWidth", "endWidth", "emitting", "positionCount", "sortingOrder"}),
        Fields<eng::Animator>({"parameters", "state", "stateTime"}),
        Fields<eng::AudioSource>({"clip", "volume", "loop", "playOnAwake", "mute", "isPlaying"}),
        // Engine: interface.
        Fields<eng::Canvas>(
            {"referenceResolution", "screenMatchMode", "matchWidthOrHeight", "scaleFactor"}),
        Fields<eng::CanvasGroup>({"alpha", "interactable", "blocksRaycasts"}),
        Fields<eng::RectTransform>(
            {"anchorMin", "anchorMax", "pivot", "anchoredPosition", "sizeDelta", "screenRect"}),
        Fields<eng::Image>({"color", "raycastTarget", "sprite"}),
        Fields<eng::Text>({"color", "raycastTarget", "text", "fontSize", "alignment", "bold",
                           "outlineColor", "shadowColor", "shadowOffset"}),
        Fields<eng::Shiny>(
            {"color", "raycastTarget", "effectFactor", "width", "angle", "brightness"}),
        Fields<eng::Button>(
            {"interactable", "navigable", "targetGraphic", "state", "scale", "onClick"}),
        Fields<eng::InputField>({"interactable", "navigable", "targetGraphic", "state", "text",
                                 "placeholder", "characterLimit", "isFocused", "onValueChanged",
                                 "onSubmit"}),
        Fields<eng::ScrollRect>({"content", "horizontal", "vertical", "inertia", "decelerationRate",
                                 "scrollSensitivity", "normalizedPosition", "velocity",
                                 "onValueChanged"}),
        Fields<eng::EventTrigger>({"triggers"}),
        Fields<eng::Slider>({"interactable", "navigable", "targetGraphic", "state", "fillRect",
                             "handleRect", "minValue", "maxValue", "wholeNumbers", "value",
                             "onValueChanged"}),

        // Game: registry and scene start.
        Fields<game::Linker>({"Instance", "gameManager", "characterController2D",
                              "enemyIndicatorController", "swordAttack", "upgradeManager",
                              "tileSpawner", "hookController", "grapplingHook",
                              "weaponPurchaseManager", "gemVfxController", "adsGemEarnManagement",
                              "cameraFollow", "adsManager"}),
        Fields<game::SceneLoader>({}),
        Fields<game::LoadingScreenAnimController>({"radius", "freq"}),
        // Game: flow and interface.
        Fields<game::GameManager>({
            "gameOverCanvas",
            "bloodyTextSprite",
            "defaultTextSprite",
            "sfxAudioSource",
            "bloodSfx",
            "bloodyTrapArtwork",
            "bgOverlayImage",
            "bloodOverlayArtwork",
            "defaultOverlayArtwork",
            "pregameCanvas",
            "pregameElementCanvas",
            "gameOverBgImage",
            "gameOverTextImg",
            "wingAdsButton",
            "wingGemButton",
            "forceFieldAdsButton",
            "forceFieldGemButton",
            "playButtonHover",
            "exitButtonHover",
            "gemVfx",
            "gemText",
            "scoreText",
            "highScoreText",
            "score",
            "highScore",
            "resultsText",
            "runGems",
            "newBest",
            "usernameTexts",
            "highScoresTexts",
            "leaderboardCanvas",
            "usernameCanvas",
            "usernameInput",
            "leaderboard",
            "musicButtonImage",
            "soundButtonImage",
            "soundSprites",
            "mainThemeSource",
            "ammoText",
            "clickSfx",
            "continueButton",
            "airPlatform",
            "gameOverMenuAnimator",
            "secondChance",
            "warningText",
            "warningTextCanvasGroup",
            "bossLevel",
            "hookMasterCanvas",
            "hookMasterImage",
            "hookMasterPurchaseButton",
            "hookMasterImageAnimator",
            "hookMasterPurchaseCanvases",
            "storeCanvas",
            "upgradesCanvasButton",
            "weaponsCanvasButton",
            "coolThingsCanvasButton",
            "upgradesCanvas",
            "weaponsCanvas",
            "coolThingsCanvas",
            "storeContent",
            "weaponCanvasDefaultPos",
            "isFirst",
            "attackButtonCanvas",
            "rectValChanged",
            "rectPosX",
            "rects",
            "shieldButtonCanvas",
            "forceFieldButtonCanvas",
            "ammoCanvas",
            "gemSpendSfx",
        }),
        Fields<game::GemVfxController>(
            {"gemVfxCanvas", "rectTransform", "animator", "vfxDefaultPos"}),
        Fields<game::RectTransformRenderingHandler>({"rect", "canvasGroup"}),
        Fields<game::UIShinyOffsetController>({"uiShiny", "timeSpan", "isUp"}),
        Fields<game::DimWhenDisabled>({"button", "group", "dimmedAlpha"}),
        Fields<game::HoverRelay>({"hovered"}),
        Fields<game::BindingCaption>({"text", "setting", "format", "showsPad"}),
        Fields<game::KeyboardControls>({"controlsCanvas", "gameOverCanvas", "attackButtons",
                                        "jumpKey", "hookKey", "attackKey", "wingKey",
                                        "protectionKey"}),
        Fields<game::PauseMenu>({"pauseCanvas", "mainPage", "controlsPage", "controlsCanvas",
                                 "gameOverCanvas", "settingsCanvas", "themeSource", "sfxSource",
                                 "bindingTexts", "pauseKey", "isPaused", "mutedByFocus"}),
        Fields<game::SettingsMenu>({"settingsCanvas", "menuCanvas", "pauseCanvas",
                                    "musicToggleImage", "soundToggleImage", "keyTexts", "keyCaps",
                                    "statusText", "ghostSwitchImage", "switchOnSprite",
                                    "switchOffSprite", "keyCapSprite", "listeningCapSprite",
                                    "listeningTo", "overPause", "warning"}),
        Fields<game::FullScreenToggle>({"image", "windowSprite", "fullScreenSprite", "fullScreen"}),
        Fields<game::FirstRunHints>({"hintCanvas", "bubble", "pointer", "hintText", "headHeight",
                                     "jumpKey", "hookKey", "lessons", "hookUsed", "showing"}),
        Fields<game::VolumeSettings>({"themeSource", "sfxSource", "musicSlider", "effectsSlider",
                                      "musicValueText", "effectsValueText", "themeVolume",
                                      "musicVolume", "effectsVolume", "clickWait"}),
        Fields<game::PlayLayerFader>({"menu", "groups"}),
        // Game: player, hook.
        Fields<game::CharacterController2D>({
            "m_JumpForce",
            "m_Grounded",
            "m_Rigidbody2D",
            "doubleJumpForce",
            "risingDoubjeJumpForce",
            "isDoubleJump",
            "doubleJumpEffect",
            "animator",
            "isFirst",
            "basePlatformAnimator",
            "wingButton",
            "shieldButton",
            "forceFieldButton",
            "isOver",
            "jumpSfx",
            "doubleJumpSfx",
            "pos",
            "hasWing",
            "isWing",
            "hasShield",
            "wingsAnimator",
            "shield",
            "forceField",
            "dodged",
            "forceFieldSfx",
            "wingSfx",
            "gemCount",
            "data",
            "isInternal",
            "hookedAfterWing",
            "rewardedNum",
            "archerArrow",
            "ammo",
            "archerArrowList",
            "arrowSfx",
            "skeletonSprite",
            "timeSlowDownSfx",
            "timeSpeedUpSfx",
            "secondChance",
            "airPlatformAnimator",
            "isHookMaster",
            "playerTransform",
            "playerSelf",
            "isDesiredTap",
        }),
        Fields<game::GrapplingHook>({"joint", "lineRenderer", "hitEffect", "targetPos", "mask",
                                     "hookMaterial", "hit", "wasHold", "arrowSfx", "archerWeapon",
                                     "archerWeaponParent"}),
        Fields<game::SwingingHookController>(
            {"speed", "selectedHook", "selectedHookSlash", "canRotate", "len"}),
        Fields<game::RopeLean>({"rope", "maxLean"}),
        Fields<game::SwordAttack>({"weaponParent", "equippedWeapon", "isAttacking",
                                   "swordAttackButtonCanvas", "thrustSfx"}),
        Fields<game::SwordController>({}),
        Fields<game::Shield>({}),
        Fields<game::ForceField>({}),
        Fields<game::DragonMovement>({"dragonScreechSfx"}),
        Fields<game::ClickCounter>({"clickCount"}),
        Fields<game::Ghost>({"ghostSprite", "marker", "markerBottom", "shown", "frame",
                             "bestFrames", "bestDistance", "runFrames"}),
        // Game: world and hazards.
        Fields<game::TileSpawner>({"tilesetMedium", "tilesetSmall", "tilesetExtraSmall", "trap",
                                   "spider", "tileOffset", "spawnOffset", "tilesetM", "tilesetS",
                                   "tilesetXs", "traps", "spiders", "tile", "spawnPos",
                                   "spawnRange", "spawnDistance"}),
        Fields<game::TileRendering>({}),
        Fields<game::TrapRendering>({}),
        Fields<game::GemRendering>({}),
        Fields<game::SpiderMovement>({"speed", "spiderCollider", "spiderWebCollider", "isDead"}),
        Fields<game::FlamingArrowController>({"speed"}),
        Fields<game::BatMovement>({"speed", "isDead", "animator"}),
        Fields<game::ArcherArrow>({"speed"}),
        Fields<game::AirPlatformController>({"speed"}),
        Fields<game::FlamingArrowSpawner>({"flamingArrow", "bat", "flamingArrowSfx", "batSfx",
                                           "arrowList", "batList", "timeSpan"}),
        Fields<game::EnemyIndicatorController>({"enemyIndicators"}),
        Fields<game::ParallaxBackground>(
            {"backgrounds", "gem", "length", "mainCamOffset", "gemList", "quiver", "spawnLen"}),
        Fields<game::QuiverController>({}),
        // Game: camera and screen.
        Fields<game::CameraFollow>({"mainCam", "canFollow", "maxCamX", "tempX", "cameraTransform"}),
        Fields<game::AspectRatioFitter>({}),
        Fields<game::ObjectPositionInitializer>({"parallaxBg", "indicatorsParent"}),
        Fields<game::ParticleEffectController>({"timer", "startPos", "speed", "animator"}),
        // Game: economy.
        Fields<game::AdsManager>({"adOnScreen"}),
        Fields<game::AdsGemEarnManagement>(
            {"animator", "gemEarnButton", "gemBubbleImage", "timer", "countdownText"}),
        Fields<game::UpgradeManager>(
            {"wingUpgrades",       "shieldUpgrades",           "wingUpgradeDescription",
             "wingUpgradePrice",   "wingUpgradeBarArtwork",    "shieldUpgradeDescription",
             "shieldUpgradePrice", "shieldUpgradeBarArtwork",  "wingIndex",
             "shieldIndex",        "wingUpgradeButton",        "shieldUpgradeButton",
             "wingDistanceText",   "forceFieldPurchaseButton", "forceFieldPurchaseCanvases",
             "etxPurchaseButton",  "etxPurchaseCanvases",      "wingOfferCanvases",
             "wingMaxCanvas",      "shieldOfferCanvases",      "shieldMaxCanvas"}),
        Fields<game::WeaponPurchaseManager>(
            {"weapons", "weaponEquipButtons", "weaponEquipDefaultButton", "equippedImage",
             "weaponPurchaseCanvases", "weaponClassCanvases", "tempIndex", "isOnce"}),
        // Game: online leaderboard.
        Fields<game::Leaderboards>({}),
    };
    return rows;
}

std::string Joined(const std::set<std::string>& names) {
    std::string out;
    for (const std::string& n : names)
        out += (out.empty() ? "" : ", ") + n;
    return out;
}

TEST(ComponentFields, EveryComponentTypeHasARowAndEveryRowOneType) {
    std::set<std::string> rows;
    for (const Row& r : Rows())
        EXPECT_TRUE(rows.insert(r.type).second) << r.type << " has two rows";
    for (const std::string& type : eng::TypeRegistry::Names())
        EXPECT_TRUE(rows.count(type)) << type << " has no row in the component field table";
}

TEST(ComponentFields, InspectShowsExactlyTheFieldsOfEachRow) {
    eng::Services services;
    eng::Scene scene(services, 0, "fields");
    for (const Row& r : Rows()) {
        const std::set<std::string> expected(r.fields.begin(), r.fields.end());
        EXPECT_EQ(expected.size(), r.fields.size()) << r.type << " lists a field twice";

        const eng::Json fields = r.inspect(scene.CreateObject(r.type));
        std::set<std::string> shown;
        for (const auto& [name, value] : fields.items())
            if (name != "enabled")
                shown.insert(name);

        std::set<std::string> missing, unexpected;
        std::set_difference(expected.begin(), expected.end(), shown.begin(), shown.end(),
                            std::inserter(missing, missing.end()));
        std::set_difference(shown.begin(), shown.end(), expected.begin(), expected.end(),
                            std::inserter(unexpected, unexpected.end()));
        EXPECT_TRUE(missing.empty()) << r.type << " does not show " << Joined(missing);
        EXPECT_TRUE(unexpected.empty())
            << r.type << " shows fields not in its row " << Joined(unexpected);
    }
}

}  // namespace

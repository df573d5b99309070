// The game scene's interface: the GameManager with its two audio channels, the gem pickup
// effects, and the canvas. Canvas children draw in tree order, back to front:
//   Controls  touch controls, skill buttons, the bow's button with its arrow count and the
//             sword's button (come in as the menu goes)
//   Menu      the whole menu: backdrop, ambient embers, its elements, the username and
//             leaderboard panels
//   GameOver  the game-over screen
//   Hud       distance and best (come in as the menu goes; stay readable over the game over)
//   Gems      the gem count, shown everywhere
//   Hint      a first run's hint over the player
//   Pause     the pause screen over a run
//   Settings  the settings screen, over the menu or the pause screen
//   Warning   the transient warning line, over everything
#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Bind.h"
#include "engine/platform/Services.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/art/InterfaceAnimations.h"
#include "game/art/InterfaceArt.h"
#include "game/art/Palette.h"
#include "game/art/SettingsArt.h"
#include "game/art/Sounds.h"
#include "game/camera/ParticleEffectController.h"
#include "game/core/GameSettings.h"
#include "game/economy/AdsGemEarnManagement.h"
#include "game/economy/AdsManager.h"
#include "game/flow/FullScreenToggle.h"
#include "game/flow/GameManager.h"
#include "game/flow/GemVfxController.h"
#include "game/flow/HoverRelay.h"
#include "game/flow/KeyboardControls.h"
#include "game/flow/PauseMenu.h"
#include "game/flow/PlayLayerFader.h"
#include "game/flow/SettingsMenu.h"
#include "game/hook/GrapplingHook.h"
#include "game/player/CharacterController2D.h"
#include "game/player/ClickCounter.h"
#include "game/scenes/GameSceneParts.h"
#include "game/scenes/InterfaceBuilder.h"
#include "game/scenes/SceneBuild.h"
#include "game/scenes/UiBuild.h"
#include "game/weapons/SwordAttack.h"

namespace game {

namespace {

using eng::Vec2;
namespace pal = palette;
namespace anchor = ui::anchor;

// Tuning.
constexpr float kThemeVolume = 0.5f;
// The size of the sparkle pool: at most this many pickup effects can show at once.
constexpr int kGemVfxCount = 5;
constexpr int kGemVfxSortingOrder = 40;  // over the world's sprites
constexpr int kEmberCount = 16;
constexpr const char* kUsernamePrompt = "Choose your name";
constexpr eng::Color kSpentRed = eng::Color::Rgb(0xff5a5a);

using Builder = InterfaceBuilder;

// A round icon button with a caption under it.
eng::Button& IconButton(Builder& b, eng::GameObject& parent, const char* name, Vec2 offset,
                        const eng::Sprite& icon, const char* caption) {
    // The caption's box is 360 wide, more than twice the button, which leaves room for a long
    // caption such as HOOK MASTER.
    constexpr float kSize = 170;
    eng::GameObject& object =
        ui::Element(b.scene, parent, name, anchor::kBottom, offset, {kSize, kSize});
    ui::AddImage(object, icon, true);
    eng::Button& button = ui::AddButton(object);
    eng::GameObject& label =
        ui::Element(b.scene, object, "Label", anchor::kBottom, {0, -22}, {360, 50});
    ui::AddLabel(label, caption, 34, pal::kGoldLight);
    return button;
}

// Gives the GameManager separate sources for effects and music, so that either can be silenced or
// paused without the other. Both are children of its object. The effects source gets no clip here,
// while the theme is set up completely.
void BuildAudio(Builder& b, eng::GameObject& gmObject) {
    const art::GameSounds& sounds = art::Sounds(b.scene.services());
    auto& sfx = b.scene.CreateObject("Sfx", &gmObject).AddComponent<eng::AudioSource>();
    auto& theme = b.scene.CreateObject("MainTheme", &gmObject).AddComponent<eng::AudioSource>();
    theme.clip = sounds.theme;
    theme.loop = true;
    theme.playOnAwake = true;  // starts by itself whenever it is enabled
    theme.volume = kThemeVolume;
    b.gm.sfxAudioSource = &sfx;
    b.gm.mainThemeSource = &theme;
    b.gm.clickSfx = sounds.click;
    b.gm.bloodSfx = sounds.blood;
    b.gm.gemSpendSfx = sounds.gem;
}

// Builds the pickup sparkles as inactive world objects, outside the canvas, so they can stand
// where a gem was in the world. The GameManager gets the list and one pop animation serves them
// all.
void BuildGemVfx(Builder& b) {
    auto pop = art::GemPickupAnimation();
    eng::GameObject& parent = b.scene.CreateObject("GemVfx");
    for (int i = 0; i < kGemVfxCount; ++i) {
        eng::GameObject& vfx = b.scene.CreateObject("Sparkle" + std::to_string(i), &parent);
        AddSprite(vfx, b.art.gemSparkle, kGemVfxSortingOrder);
        vfx.AddComponent<eng::Animator>().SetController(pop);
        vfx.SetActive(false);
        b.gm.gemVfx.push_back(&vfx);
    }
}

// The bow's attack button beside the hook control, under the thumb that throws the hook, with the
// arrows left just above it. Shown while the bow is the equipped weapon.
void BuildBowAttack(Builder& b, GameSceneRefs& refs, eng::GameObject& controls) {
    // Same corner, offset and size as the sword's button. The two overlap exactly, so only one of
    // their groups may be shown at a time; this one starts shown and the sword's starts hidden.
    eng::GameObject& object = ui::Element(b.scene, controls, "BowAttack", anchor::kBottomRight,
                                          {-540, 170}, art::kAttackButtonSize);
    ui::AddImage(object, b.art.bowAttack, true);
    // Kept in refs because its click is bound later, in WireInterface, once the player is known.
    refs.bowAttackButton = &ui::AddButton(object);
    b.gm.attackButtonCanvas = &ui::AddGroup(object, true);
    // The label starts empty and the binding writes it from the key setting: with the attack on a
    // key called F it would read BOW [F].
    ui::CaptionBinding(
        ui::AddLabel(ui::Element(b.scene, object, "Label", anchor::kBottom, {0, -14}, {300, 44}),
                     "", 30, eng::Color{1, 1, 1, 0.85f}),
        settings::kKeyAttack, "BOW [{0}]");

    eng::GameObject& ammo =
        ui::Element(b.scene, controls, "Ammo", anchor::kBottomRight, {-520, 340}, {260, 76});
    // The arrow count has a group of its own, apart from the button's, so the GameManager has to
    // switch both when the weapon changes.
    b.gm.ammoCanvas = &ui::AddGroup(ammo, true);
    ui::AddImage(ui::Element(b.scene, ammo, "Icon", {0, 0.5f}, {40, 0}, {76, 76}), b.art.arrowIcon,
                 false);
    // The text is only a starting value, there until the real count is written. Left alignment
    // keeps its first digit in place when the count gets shorter.
    b.gm.ammoText =
        &ui::AddLabel(ui::Element(b.scene, ammo, "Count", {0, 0.5f}, {165, 0}, {170, 70}), "10/10",
                      48, eng::Color::White(), eng::TextAlign::Left);
}

// The sword's attack button beside the hook control, under the thumb that throws the hook;
// hidden until a sword is the equipped weapon.
void BuildSwordAttack(Builder& b, GameSceneRefs& refs, eng::GameObject& controls) {
    eng::GameObject& object = ui::Element(b.scene, controls, "SwordAttack", anchor::kBottomRight,
                                          {-540, 170}, art::kAttackButtonSize);
    ui::AddImage(object, b.art.swordAttack, true);
    refs.swordAttackButton = &ui::AddButton(object);
    // Unlike the bow's group, this one does not go to the GameManager: WireInterface hands it to
    // the SwordAttack component.
    refs.swordAttackButtonCanvas = &ui::AddGroup(object, false);
    ui::CaptionBinding(
        ui::AddLabel(ui::Element(b.scene, object, "Label", anchor::kBottom, {0, -14}, {300, 44}),
                     "", 30, eng::Color{1, 1, 1, 0.85f}),
        settings::kKeyAttack, "SWORD [{0}]");
}

void BuildControls(Builder& b, GameSceneRefs& refs, eng::GameObject& canvas,
                   std::vector<eng::Ref<eng::CanvasGroup>>& runLayer) {
    eng::GameObject& controls = ui::Stretched(b.scene, canvas, "Controls");
    runLayer.push_back(&ui::AddGroup(controls, false));

    auto touchControl = [&](const char* name, Vec2 at, Vec2 offset, const eng::Sprite& sprite,
                            const char* caption) -> eng::GameObject& {
        eng::GameObject& object =
            ui::Element(b.scene, controls, name, at, offset, art::kTouchControlSize);
        ui::AddImage(object, sprite, true);
        object.AddComponent<eng::EventTrigger>();
        eng::GameObject& label =
            ui::Element(b.scene, object, "Label", anchor::kBottom, {0, -6}, {300, 50});
        ui::AddLabel(label, caption, 36, eng::Color{1, 1, 1, 0.85f});
        return object;
    };
    refs.jumpControl =
        &touchControl("Jump", anchor::kBottomLeft, {230, 250}, b.art.jumpControl, "JUMP");
    refs.hookControl =
        &touchControl("Hook", anchor::kBottomRight, {-230, 250}, b.art.hookControl, "HOOK");

    // Skill buttons: locked until a charge is held; the force field replaces the shield once
    // it is owned.
    // Each caption names the key or the pad button that presses it.
    auto skill = [&](const char* name, Vec2 offset, const eng::Sprite& sprite, const char* caption,
                     const char* keySetting) -> eng::Button& {
        eng::GameObject& object =
            ui::Element(b.scene, controls, name, anchor::kBottomLeft, offset, {170, 170});
        ui::AddImage(object, sprite, false);
        eng::Button& button = ui::AddButton(object);
        button.interactable = false;
        object.AddComponent<eng::EventTrigger>();
        eng::GameObject& label =
            ui::Element(b.scene, object, "Label", anchor::kBottom, {0, -14}, {300, 44});
        ui::CaptionBinding(ui::AddLabel(label, "", 30, eng::Color{1, 1, 1, 0.85f}), keySetting,
                           std::string(caption) + " [{0}]");
        return button;
    };
    refs.wingButton = &skill("WingSkill", {480, 150}, b.art.wingSkill, "WINGS", settings::kKeyWing);
    // Far enough from the wings that "FORCE FIELD [RB]" clears "WINGS [LB]".
    refs.shieldButton =
        &skill("ShieldSkill", {720, 150}, b.art.shieldSkill, "SHIELD", settings::kKeyProtection);
    refs.forceFieldButton = &skill("ForceFieldSkill", {720, 150}, b.art.forceFieldSkill,
                                   "FORCE FIELD", settings::kKeyProtection);
    b.gm.shieldButtonCanvas = &ui::AddGroup(refs.shieldButton->gameObject(), true);
    b.gm.forceFieldButtonCanvas = &ui::AddGroup(refs.forceFieldButton->gameObject(), false);
    BuildBowAttack(b, refs, controls);
    BuildSwordAttack(b, refs, controls);
}

// Scatters the embers over the menu without a random generator. Each ember is a plain object that
// carries the position, the animator and its controller, with the glowing image on a child centred
// on it.
void BuildEmbers(Builder& b, eng::GameObject& menu) {
    eng::GameObject& ambience = ui::Stretched(b.scene, menu, "Ambience");
    const auto slow = art::EmberTwinkleAnimation(1.3f), fast = art::EmberTwinkleAnimation(0.8f);
    for (int i = 0; i < kEmberCount; ++i) {
        // Spread over the lower half of the menu by a fixed rule, so every load looks the same.
        const float x = -880.0f + static_cast<float>((i * 577) % 1760);
        // x runs from -880 up to 879 and y from -470 up to -111. Ember 1 lands at (-303, -259);
        // for ember 4 the products wrap, 2308 to 548 and 844 to 124, which gives (-332, -346).
        const float y = -470.0f + static_cast<float>((i * 211) % 360);
        eng::GameObject& ember = b.scene.CreateObject("Ember" + std::to_string(i), &ambience);
        ember.transform().SetLocalPosition({x, y, 0});
        auto& animator = ember.AddComponent<eng::Animator>();
        // Odd embers take the fast twinkle and even ones the slow, so the field does not pulse as
        // one.
        animator.SetController(i % 2 ? fast : slow);
        ember.AddComponent<ParticleEffectController>().animator = &animator;
        // The remainder cycles through 0, 3, 2, 1, so the sizes repeat as 22, 46, 38 and 30.
        const float size = 22.0f + static_cast<float>((i * 7) % 4) * 8.0f;
        eng::GameObject& glow =
            ui::Element(b.scene, ember, "Glow", anchor::kCenter, {0, 0}, {size, size});
        ui::AddImage(glow, b.art.ember, false);
    }
}

void BuildUsernamePanel(Builder& b, eng::GameObject& menu) {
    eng::GameObject& panelRoot = ui::Stretched(b.scene, menu, "Username");
    b.gm.usernameCanvas = &ui::AddGroup(panelRoot, false);
    eng::GameObject& dim = ui::Stretched(b.scene, panelRoot, "Dim");
    ui::AddImage(dim, eng::Sprite{}, true).color = eng::Color{0, 0, 0, 0.55f};

    eng::GameObject& panel =
        ui::Element(b.scene, panelRoot, "Panel", anchor::kCenter, {0, 0}, art::kPanelSize);
    ui::AddImage(panel, b.art.panel, true);
    // Narrower than the panel, clear of the close button in its corner.
    ui::AddLabel(ui::Element(b.scene, panel, "Prompt", anchor::kCenter, {0, 170}, {700, 90}),
                 kUsernamePrompt, 60, pal::kGoldLight);

    eng::GameObject& field =
        ui::Element(b.scene, panel, "Field", anchor::kCenter, {0, 45}, art::kFieldFrameSize);
    ui::AddImage(field, b.art.fieldFrame, true);
    auto& input = field.AddComponent<eng::InputField>();
    input.placeholder = "Name";
    input.characterLimit = GameManager::kUsernameMaxLength;
    input.fontSize = 58;
    input.alignment = eng::TextAlign::Center;
    input.textColor = pal::kInk;
    input.caretColor = pal::kInk;
    b.gm.usernameInput = &input;

    ui::AddLabel(ui::Element(b.scene, panel, "Hint", anchor::kCenter, {0, -55}, {900, 60}),
                 "Letters and digits, 1 to " + std::to_string(GameManager::kUsernameMaxLength), 36,
                 pal::kSteel);
    // The play plate, as large as the menu's exit plate.
    eng::Button& ok = ui::PlateButton(b.scene, panel, "Continue", anchor::kCenter, {0, -175},
                                      art::kExitPlateSize, b.art.playPlate, "PLAY", 64)
                          .button;
    ok.onClick.AddListener(eng::Bind(&b.gm, &GameManager::ContinueFromUsernameCanvas));
    input.onSubmit.AddListener(eng::Bind(&b.gm, &GameManager::ContinueFromUsernameCanvas));
    input.onValueChanged.AddListener(eng::Bind(&b.gm, &GameManager::ReplaceCorrectChar));

    ui::CornerCloseButton(b.scene, panel, art::kPanelSize, b.art.closeButton)
        .onClick.AddListener(eng::Bind(&b.gm, &GameManager::CloseUsernameCanvas));
}

// The gem advertisement under the gem count, with its bubble; authored available (green, bobbing).
void BuildGemOffer(Builder& b, GameSceneRefs& refs, eng::GameObject& elements) {
    eng::GameObject& object = ui::Element(b.scene, elements, "GemOffer", anchor::kTopLeft,
                                          {160, -420}, art::kGemOfferSize);
    ui::AddImage(object, b.art.gemOfferButton, true);
    eng::Button& button = ui::AddButton(object);
    ui::AddLabel(ui::Element(b.scene, object, "Label", anchor::kBottom, {0, -22}, {360, 50}),
                 "FREE GEMS", 34, pal::kGoldLight);
    // Empty while the offer is open.
    eng::Text& countdown = ui::AddLabel(
        ui::Element(b.scene, object, "Countdown", anchor::kBottom, {0, -64}, {200, 44}), "", 34);
    eng::GameObject& bubble = ui::Element(b.scene, object, art::kGemBubble, anchor::kCenter,
                                          art::kGemBubbleAt, art::kGemBubbleSize);
    eng::Image& bubbleImage = ui::AddImage(bubble, b.art.gemBubble, false);
    bubbleImage.color = eng::Color{0, 1, 0, 1};
    auto& animator = object.AddComponent<eng::Animator>();
    animator.SetController(art::GemBubbleAnimation());

    auto& offer = object.AddComponent<AdsGemEarnManagement>();
    offer.animator = &animator;
    offer.gemEarnButton = &button;
    offer.gemBubbleImage = &bubbleImage;
    offer.countdownText = &countdown;
    button.onClick.AddListener(eng::Bind(&offer, &AdsGemEarnManagement::ShowAdsForEarnGem));
    refs.adsGemEarnManagement = &offer;
}

// The menu; returns its settings button, which the settings screen opens once it is built.
eng::Button& BuildMenu(Builder& b, GameSceneRefs& refs, eng::GameObject& canvas) {
    eng::GameObject& menu = ui::Stretched(b.scene, canvas, "Menu");
    b.gm.pregameCanvas = &ui::AddGroup(menu, true);
    ui::AddImage(ui::Stretched(b.scene, menu, "Backdrop"), b.art.menuBackdrop, true);
    BuildEmbers(b, menu);

    eng::GameObject& elements = ui::Stretched(b.scene, menu, "Elements");
    b.gm.pregameElementCanvas = &ui::AddGroup(elements, true);
    ui::AddImage(ui::Element(b.scene, elements, "Title", anchor::kTop, {0, -200}, {1040, 268}),
                 b.art.title, false);

    const ui::PlateParts playParts =
        ui::PlateButton(b.scene, elements, "Play", anchor::kCenter, {0, 40}, art::kPlayPlateSize,
                        b.art.playPlate, "PLAY", 92, &b.art.playHover);
    const ui::PlateParts exitParts =
        ui::PlateButton(b.scene, elements, "Exit", anchor::kCenter, {0, -150}, art::kExitPlateSize,
                        b.art.exitPlate, "EXIT", 60, &b.art.exitHover);
    eng::Button& play = playParts.button;
    eng::Button& exit = exitParts.button;
    b.gm.playButtonHover = playParts.hover;
    b.gm.exitButtonHover = exitParts.hover;
    play.onClick.AddListener(eng::Bind(&b.gm, &GameManager::Play));
    exit.onClick.AddListener(eng::Bind(&b.gm, &GameManager::Exit));
    auto& playHover = play.gameObject().AddComponent<HoverRelay>();
    playHover.onEnter = eng::Bind(&b.gm, &GameManager::HoverPlay);
    playHover.onExit = eng::Bind(&b.gm, &GameManager::DisableHoverPlay);
    auto& exitHover = exit.gameObject().AddComponent<HoverRelay>();
    exitHover.onEnter = eng::Bind(&b.gm, &GameManager::HoverExit);
    exitHover.onExit = eng::Bind(&b.gm, &GameManager::DisableHoverExit);

    const art::SettingsSprites& settingsArt = art::SettingsArt(b.scene.services());
    eng::Button& store = IconButton(b, elements, "Store", {-390, 140}, b.art.storeButton, "STORE");
    eng::Button& leaders =
        IconButton(b, elements, "Leaderboard", {-130, 140}, b.art.leaderboardButton, "LEADERS");
    eng::Button& hookMaster =
        IconButton(b, elements, "HookMaster", {130, 140}, b.art.hookMasterButton, "HOOK MASTER");
    eng::Button& settings =
        IconButton(b, elements, "Settings", {390, 140}, settingsArt.settingsButton, "SETTINGS");

    auto toggle = [&](const char* name, Vec2 offset, const eng::Sprite& sprite) -> eng::Button& {
        eng::GameObject& object =
            ui::Element(b.scene, elements, name, anchor::kTopRight, offset, {150, 150});
        ui::AddImage(object, sprite, true);
        return ui::AddButton(object);
    };
    eng::Button& music = toggle("Music", {-275, -100}, b.art.musicOn);
    eng::Button& sound = toggle("Sound", {-105, -100}, b.art.soundOn);
    b.gm.musicButtonImage = music.gameObject().GetComponent<eng::Image>();
    b.gm.soundButtonImage = sound.gameObject().GetComponent<eng::Image>();
    b.gm.soundSprites = {b.art.musicOn, b.art.musicOff, b.art.soundOn, b.art.soundOff};
    music.onClick.AddListener(eng::Bind(&b.gm, &GameManager::ChangeMusicState));
    sound.onClick.AddListener(eng::Bind(&b.gm, &GameManager::ChangeSoundState));
    // Under the sound toggle: a phone has no key for full screen.
    eng::Button& fullScreen = toggle("FullScreen", {-105, -270}, settingsArt.enterFullScreen);
    auto& fullScreenToggle = fullScreen.gameObject().AddComponent<FullScreenToggle>();
    fullScreenToggle.image = fullScreen.gameObject().GetComponent<eng::Image>();
    fullScreenToggle.windowSprite = settingsArt.enterFullScreen;
    fullScreenToggle.fullScreenSprite = settingsArt.leaveFullScreen;
    fullScreen.onClick.AddListener(eng::Bind(&fullScreenToggle, &FullScreenToggle::Toggle));

    BuildGemOffer(b, refs, elements);
    BuildUsernamePanel(b, menu);
    BuildLeaderboardPanel(b, menu, leaders);
    BuildStorePanel(b, refs, menu, store);
    BuildHookMasterPanel(b, menu, hookMaster);
    return settings;
}

// Adds the second group to runLayer, hidden at first like the controls. It is a separate group
// because it has a different place in the draw order, above the game over screen.
void BuildHud(Builder& b, eng::GameObject& canvas,
              std::vector<eng::Ref<eng::CanvasGroup>>& runLayer) {
    eng::GameObject& hud = ui::Stretched(b.scene, canvas, "Hud");
    runLayer.push_back(&ui::AddGroup(hud, false));

    // Top left, over the ceiling the player has passed: the player stays at the middle of the
    // view, right under any trap that could kill it.
    eng::GameObject& distance =
        ui::Element(b.scene, hud, "Distance", anchor::kTopLeft, {240, -78}, {420, 116});
    ui::AddImage(distance, b.art.hudPill, false);
    // Both texts show starting values; the GameManager holds the references through which they are
    // updated.
    b.gm.scoreText = &ui::AddLabel(ui::Stretched(b.scene, distance, "Score"), "0m", 78);
    b.gm.highScoreText =
        &ui::AddLabel(ui::Element(b.scene, hud, "Best", anchor::kTopLeft, {240, -164}, {420, 52}),
                      "Best:0", 42, pal::kGoldLight);
}

// The spent-gems effect beside the count, authored hidden: a gem knocked red by a payment, a red
// minus sign and three shards.
GemVfxController& BuildGemSpend(Builder& b, eng::GameObject& gems) {
    namespace spend = art::gem_spend;
    // Shards, gem and minus sign are created in that order, so the shards lie behind the gem and
    // the sign on top. Their names come from the same art::gem_spend constants as their number and
    // the sign's place; keep them in step with the animation.
    eng::GameObject& element =
        ui::Element(b.scene, gems, "GemSpend", anchor::kCenter, {215, 0}, {110, 110});
    ui::AddGroup(element, false);
    for (int i = 0; i < spend::kShards; ++i) {
        eng::GameObject& shard =
            ui::Element(b.scene, element, spend::kShardPrefix + std::to_string(i), anchor::kCenter,
                        {0, 0}, {40, 40});
        ui::AddImage(shard, b.art.gemSparkle, false);
    }
    ui::AddImage(ui::Element(b.scene, element, spend::kGem, anchor::kCenter, {0, 0}, {80, 80}),
                 b.art.gemIcon, false);
    // The escape is the true minus sign, which is wider than a hyphen, so the font has to contain
    // it.
    ui::AddLabel(
        ui::Element(b.scene, element, spend::kMinus, anchor::kCenter, spend::kMinusAt, {60, 80}),
        "\u2212", 70, kSpentRed);
    auto& animator = element.AddComponent<eng::Animator>();
    animator.SetController(art::GemSpendAnimation());
    // Switched off so that the effect does not play when the scene loads; it needs enabling for
    // each payment it is to show.
    animator.SetEnabled(false);
    return element.AddComponent<GemVfxController>();
}

// Hangs directly on the canvas and joins no fading group, which is why neither the menu nor the
// run layer can hide the count.
void BuildGems(Builder& b, GameSceneRefs& refs, eng::GameObject& canvas) {
    eng::GameObject& gems =
        ui::Element(b.scene, canvas, "Gems", anchor::kTopLeft, {190, -245}, {320, 96});
    ui::AddImage(ui::Element(b.scene, gems, "Icon", {0, 0.5f}, {45, 0}, {96, 96}), b.art.gemIcon,
                 false);
    // Left aligned, so the "x" stays put beside the icon as the number grows.
    b.gm.gemText =
        &ui::AddLabel(ui::Element(b.scene, gems, "Count", {0, 0.5f}, {200, 0}, {220, 90}), "x0", 62,
                      eng::Color::White(), eng::TextAlign::Left);
    refs.gemVfxController = &BuildGemSpend(b, gems);
}

void BuildWarning(Builder& b, eng::GameObject& canvas) {
    // Along the top edge: over the menu's title, above every panel, never on a button.
    eng::GameObject& warning =
        ui::Element(b.scene, canvas, "Warning", anchor::kTop, {0, -75}, art::kWarningPillSize);
    b.gm.warningTextCanvasGroup = &ui::AddGroup(warning, false);
    ui::AddImage(warning, b.art.warningPill, false);
    b.gm.warningText =
        &ui::AddLabel(ui::Stretched(b.scene, warning, "Text"), "", 54, pal::kGoldLight);
}

}  // namespace

void BuildInterface(GameSceneRefs& refs) {
    eng::Scene& scene = refs.scene;
    eng::GameObject& gmObject = scene.CreateObject("GameManager");
    GameManager& gm = gmObject.AddComponent<GameManager>();
    refs.gameManager = &gm;
    Builder b{scene, art::InterfaceArt(scene.services()), gm};

    BuildAudio(b, gmObject);
    BuildGemVfx(b);
    refs.adsManager = &scene.CreateObject("AdsManager").AddComponent<AdsManager>();
    scene.CreateObject("ClickCounter").AddComponent<ClickCounter>();

    eng::GameObject& canvas = scene.CreateObject("Canvas");
    // Laid out for 1920 x 1080: every window shape shows at least that much of the canvas, so
    // nothing anchored to an edge runs into what sits at the centre.
    canvas.AddComponent<eng::Canvas>().screenMatchMode = eng::ScreenMatchMode::Expand;
    refs.canvas = &canvas;
    std::vector<eng::Ref<eng::CanvasGroup>> runLayer;
    BuildControls(b, refs, canvas, runLayer);
    eng::Button& settingsButton = BuildMenu(b, refs, canvas);
    BuildGameOver(b, canvas);
    BuildHud(b, canvas, runLayer);
    BuildGems(b, refs, canvas);
    BuildFirstRunHint(b, canvas);
    const PauseScreen pauseScreen = BuildPauseScreen(b, canvas);
    PauseMenu& pause = pauseScreen.menu;
    BuildSettingsScreen(b, canvas, settingsButton, pauseScreen);
    BuildWarning(b, canvas);

    auto& fader = canvas.AddComponent<PlayLayerFader>();
    fader.menu = gm.pregameCanvas;
    fader.groups = runLayer;
    // The run's controls answer the pad's own buttons (A jumps, the shoulders use the skills),
    // never the focus.
    ui::KeepOutOfNavigation(runLayer.front()->gameObject());
    scene.System<eng::UiSystem>().focus().highlight = {b.art.focusFrame, art::kFocusFrameBorder,
                                                       art::kFocusFrameMargin};

    auto& keys = canvas.AddComponent<KeyboardControls>();
    keys.controlsCanvas = runLayer.front();
    keys.gameOverCanvas = gm.gameOverCanvas;
    keys.attackButtons.push_back(refs.bowAttackButton);
    keys.attackButtons.push_back(refs.swordAttackButton);
    pause.controlsCanvas = runLayer.front();
    pause.gameOverCanvas = gm.gameOverCanvas;
    pause.themeSource = gm.mainThemeSource;
    pause.sfxSource = gm.sfxAudioSource;
}

// Connects the controls to the player, the hook and the sword. It must follow BuildInterface, as
// the GameManager and the buttons are used without a check. The three targets are checked: when
// one is missing, its control stays on screen but gets no handler here.
void WireInterface(GameSceneRefs& refs) {
    refs.gameManager->airPlatform = refs.airPlatform;
    // The touch controls call the same entry points as the keys.
    if (CharacterController2D* player = refs.characterController2D) {
        // Bound to the pointer going down, not to a full click, so the jump starts the moment the
        // finger lands.
        refs.jumpControl->GetComponent<eng::EventTrigger>()->triggers.push_back(
            {eng::EventTriggerType::PointerDown,
             eng::Bind(player, &CharacterController2D::ApplyJump)});
        // The attacks use onClick, which also lets KeyboardControls work through the same buttons.
        refs.bowAttackButton->onClick.AddListener(
            eng::Bind(player, &CharacterController2D::ThrowArrow));
    }
    if (GrapplingHook* hook = refs.grapplingHook) {
        refs.hookControl->GetComponent<eng::EventTrigger>()->triggers.push_back(
            {eng::EventTriggerType::PointerDown, eng::Bind(hook, &GrapplingHook::ThrowHook)});
    }
    if (SwordAttack* sword = refs.swordAttack) {
        // The sword shows and hides its own button, so it gets the group that BuildSwordAttack
        // left in refs.
        sword->swordAttackButtonCanvas = refs.swordAttackButtonCanvas;
        refs.swordAttackButton->onClick.AddListener(eng::Bind(sword, &SwordAttack::ApplyAttack));
    }
}

}  // namespace game

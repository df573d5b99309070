// The world part of the game scene: the camera, the start layout, the ceiling's tile sets with
// their traps and spiders, and the background the run is played against.
#include <string>

#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Assets.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "game/art/HazardArt.h"
#include "game/art/Palette.h"
#include "game/art/WorldArt.h"
#include "game/camera/AspectRatioFitter.h"
#include "game/camera/CameraFollow.h"
#include "game/camera/ObjectPositionInitializer.h"
#include "game/hazards/HazardKinds.h"
#include "game/hazards/SpiderMovement.h"
#include "game/scenes/GameSceneParts.h"
#include "game/scenes/SceneBuild.h"
#include "game/world/TileRendering.h"
#include "game/world/TileSpawner.h"
#include "game/world/TrapRendering.h"

namespace game {

namespace {

using art::TileSize;

// The camera: a view 10 units high, 10 in front of the play plane.
constexpr float kOrthographicSize = 5;
constexpr float kCameraZ = -10;
constexpr float kNearClip = 0.3f;

// The start layout sits on the view's left edge, 12 % of the view's height above its bottom.
// Its player start is chosen so that a 16:9 view (8.89 units to either side) starts the player
// at (-5, -2); the platform spot is on the layout's baseline below it.
constexpr float kStartFromLeftEdge = 5.0f * 16 / 9 - 5;
constexpr eng::Vec3 kPlayerStartLocal{kStartFromLeftEdge, 1.8f, 0};
constexpr eng::Vec3 kPlatformSpotLocal{kStartFromLeftEdge, 0, 0};

// Draw order of the world part (the player draws at 5 and above).
constexpr int kSkyOrder = -100;
constexpr int kHillsOrder = -90;
constexpr int kTileOrder = 0;
constexpr int kThreadOrder = 1;
constexpr int kTrapOrder = 2;
constexpr int kSpiderOrder = 3;
constexpr int kMarkerOrder = 4;

constexpr int kBackgroundSegments = 4;

void BuildCamera(GameSceneRefs& refs, eng::Services& services) {
    eng::Scene& scene = refs.scene;
    eng::GameObject& object = scene.CreateObject("Main Camera");
    object.transform().SetPosition({0, 0, kCameraZ});
    auto& camera = object.AddComponent<eng::Camera>();
    camera.orthographicSize = kOrthographicSize;
    camera.nearClipPlane = kNearClip;
    camera.backgroundColor = palette::kNightBottom;
    refs.cameraObject = &object;
    refs.camera = &camera;
    refs.cameraFollow = &object.AddComponent<CameraFollow>();
    object.AddComponent<AspectRatioFitter>();

    // The sky is infinitely far away: it travels with the camera.
    eng::GameObject& sky = scene.CreateObject("Sky", &object);
    sky.transform().SetLocalPosition({0, 0, -kCameraZ});
    AddSprite(sky, eng::Assets::Of(services).SpriteOnce("sky", art::SkySprite), kSkyOrder);
}

void BuildStartLayout(GameSceneRefs& refs) {
    eng::Scene& scene = refs.scene;
    eng::GameObject& layout = scene.CreateObject("StartLayout");
    refs.platformSpot = &scene.CreateObject("PlatformSpot", &layout);
    refs.platformSpot->transform().SetLocalPosition(kPlatformSpotLocal);
    refs.playerStart = &scene.CreateObject("PlayerStart", &layout);
    refs.playerStart->transform().SetLocalPosition(kPlayerStartLocal);
    refs.startLayout = &layout;

    eng::GameObject& background = scene.CreateObject("ParallaxBackground");
    for (int i = 0; i < kBackgroundSegments; ++i) {
        eng::GameObject& segment =
            scene.CreateObject("Background" + std::to_string(i), &background);
        segment.transform().SetLocalPosition({art::kHillsWidth * static_cast<float>(i), 0, 0});
        AddSprite(segment, eng::Assets::Of(scene.services()).SpriteOnce("hills", art::HillsSprite),
                  kHillsOrder);
    }
    refs.parallaxBg = &background;
    refs.indicatorsParent = &scene.CreateObject("EnemyIndicators", refs.cameraObject);

    auto& initializer = layout.AddComponent<ObjectPositionInitializer>();
    initializer.parallaxBg = refs.parallaxBg;
    initializer.indicatorsParent = refs.indicatorsParent;
}

eng::Template TileSetTemplate(eng::Services& services, TileSize size, const char* sizeName,
                              int variant) {
    const std::string name = std::string("TileSet") + sizeName + std::to_string(variant);
    const eng::Sprite& sprite = eng::Assets::Of(services).SpriteOnce(
        name, [=] { return art::TileSetSprite(size, variant); });
    const float depth = art::TileDepth(size);
    return {name, [sprite, depth](eng::GameObject& o) {
                o.layer = kTerrainLayer;
                AddSprite(o, sprite, kTileOrder);
                auto& collider = o.AddComponent<eng::BoxCollider2D>();
                collider.size = {art::kTileWidth, art::kTileTop + depth};
                collider.offset = {0, (art::kTileTop - depth) / 2};
                o.AddComponent<TileRendering>();
                // Child 0: the anchor on the underside, where a trap sits and a spider hangs.
                eng::GameObject& anchor = o.scene().CreateObject("Anchor", &o);
                anchor.transform().SetLocalPosition({0, -depth, 0});
            }};
}

std::vector<eng::Template> TileSetTemplates(eng::Services& services, TileSize size,
                                            const char* sizeName) {
    std::vector<eng::Template> templates;
    for (int variant = 0; variant < art::kTileVariants; ++variant)
        templates.push_back(TileSetTemplate(services, size, sizeName, variant));
    return templates;
}

eng::Template TrapTemplate(eng::Services& services) {
    const eng::Sprite& sprite = eng::Assets::Of(services).SpriteOnce("trap", art::TrapSprite);
    return {"Trap", [sprite](eng::GameObject& o) {
                o.tag = HazardTag("Trap");
                AddSprite(o, sprite, kTrapOrder);
                auto& collider = o.AddComponent<eng::BoxCollider2D>();
                collider.isTrigger = true;
                collider.size = art::kTrapSpikesSize;
                collider.offset = {0, art::kTrapSpikesTop - art::kTrapSpikesSize.y / 2};
                o.AddComponent<TrapRendering>();
            }};
}

eng::Template SpiderTemplate(eng::Services& services) {
    const float length = TileSpawner::kSpiderDrop;
    eng::Assets& assets = eng::Assets::Of(services);
    const eng::Sprite& body = assets.SpriteOnce("spider", art::SpiderSprite);
    const eng::Sprite& thread =
        assets.SpriteOnce("spider-thread", [=] { return art::SpiderThreadSprite(length); });
    const eng::Sprite& marker = assets.SpriteOnce("tracing-marker", art::TracingMarkerSprite);
    return {"Spider", [body, thread, marker, length](eng::GameObject& o) {
                o.tag = HazardTag("Spider");
                AddSprite(o, body, kSpiderOrder);
                auto& bodyCollider = o.AddComponent<eng::BoxCollider2D>();
                bodyCollider.isTrigger = true;
                bodyCollider.size = art::kSpiderBodySize;
                AddTracingMarker(o, marker, kMarkerOrder);
                // The thread runs from the spider up to its tile set's anchor.
                eng::GameObject& web = o.scene().CreateObject("Thread", &o);
                web.tag = HazardTag("SpiderWeb");
                web.transform().SetLocalPosition({0, length / 2, 0});
                AddSprite(web, thread, kThreadOrder);
                auto& webCollider = web.AddComponent<eng::BoxCollider2D>();
                webCollider.isTrigger = true;
                const float bodyTop = art::kSpiderBodySize.y / 2;
                webCollider.size = {art::kThreadWidth * 1.5f, length - bodyTop};
                webCollider.offset = {0, bodyTop / 2};
                auto& movement = o.AddComponent<SpiderMovement>();
                movement.spiderCollider = &bodyCollider;
                movement.spiderWebCollider = &webCollider;
            }};
}

void BuildCeiling(GameSceneRefs& refs, eng::Services& services) {
    eng::GameObject& object = refs.scene.CreateObject("TileSpawner");
    auto& spawner = object.AddComponent<TileSpawner>();
    spawner.tilesetMedium = TileSetTemplates(services, TileSize::Medium, "Medium");
    spawner.tilesetSmall = TileSetTemplates(services, TileSize::Small, "Small");
    spawner.tilesetExtraSmall = TileSetTemplates(services, TileSize::ExtraSmall, "ExtraSmall");
    spawner.trapTemplate = TrapTemplate(services);
    spawner.spiderTemplate = SpiderTemplate(services);
    refs.tileSpawner = &spawner;
}

}  // namespace

void BuildWorld(GameSceneRefs& refs) {
    eng::Services& services = refs.scene.services();
    BuildCamera(refs, services);
    BuildStartLayout(refs);
    BuildCeiling(refs, services);
    BuildHazards(refs);
}

void WireWorld(GameSceneRefs& refs) {
    // The world's components reach the player and the camera through the registry, and every
    // reference they hold points inside the world part: nothing crosses over.
    (void)refs;
}

}  // namespace game

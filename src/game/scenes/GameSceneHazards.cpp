// The hazards and pickups along the way: the gems and the quiver laid by the background, the
// flaming arrows and bats of the hazard spawner, and the edge indicators of enemy tracing.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/Assets.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/Scene.h"
#include "game/art/HazardAnimations.h"
#include "game/art/HazardArt.h"
#include "game/art/PickupArt.h"
#include "game/art/Sounds.h"
#include "game/core/Tags.h"
#include "game/hazards/BatMovement.h"
#include "game/hazards/EnemyIndicatorController.h"
#include "game/hazards/FlamingArrowController.h"
#include "game/hazards/FlamingArrowSpawner.h"
#include "game/hazards/HazardKinds.h"
#include "game/scenes/GameSceneParts.h"
#include "game/scenes/SceneBuild.h"
#include "game/world/GemRendering.h"
#include "game/world/ParallaxBackground.h"
#include "game/world/QuiverController.h"

namespace game {

namespace {

// Draw order: the pickups just in front of the background, the hazards in front of the ceiling
// and under the player (who draws at 10 and above), the indicators over the whole play area.
constexpr int kGemOrder = -20;
constexpr int kQuiverOrder = -19;
// The trail sits one step under the arrow's picture and the tracing marker one step over it, so
// flames never cover the arrow and the marker is never hidden by it. All three must stay below the
// player's 10.
constexpr int kFlameTrailOrder = 6;
constexpr int kHazardOrder = 7;
constexpr int kHazardMarkerOrder = 8;
constexpr int kIndicatorOrder = 60;

// Gems glint at five different moments of their cycle, handed out in turn.
constexpr int kGemGlintPhases = 5;
constexpr float kGemRadius = 0.26f;
constexpr eng::Vec2 kQuiverHitSize{0.6f, 0.95f};

// Enough indicators for every hazard and spider that can be on its way at once in practice: a
// flying hazard reaches the view within a second, a spider within a few.
constexpr int kIndicatorCount = 6;
// The indicators' parent sits at the middle of the view's right edge; they stand just inside it.
constexpr float kIndicatorFromRightEdge = -0.55f;

constexpr float kFlameTrailSeconds = 0.4f;
constexpr float kFlameTrailWidth = 0.32f;
constexpr eng::Color kFlameTrailStart{1.0f, 0.62f, 0.2f, 0.85f};
// Red with zero alpha: as the trail ages from the start colour to this one, it fades out instead
// of ending in a hard edge.
constexpr eng::Color kFlameTrailEnd{0.85f, 0.15f, 0.05f, 0};

// The sprite goes on a child, not on the object itself, so the picture has a transform of its own
// while the parent keeps the tag, collider and scripts. Every picture made here gets the same
// child name, whichever object owns it.
eng::GameObject& PictureChild(eng::GameObject& parent, const eng::Sprite& sprite, int order) {
    eng::GameObject& picture = parent.scene().CreateObject(art::kHazardPicture, &parent);
    AddSprite(picture, sprite, order);
    return picture;
}

// Returns a name and a function that furnishes one new gem each time it runs. The function holds
// copies of the sprites and animations, because it outlives this call and its local variables.
eng::Template GemTemplate(eng::Services& services) {
    const eng::Sprite& gem = eng::Assets::Of(services).SpriteOnce("gem", art::GemSprite);
    const eng::Sprite& glint =
        eng::Assets::Of(services).SpriteOnce("gem-glint", art::GemGlintSprite);
    std::vector<std::shared_ptr<const eng::AnimatorController>> looks;
    // Dividing by one less than the count spreads the phases from 0 to 1 inclusive: 0, 0.25, 0.5,
    // 0.75 and 1 for five. The count must therefore stay above 1. The animations are built once
    // here and shared by the gems.
    for (int i = 0; i < kGemGlintPhases; ++i)
        looks.push_back(art::GemAnimation(static_cast<float>(i) / (kGemGlintPhases - 1)));
    // The counter lives behind a shared pointer because a lambda's own copies are read-only, and
    // so that copies of the template go on with one count instead of each starting at 0.
    auto next = std::make_shared<int>(0);
    return {"Gem", [gem, glint, looks, next](eng::GameObject& o) {
                o.tag = tags::kGem;
                auto& collider = o.AddComponent<eng::CircleCollider2D>();
                collider.isTrigger = true;
                collider.radius = kGemRadius;
                o.AddComponent<GemRendering>();
                eng::GameObject& picture = PictureChild(o, gem, kGemOrder);
                // A child of the picture, not of the gem, so the glint follows whatever moves the
                // picture.
                eng::GameObject& shine = o.scene().CreateObject("Glint", &picture);
                shine.transform().SetLocalPosition({art::kGemGlintAt.x, art::kGemGlintAt.y, 0});
                AddSprite(shine, glint, kGemOrder + 1);
                // Takes the current phase, then advances: the first gem gets phase 0, the fifth
                // phase 4, and the sixth starts again at 0.
                AddAnimator(o, looks[static_cast<size_t>((*next)++ % kGemGlintPhases)]);
            }};
}

// Makes a single quiver in the scene rather than a template, so the same object is offered again
// and again.
eng::GameObject& BuildQuiver(eng::Scene& scene) {
    eng::GameObject& quiver = scene.CreateObject("Quiver");
    quiver.tag = tags::kQuiver;
    auto& collider = quiver.AddComponent<eng::BoxCollider2D>();
    collider.isTrigger = true;
    collider.size = kQuiverHitSize;
    quiver.AddComponent<QuiverController>();
    PictureChild(quiver, eng::Assets::Of(scene.services()).SpriteOnce("quiver", art::QuiverSprite),
                 kQuiverOrder);
    AddAnimator(quiver, art::QuiverAnimation());
    // Free until a leapfrog offers it.
    quiver.SetActive(false);
    return quiver;
}

// Needs refs.parallaxBg set, with its background pieces already attached: the loop takes the
// children present at this moment, in child order, and a piece attached later would not be in the
// list.
void BuildPickups(GameSceneRefs& refs) {
    eng::GameObject& background = *refs.parallaxBg;
    auto& parallax = background.AddComponent<ParallaxBackground>();
    for (int i = 0; i < background.childCount(); ++i)
        parallax.backgrounds.emplace_back(background.GetChild(i));
    parallax.gem = GemTemplate(refs.scene.services());
    parallax.quiver = &BuildQuiver(refs.scene);
}

eng::Template FlamingArrowTemplate(eng::Services& services) {
    std::vector<eng::Sprite> frames;
    for (int i = 0; i < art::kFlamingArrowFrames; ++i)
        frames.push_back(eng::Assets::Of(services).SpriteOnce(
            "flaming-arrow-" + std::to_string(i), [i] { return art::FlamingArrowSprite(i); }));
    auto look = art::FlamingArrowAnimation(frames);
    // A copy of the first frame, which the picture shows to begin with. There must be at least one
    // frame, since front() on an empty list is undefined.
    const eng::Sprite first = frames.front();
    const eng::Sprite& marker =
        eng::Assets::Of(services).SpriteOnce("tracing-marker", art::TracingMarkerSprite);
    return {"FlamingArrow", [look, first, marker](eng::GameObject& o) {
                o.tag = HazardTag("Arrow");
                AddTracingMarker(o, marker, kHazardMarkerOrder);
                PictureChild(o, first, kHazardOrder);
                // The flames stream back from the head.
                eng::GameObject& flame = o.scene().CreateObject("Flame", &o);
                flame.transform().SetLocalPosition({art::kFlamingArrowHeadX, 0, 0});
                auto& trail = flame.AddComponent<eng::TrailRenderer>();
                trail.time = kFlameTrailSeconds;
                trail.startWidth = kFlameTrailWidth;
                // The trail tapers from its full width at the head to a point, over the 0.4
                // seconds it lasts.
                trail.endWidth = 0;
                trail.startColor = kFlameTrailStart;
                trail.endColor = kFlameTrailEnd;
                trail.sortingOrder = kFlameTrailOrder;
                auto& collider = o.AddComponent<eng::BoxCollider2D>();
                collider.isTrigger = true;
                collider.size = art::kFlamingArrowHitSize;
                // The offset places the box's centre half its width to the right of the head, so
                // its left edge lies exactly on the head. With a head at -1 and a width of 0.8,
                // the centre would be at -0.6 and the box would span -1 to -0.2.
                collider.offset = {art::kFlamingArrowHeadX + art::kFlamingArrowHitSize.x / 2, 0};
                AddAnimator(o, look);
                o.AddComponent<FlamingArrowController>();
            }};
}

// Built like the flaming arrow, but with a round trigger and an extra sprite for the dead bat,
// which goes into the same animation set as the flapping.
eng::Template BatTemplate(eng::Services& services) {
    eng::Assets& assets = eng::Assets::Of(services);
    std::vector<eng::Sprite> flap;
    for (int i = 0; i < art::kBatFlapFrames; ++i)
        flap.push_back(
            assets.SpriteOnce("bat-" + std::to_string(i), [i] { return art::BatFlapSprite(i); }));
    auto look = art::BatAnimation(flap, assets.SpriteOnce("bat-dead", art::BatDeadSprite));
    const eng::Sprite first = flap.front();
    const eng::Sprite& marker =
        eng::Assets::Of(services).SpriteOnce("tracing-marker", art::TracingMarkerSprite);
    return {"Bat", [look, first, marker](eng::GameObject& o) {
                o.tag = HazardTag("Bat");
                AddTracingMarker(o, marker, kHazardMarkerOrder);
                PictureChild(o, first, kHazardOrder);
                auto& collider = o.AddComponent<eng::CircleCollider2D>();
                collider.isTrigger = true;
                collider.radius = art::kBatRadius;
                auto& animator = AddAnimator(o, look);
                // The movement script is handed the animator directly, so the animator has to be
                // added first.
                o.AddComponent<BatMovement>().animator = &animator;
            }};
}

// Only fills in the spawner's templates and sounds; no arrow or bat is created here.
void BuildSpawner(GameSceneRefs& refs) {
    eng::Services& services = refs.scene.services();
    auto& spawner =
        refs.scene.CreateObject("FlamingArrowSpawner").AddComponent<FlamingArrowSpawner>();
    spawner.flamingArrow = FlamingArrowTemplate(services);
    spawner.bat = BatTemplate(services);
    const art::GameSounds& sounds = art::Sounds(services);
    spawner.flamingArrowSfx = sounds.flame;
    spawner.batSfx = sounds.bat;
}

void BuildIndicators(GameSceneRefs& refs) {
    eng::Scene& scene = refs.scene;
    eng::GameObject& parent = *refs.indicatorsParent;
    auto& controller = parent.AddComponent<EnemyIndicatorController>();
    const eng::Sprite& sprite =
        eng::Assets::Of(scene.services()).SpriteOnce("enemy-indicator", art::EnemyIndicatorSprite);
    const auto look = art::EnemyIndicatorAnimation();
    // The indicators are made up front, all at the same spot and inactive, and handed to the
    // controller as a fixed pool of six.
    for (int i = 0; i < kIndicatorCount; ++i) {
        eng::GameObject& indicator = scene.CreateObject("EnemyIndicator", &parent);
        indicator.transform().SetLocalPosition({kIndicatorFromRightEdge, 0, 0});
        PictureChild(indicator, sprite, kIndicatorOrder);
        AddAnimator(indicator, look);
        indicator.SetActive(false);
        controller.enemyIndicators.emplace_back(&indicator);
    }
    refs.enemyIndicatorController = &controller;
}

}  // namespace

// Shared by the arrow and bat templates. The marker starts inactive, so a new hazard shows none
// until something activates it.
eng::GameObject& AddTracingMarker(eng::GameObject& hazard, const eng::Sprite& marker, int order) {
    eng::GameObject& tracing = hazard.scene().CreateObject("TracingMarker", &hazard);
    AddSprite(tracing, marker, order);
    tracing.SetActive(false);
    return tracing;
}

// refs.parallaxBg and refs.indicatorsParent must be set before this runs, as both are dereferenced
// unchecked. None of the three steps uses what another one stores.
void BuildHazards(GameSceneRefs& refs) {
    BuildPickups(refs);
    BuildSpawner(refs);
    BuildIndicators(refs);
}

}  // namespace game

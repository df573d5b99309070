// The player's part of the game scene: the archer with its body, collider, controller and hook,
// the hand hooks, the starting ledge and the continue's air platform, and the effects.
#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/DistanceJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Assets.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "game/art/PlayerAnimations.h"
#include "game/art/PlayerArt.h"
#include "game/art/Sounds.h"
#include "game/art/SwordArt.h"
#include "game/core/Tags.h"
#include "game/hook/GrapplingHook.h"
#include "game/hook/RopeLean.h"
#include "game/hook/SwingingHookController.h"
#include "game/player/AirPlatformController.h"
#include "game/player/CharacterController2D.h"
#include "game/player/DragonMovement.h"
#include "game/player/ForceField.h"
#include "game/player/Shield.h"
#include "game/scenes/GameSceneParts.h"
#include "game/scenes/SceneBuild.h"
#include "game/weapons/ArcherArrow.h"
#include "game/weapons/SwordAttack.h"
#include "game/weapons/SwordController.h"

namespace game {

namespace {

using eng::GameObject;
using eng::Vec2;
using eng::Vec3;

// Draw order of the player's pictures among the world's: platforms under the archer, the rope and
// the hook heads behind it, effects over it.
enum Sorting : int {
    kSortPlatform = 10,
    kSortRope = 20,
    kSortHookHead = 21,
    kSortWings = 24,
    kSortBurst = 26,
    kSortDragon = 28,
    kSortBowArrow = 29,
    kSortSword = 29,  // under the archer, so the fist closes over the grip
    kSortArcher = 30,
    kSortHandHook = 32,
    kSortProtection = 34,
    kSortSpark = 40,
};

// The body: a box a little narrower than the archer, its bottom at the boots.
constexpr Vec2 kBodySize{0.5f, 1.1f};
constexpr Vec2 kBodyOffset{0, kBodySize.y / 2 - art::kArcherFeet};
constexpr float kFeet = art::kArcherFeet;  // below the player's position

// The hand hooks turn about the raised hand, at this distance.
constexpr float kHandHookRadius = 0.32f;
constexpr float kInnerSlashRadius = 0.2f;

// Where the hook heads wait before the first throw: far below any view.
constexpr Vec3 kHookHeadsRest{0, -500, 0};

constexpr float kRopeWidth = 0.075f;

// The bow's arrow moves 0.7 a frame while contacts are checked 50 times a second, so up to two
// frames pass between two checks: its hit box reaches back from the head along the way it came
// (1.5, more than two frames of flight), so nothing it flies over is skipped.
constexpr Vec2 kBowArrowHitSize{1.5f, 0.3f};

eng::Template BowArrowTemplate(const eng::Sprite& sprite) {
    return {"ArcherArrow", [sprite](GameObject& arrow) {
                AddSprite(arrow, sprite, kSortBowArrow);
                auto& box = arrow.AddComponent<eng::BoxCollider2D>();
                box.isTrigger = true;
                box.size = kBowArrowHitSize;
                box.offset = {(art::kBowArrowSize.x - kBowArrowHitSize.x) / 2, 0};
                arrow.AddComponent<ArcherArrow>();
            }};
}

// An effect: an object the game places and shows, with its animated picture as a child.
GameObject& Effect(eng::Scene& scene, const std::string& name, GameObject* parent,
                   const eng::Sprite& sprite, int sortingOrder,
                   std::shared_ptr<const eng::AnimatorController> controller) {
    GameObject& effect = scene.CreateObject(name, parent);
    GameObject& picture = scene.CreateObject(art::kEffectPicture, &effect);
    AddSprite(picture, sprite, sortingOrder);
    AddAnimator(effect, std::move(controller));
    effect.SetActive(false);
    return effect;
}

eng::TrailRenderer& AddSlash(GameObject& object, eng::Color colour, float width) {
    auto& trail = object.AddComponent<eng::TrailRenderer>();
    trail.time = 0.1f;
    trail.startWidth = width;
    trail.endWidth = 0;
    trail.startColor = eng::Color{colour.r, colour.g, colour.b, 0.9f};
    trail.endColor = eng::Color{colour.r, colour.g, colour.b, 0};
    trail.minVertexDistance = 0.02f;
    trail.sortingOrder = kSortHandHook - 1;
    return trail;
}

// One hand hook per weapon under the pivot: its slash trails first, the hook itself last.
void BuildHandHooks(eng::Scene& scene, GameObject& pivot, const art::PlayerSprites& sprites) {
    for (int i = 0; i < art::kWeaponCount; ++i) {
        const art::WeaponLook& look = art::WeaponLookOf(i);
        GameObject& hand = scene.CreateObject("HandHook" + std::to_string(i), &pivot);
        GameObject& outer = scene.CreateObject("Slash", &hand);
        outer.transform().SetLocalPosition({kHandHookRadius, 0, 0});
        AddSlash(outer, look.slash, 0.08f);
        GameObject& inner = scene.CreateObject("InnerSlash", &hand);
        inner.transform().SetLocalPosition({kInnerSlashRadius, 0, 0});
        AddSlash(inner, look.edge, 0.04f);
        GameObject& hook = scene.CreateObject("Hook", &hand);
        hook.transform().SetLocalPosition({kHandHookRadius, 0, 0});
        AddSprite(hook, sprites.handHooks[static_cast<size_t>(i)], kSortHandHook);
        hand.SetActive(false);
    }
}

GameObject& BuildHookHeads(eng::Scene& scene, const art::PlayerSprites& sprites) {
    GameObject& parent = scene.CreateObject("HookHeads");
    parent.transform().SetPosition(kHookHeadsRest);
    for (int i = 0; i < art::kWeaponCount; ++i) {
        GameObject& head = scene.CreateObject("HookHead" + std::to_string(i), &parent);
        AddSprite(head, sprites.hookHeads[static_cast<size_t>(i)], kSortHookHead);
        head.SetActive(false);
    }
    return parent;
}

// The ledge the run starts on. The rock child carries the collider, so it falls with the picture.
eng::Animator& BuildBasePlatform(eng::Scene& scene, const art::PlayerSprites& sprites) {
    GameObject& platform = scene.CreateObject("BasePlatform");
    GameObject& rock = scene.CreateObject(art::kBasePlatformRock, &platform);
    AddSprite(rock, sprites.basePlatform, kSortPlatform);
    auto& ledge = rock.AddComponent<eng::BoxCollider2D>();
    ledge.size = {art::kBasePlatformSize.x * 0.94f, 0.4f};
    ledge.offset = {0, art::kBasePlatformTop - ledge.size.y / 2};
    return AddAnimator(platform, art::BasePlatformAnimation());
}

// A protection's round trigger, the size of its picture.
template <class Protection>
void AddProtectionCollider(GameObject& protection, float radius) {
    auto& circle = protection.AddComponent<eng::CircleCollider2D>();
    circle.radius = radius;
    circle.isTrigger = true;
    protection.AddComponent<Protection>();
}

// The dragon waits far behind the player, at the height that puts its saddle under the boots,
// and flies in from there.
constexpr Vec3 kDragonStart{-10, -(kFeet + art::kDragonSaddle), 0};

DragonMovement& BuildDragon(eng::Scene& scene, GameObject& player,
                            const art::PlayerSprites& sprites) {
    GameObject& dragon = scene.CreateObject("Dragon", &player);
    dragon.transform().SetLocalPosition(kDragonStart);
    GameObject& body = scene.CreateObject(art::kDragonBody, &dragon);
    AddSprite(body, sprites.dragonBody, kSortDragon);
    GameObject& wing = scene.CreateObject(art::kDragonWing, &dragon);
    wing.transform().SetLocalPosition({art::kDragonWingRoot.x, art::kDragonWingRoot.y, 0});
    AddSprite(wing, sprites.dragonWing, kSortDragon + 1);
    AddAnimator(dragon, art::DragonAnimation());
    auto& movement = dragon.AddComponent<DragonMovement>();
    dragon.SetActive(false);
    return movement;
}

// The continue's platform: it holds still until the player jumps off, then sinks away; the stone
// picture hovers and shakes on its own.
GameObject& BuildAirPlatform(eng::Scene& scene, const art::PlayerSprites& sprites) {
    GameObject& platform = scene.CreateObject("AirPlatform");
    auto& top = platform.AddComponent<eng::BoxCollider2D>();
    top.size = {art::kAirPlatformSize.x * 0.9f, 0.3f};
    top.offset = {0, art::kAirPlatformTop - top.size.y / 2};
    GameObject& stone = scene.CreateObject(art::kAirPlatformStone, &platform);
    AddSprite(stone, sprites.airPlatform, kSortPlatform);
    AddAnimator(platform, art::AirPlatformAnimation());
    platform.AddComponent<AirPlatformController>();
    platform.SetActive(false);
    return platform;
}

// The sword holder at the player's origin, which the thrust moves along x, and under it, at the
// striking fist, the sixteen swords in shop order: each its picture, a trigger over the blade and
// a streak in its slash colour behind the blade, hidden until it is thrust.
SwordAttack& BuildSwords(eng::Scene& scene, GameObject& player) {
    GameObject& holder = scene.CreateObject("SwordHolder", &player);
    GameObject& swords = scene.CreateObject("Swords", &holder);
    const Vec2 fist = art::ArcherSwordHand();
    swords.transform().SetLocalPosition({fist.x, fist.y, 0});
    eng::Assets& assets = eng::Assets::Of(scene.services());
    for (int i = 0; i < art::kSwordCount; ++i) {
        GameObject& sword = scene.CreateObject("Sword" + std::to_string(i), &swords);
        AddSprite(sword, art::SwordPicture(assets, i), kSortSword);
        auto& blade = sword.AddComponent<eng::BoxCollider2D>();
        blade.isTrigger = true;
        blade.size = {art::kSwordBladeEnd - art::kSwordBladeStart, art::kSwordBladeHeight};
        blade.offset = {(art::kSwordBladeStart + art::kSwordBladeEnd) / 2, 0};
        sword.AddComponent<SwordController>();
        GameObject& streak = scene.CreateObject("Slash", &sword);
        streak.transform().SetLocalPosition({blade.offset.x, 0, 0});
        AddSlash(streak, art::WeaponLookOf(i + 1).slash, art::kSwordBladeHeight).sortingOrder =
            kSortSword - 1;
        sword.SetActive(false);
    }
    auto& attack = holder.AddComponent<SwordAttack>();
    attack.weaponParent = &swords;
    return attack;
}

}  // namespace

void BuildPlayer(GameSceneRefs& refs) {
    eng::Scene& scene = refs.scene;
    const art::PlayerSprites sprites = art::PlayerArt(eng::Assets::Of(scene.services()));

    GameObject& player = scene.CreateObject("Player");
    player.tag = tags::kPlayer;
    player.layer = kPlayerLayer;
    auto& body = player.AddComponent<eng::Rigidbody2D>();
    body.mass = 1;
    body.gravityScale = CharacterController2D::kNormalGravityScale;
    body.freezeRotation = true;
    auto& box = player.AddComponent<eng::BoxCollider2D>();
    box.size = kBodySize;
    box.offset = kBodyOffset;
    // A rigid rope at the length it caught; made only while the hook holds.
    auto& joint = player.AddComponent<eng::DistanceJoint2D>();
    joint.autoConfigureDistance = false;
    joint.maxDistanceOnly = false;
    joint.SetEnabled(false);

    GameObject& archer = scene.CreateObject("Archer", &player);
    AddSprite(archer, sprites.idle, kSortArcher);
    auto& archerAnimator = AddAnimator(archer, art::ArcherAnimation(sprites));
    GameObject& skeleton = scene.CreateObject("Skeleton", &player);
    auto& skeletonSprite = AddSprite(skeleton, sprites.skeleton, kSortArcher);
    skeletonSprite.SetEnabled(false);

    GameObject& rope = scene.CreateObject("Rope", &player);
    auto& line = rope.AddComponent<eng::LineRenderer>();
    auto ropeMaterial = std::make_shared<eng::Material>();
    ropeMaterial->name = "rope";
    ropeMaterial->mainTexture = sprites.rope;
    line.material = ropeMaterial;
    line.SetWidth(kRopeWidth);
    line.sortingOrder = kSortRope;
    line.SetEnabled(false);
    archer.AddComponent<RopeLean>().rope = &line;

    GameObject& pivot = scene.CreateObject("HandHooks", &player);
    pivot.transform().SetLocalPosition(art::ArcherThrowingHand());
    BuildHandHooks(scene, pivot, sprites);
    auto& hookController = pivot.AddComponent<SwingingHookController>();

    GameObject& wings =
        Effect(scene, "Wings", &player, sprites.wings, kSortWings, art::WingsAnimation());
    wings.transform().SetLocalPosition({-0.12f, 0.2f, 0});
    GameObject& shield =
        Effect(scene, "Shield", &player, sprites.shield, kSortProtection, art::ShieldAnimation());
    AddProtectionCollider<Shield>(shield, art::kShieldRadius);
    refs.dragon = &BuildDragon(scene, player, sprites);  // the player's child at kDragonChild
    GameObject& forceField = Effect(scene, "ForceField", &player, sprites.forceField,
                                    kSortProtection, art::ForceFieldAnimation());
    AddProtectionCollider<ForceField>(forceField, art::kForceFieldRadius);

    GameObject& doubleJumpEffect =
        Effect(scene, "DoubleJumpEffect", nullptr, sprites.doubleJumpBurst, kSortBurst,
               art::DoubleJumpBurstAnimation());
    GameObject& hitEffect =
        Effect(scene, "HitEffect", nullptr, sprites.hitSpark, kSortSpark, art::HitSparkAnimation());
    GameObject& hookHeads = BuildHookHeads(scene, sprites);
    eng::Animator& basePlatform = BuildBasePlatform(scene, sprites);
    GameObject& airPlatform = BuildAirPlatform(scene, sprites);

    auto& controller = player.AddComponent<CharacterController2D>();
    controller.doubleJumpEffect = &doubleJumpEffect;
    controller.animator = &archerAnimator;
    controller.basePlatformAnimator = &basePlatform;
    controller.wingsAnimator = wings.GetComponent<eng::Animator>();
    controller.shield = &shield;
    controller.forceField = &forceField;
    controller.skeletonSprite = &skeletonSprite;
    controller.airPlatformAnimator = airPlatform.GetComponent<eng::Animator>();
    controller.playerTransform = &player;
    controller.archerArrow = BowArrowTemplate(sprites.bowArrow);

    auto& hook = player.AddComponent<GrapplingHook>();
    hook.joint = &joint;
    hook.lineRenderer = &line;
    hook.hitEffect = &hitEffect;
    hook.mask = 1 << kTerrainLayer;
    hook.archerWeaponParent = &hookHeads;

    refs.player = &player;
    refs.characterController2D = &controller;
    refs.grapplingHook = &hook;
    refs.hookController = &hookController;
    refs.airPlatform = &airPlatform;
    refs.swordAttack = &BuildSwords(scene, player);
}

void WirePlayer(GameSceneRefs& refs) {
    CharacterController2D& controller = *refs.characterController2D;
    GrapplingHook& hook = *refs.grapplingHook;

    // The ledge stands at the start layout's platform spot, its top at the player's boots, and
    // moves with the layout, which is placed relative to the view on creation.
    GameObject& platform = controller.basePlatformAnimator->gameObject();
    const float ledgeDrop = kFeet + art::kBasePlatformTop;
    if (refs.platformSpot && refs.playerStart) {
        const Vec3 start = refs.playerStart->transform().position();
        const Vec3 spot = refs.platformSpot->transform().position();
        platform.SetParent(refs.platformSpot, false);
        platform.transform().SetLocalPosition({start.x - spot.x, start.y - spot.y - ledgeDrop, 0});
    } else {
        const Vec3 at = refs.player->transform().position();
        platform.transform().SetPosition({at.x, at.y - ledgeDrop, 0});
    }

    controller.wingButton = refs.wingButton;
    controller.shieldButton = refs.shieldButton;
    controller.forceFieldButton = refs.forceFieldButton;
    const art::GameSounds& sounds = art::Sounds(refs.scene.services());
    controller.jumpSfx = sounds.jump;
    controller.doubleJumpSfx = sounds.doubleJump;
    controller.wingSfx = sounds.wing;
    controller.forceFieldSfx = sounds.forceField;
    controller.timeSlowDownSfx = sounds.timeSlowDown;
    controller.timeSpeedUpSfx = sounds.timeSpeedUp;
    controller.arrowSfx = sounds.bowShot;
    refs.dragon->dragonScreechSfx = sounds.dragonScreech;
    hook.arrowSfx = sounds.arrow;
    refs.swordAttack->thrustSfx = sounds.swordThrust;

    // The bow until the weapon shop applies the saved choice on its first frame.
    hook.SetArcherWeapon(0);
    refs.hookController->SetSwingingHook(0);
}

}  // namespace game

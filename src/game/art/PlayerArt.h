#pragma once
// The player's pictures, drawn in code: the archer in each pose, its skeleton, the two platforms,
// the effects, the rope, the hook heads and hand hooks of every weapon, wings, shield and force
// field. Drawn once per run and kept in the run's Assets, so a scene reload reuses them.
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace eng {
class Assets;
}

namespace game::art {

// Weapon index 0 is the bow, 1 and up the swords in shop order.
inline constexpr int kWeaponCount = 17;

// The tint of each weapon's metal and of its slash streaks, by weapon index.
struct WeaponLook {
    eng::Color metal;
    eng::Color edge;
    eng::Color slash;
};
const WeaponLook& WeaponLookOf(int weaponIndex);

struct PlayerSprites {
    // The archer: one picture per pose, all the same size with the body's centre as pivot.
    eng::Sprite idle, jump, doubleJump, hook, attack, swordAttack, dragon, skeleton;
    eng::Sprite basePlatform;            // the stone ledge the run starts on; pivot at its centre
    eng::Sprite airPlatform;             // the rune stone of a continue
    eng::Sprite doubleJumpBurst;         // a ring of wind under the feet
    eng::Sprite hitSpark;                // the flash where the hook strikes
    eng::Sprite rope;                    // tiles along the rope, one twist per repeat
    std::vector<eng::Sprite> hookHeads;  // by weapon index; pivot at the tip, pointing along +x
    std::vector<eng::Sprite> handHooks;  // by weapon index; claws pointing along +x
    eng::Sprite bowArrow;                // the bow's arrow in flight, pointing along +x
    eng::Sprite wings, shield, forceField;
    eng::Sprite dragonBody;  // facing right, the saddle at its pivot's height
    eng::Sprite dragonWing;  // pivot at the wing's root
};

// World sizes the scene builds its colliders and offsets from.
inline constexpr float kArcherPixelsPerUnit = 170;
inline constexpr float kArcherFeet = 0.63f;        // the soles, below the archer sprite's pivot
inline constexpr float kBasePlatformTop = 0.275f;  // above the ledge sprite's pivot
inline constexpr eng::Vec2 kBasePlatformSize{2.4f, 0.75f};
inline constexpr float kAirPlatformTop = 0.18f;
inline constexpr eng::Vec2 kAirPlatformSize{1.6f, 0.5f};
// The bow's arrow: its picture's length and height, centred on its pivot.
inline constexpr eng::Vec2 kBowArrowSize{1.1f, 0.24f};
// The protections' round pictures, as radii.
inline constexpr float kShieldRadius = 0.82f;
inline constexpr float kForceFieldRadius = 0.92f;
// The dragon's saddle, above the body picture's pivot, and the wing's root on the body.
inline constexpr float kDragonSaddle = 0.23f;
inline constexpr eng::Vec2 kDragonWingRoot{0.05f, 0.15f};

PlayerSprites PlayerArt(eng::Assets& assets);

// Where the raised hand of the jumping archer is, from the sprite's pivot: the hand hook spins
// around it.
eng::Vec2 ArcherThrowingHand();
// Where the fist of the sword-striking archer is: the equipped sword is held there.
eng::Vec2 ArcherSwordHand();

}  // namespace game::art

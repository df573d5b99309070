/*
 * Gathers the player's pictures into one PlayerSprites and answers which colours a weapon has.
 * PlayerArt pairs a name with a drawing function from the parts namespace and hands both to
 * Assets, so the drawing itself happens behind SpriteOnce. Pictures that differ by pose or weapon
 * get a small lambda carrying that choice, while the others pass the function directly. The colour
 * table stands apart from the sprites and is reached only through WeaponLookOf.
 */
#include "game/art/PlayerArt.h"

#include <array>
#include <functional>
#include <string>

#include "engine/render/Assets.h"
#include "game/art/Palette.h"
#include "game/art/PlayerArtParts.h"

namespace game::art {

namespace {

using parts::ArcherPose;

// Rows are in weapon index order and columns in WeaponLook order: metal, edge, slash. A row too
// many fails to compile, but a missing one compiles and leaves the last weapon with default
// colours, so change the table together with kWeaponCount.
const std::array<WeaponLook, kWeaponCount> kWeaponLooks = {{
    {palette::kSteel, eng::Color::White(), eng::Color::Rgb(0xfff2c0)},                  // the bow
    {eng::Color::Rgb(0xb9c6d8), eng::Color::White(), eng::Color::Rgb(0xcfe4ff)},        // iron
    {eng::Color::Rgb(0x9aa3ad), eng::Color::Rgb(0xe8eef4), eng::Color::Rgb(0xb8c8d8)},  // steel
    {eng::Color::Rgb(0xc98a4b), eng::Color::Rgb(0xffd9a8), eng::Color::Rgb(0xffb36a)},  // bronze
    {palette::kGoldLight, eng::Color::Rgb(0xfff6d0), palette::kGoldLight},              // gilded
    {eng::Color::Rgb(0x7fb8e6), eng::Color::Rgb(0xe0f4ff), eng::Color::Rgb(0x9fe0ff)},  // frost
    {eng::Color::Rgb(0xd8484f), eng::Color::Rgb(0xffb0a8), eng::Color::Rgb(0xff6a5a)},  // ember
    {eng::Color::Rgb(0x46c08a), eng::Color::Rgb(0xb8ffd8), eng::Color::Rgb(0x7dffc0)},  // jade
    {eng::Color::Rgb(0xe0c341), eng::Color::Rgb(0xfff8c0), eng::Color::Rgb(0xfff06a)},  // storm
    {eng::Color::Rgb(0x5b4a8a), eng::Color::Rgb(0xc6b0ff), eng::Color::Rgb(0xa77dff)},  // shadow
    {eng::Color::Rgb(0x2f8fa0), eng::Color::Rgb(0xa8f0ff), eng::Color::Rgb(0x5ae0f0)},  // tide
    {eng::Color::Rgb(0x8a9a5b), eng::Color::Rgb(0xe4f0b0), eng::Color::Rgb(0xc8e070)},  // thorn
    {eng::Color::Rgb(0xe07ab0), eng::Color::Rgb(0xffd8ec), eng::Color::Rgb(0xff9ad0)},  // blossom
    {eng::Color::Rgb(0x3a3f4a), eng::Color::Rgb(0x9aa8c0), eng::Color::Rgb(0x6a7a9a)},  // obsidian
    {eng::Color::Rgb(0xf08a24), eng::Color::Rgb(0xffe0a0), eng::Color::Rgb(0xffc040)},  // sun
    {eng::Color::Rgb(0x9a2030), eng::Color::Rgb(0xff8090),
     eng::Color::Rgb(0xe03050)},  // blood moon
    {eng::Color::Rgb(0xf4f4ff), eng::Color::Rgb(0xffffff), eng::Color::Rgb(0xd0d8ff)},  // starlight
}};

}  // namespace

// An index outside the table falls back to the bow: 16 gives starlight, while 17 and -1 both give
// row 0. The reference points into the static table, so callers may keep it.
const WeaponLook& WeaponLookOf(int weaponIndex) {
    const int i = weaponIndex < 0 || weaponIndex >= kWeaponCount ? 0 : weaponIndex;
    return kWeaponLooks[static_cast<size_t>(i)];
}

PlayerSprites PlayerArt(eng::Assets& assets) {
    // The inner lambda copies pose and name, so it doesn't depend on this helper's parameters
    // staying alive. The name is copied as a pointer only, which works because the callers below
    // pass string literals.
    auto archer = [&](ArcherPose pose, const char* name) {
        return assets.SpriteOnce(name, [=] { return parts::Archer(pose, name); });
    };
    PlayerSprites s;
    s.idle = archer(ArcherPose::Idle, "archer-idle");
    s.jump = archer(ArcherPose::Jump, "archer-jump");
    s.doubleJump = archer(ArcherPose::DoubleJump, "archer-double-jump");
    s.hook = archer(ArcherPose::Hook, "archer-hook");
    s.attack = archer(ArcherPose::Attack, "archer-attack");
    s.swordAttack = archer(ArcherPose::SwordAttack, "archer-sword-attack");
    s.dragon = archer(ArcherPose::Dragon, "archer-dragon");
    s.skeleton = assets.SpriteOnce("archer-skeleton", parts::Skeleton);
    s.basePlatform = assets.SpriteOnce("base-platform", parts::BasePlatform);
    s.airPlatform = assets.SpriteOnce("air-platform", parts::AirPlatform);
    s.doubleJumpBurst = assets.SpriteOnce("double-jump-burst", parts::DoubleJumpBurst);
    s.hitSpark = assets.SpriteOnce("hit-spark", parts::HitSpark);
    s.rope = assets.SpriteOnce("rope", parts::Rope);
    // Both vectors grow by one per turn, so position i belongs to weapon i. The number in the name
    // keeps the weapons' pictures apart, from hook-head-0 to hook-head-16.
    for (int i = 0; i < kWeaponCount; ++i) {
        const std::string n = std::to_string(i);
        s.hookHeads.push_back(
            assets.SpriteOnce("hook-head-" + n, [i] { return parts::HookHead(i); }));
        s.handHooks.push_back(
            assets.SpriteOnce("hand-hook-" + n, [i] { return parts::HandHook(i); }));
    }
    s.bowArrow = assets.SpriteOnce("bow-arrow", parts::BowArrow);
    s.wings = assets.SpriteOnce("wings", parts::Wings);
    s.shield = assets.SpriteOnce("shield", parts::Shield);
    s.forceField = assets.SpriteOnce("force-field", parts::ForceField);
    s.dragonBody = assets.SpriteOnce("dragon-body", parts::DragonBody);
    s.dragonWing = assets.SpriteOnce("dragon-wing", parts::DragonWing);
    return s;
}

}  // namespace game::art

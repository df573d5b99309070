#pragma once
// The drawing steps behind PlayerArt, one file per family of pictures.
#include "engine/render/CairoCanvas.h"
#include "game/art/PlayerArt.h"

namespace game::art::parts {

enum class ArcherPose { Idle, Jump, DoubleJump, Hook, Attack, SwordAttack, Dragon };

// PlayerArtArcher.cpp
eng::Sprite Archer(ArcherPose pose, const char* name);
eng::Sprite Skeleton();

// PlayerArtGear.cpp
eng::Sprite Rope();
eng::Sprite HookHead(int weaponIndex);
eng::Sprite HandHook(int weaponIndex);
eng::Sprite BowArrow();

// PlayerArtEffects.cpp
eng::Sprite BasePlatform();
eng::Sprite AirPlatform();
eng::Sprite DoubleJumpBurst();
eng::Sprite HitSpark();
eng::Sprite Wings();
eng::Sprite Shield();
eng::Sprite ForceField();

// PlayerArtDragon.cpp
eng::Sprite DragonBody();
eng::Sprite DragonWing();

// Shared strokes: a shape filled, then outlined in the game's ink.
void FillAndOutline(eng::CairoCanvas& c, eng::Color fill, float outline = 4);

}  // namespace game::art::parts

#pragma once
// The animation controllers of the player and its gear. Each names the parameters the game sets
// and animates the child objects named here, so the scene builds the objects to match.
#include <memory>

#include "engine/anim/AnimatorController.h"
#include "game/art/PlayerArt.h"

namespace game::art {

// On the archer's own object: a pose per parameter ("isJumping", "isDoubleJump", "isHook",
// "isAttack", "isSwordAttack", "isDragon") and the idle state "ArcherIdle".
std::shared_ptr<const eng::AnimatorController> ArcherAnimation(const PlayerSprites& sprites);

// Children animated by the controllers below.
inline constexpr const char* kBasePlatformRock = "Rock";
inline constexpr const char* kAirPlatformStone = "Stone";
inline constexpr const char* kEffectPicture = "Picture";

// "isFalling": the ledge tips and drops out of the view.
std::shared_ptr<const eng::AnimatorController> BasePlatformAnimation();
// "isDithering": the rune stone shakes; before that it hovers.
std::shared_ptr<const eng::AnimatorController> AirPlatformAnimation();
// Played from the start each time the effect's object is shown.
std::shared_ptr<const eng::AnimatorController> DoubleJumpBurstAnimation();
std::shared_ptr<const eng::AnimatorController> HitSparkAnimation();
// "closeWing" folds the wings away, "isFlying" flaps them; the end of a flight folds them too.
std::shared_ptr<const eng::AnimatorController> WingsAnimation();
// "isFinish" closes the shield.
std::shared_ptr<const eng::AnimatorController> ShieldAnimation();
// "forceFieldClosing" closes the force field.
std::shared_ptr<const eng::AnimatorController> ForceFieldAnimation();
// The dragon's wing beats, on its "Wing" child, and a slight rise and fall of its "Body".
inline constexpr const char* kDragonWing = "Wing";
inline constexpr const char* kDragonBody = "Body";
std::shared_ptr<const eng::AnimatorController> DragonAnimation();

}  // namespace game::art

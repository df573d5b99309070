#pragma once
// The animation controllers of the hazards and pickups along the way. Each animates the child
// objects named here (never the object itself, which its component places), so the scene builds
// the objects to match.
#include <memory>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/render/Sprite.h"

namespace game::art {

// The child that shows an object's picture.
inline constexpr const char* kHazardPicture = "Picture";
// The gem's glint, a child of its picture.
inline constexpr const char* kGemGlint = "Picture/Glint";

// The flames flicker.
std::shared_ptr<const eng::AnimatorController> FlamingArrowAnimation(
    std::vector<eng::Sprite> frames);
// The wings beat; "isDead" folds them, flashes the bat and tumbles it.
std::shared_ptr<const eng::AnimatorController> BatAnimation(std::vector<eng::Sprite> flap,
                                                            eng::Sprite dead);
// The gem floats a little and glints once a cycle; `phase` (0..1) shifts the glint within the
// cycle so that a field of gems does not flash all at once.
std::shared_ptr<const eng::AnimatorController> GemAnimation(float phase);
// The quiver bobs and sways.
std::shared_ptr<const eng::AnimatorController> QuiverAnimation();
// The edge indicator pulses.
std::shared_ptr<const eng::AnimatorController> EnemyIndicatorAnimation();

}  // namespace game::art

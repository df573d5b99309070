/*
 * Builds keyframe controllers for small moving objects. Each function makes a new controller, adds
 * its states and their tracks, and hands it back as shared and read-only, so later changes have to
 * be made here. Tracks name their target child by path, and the repeating motions return to their
 * starting value to hide the seam. Only the bat has more than one state, switched by a flag that
 * its owner sets.
 */
#include "game/art/HazardAnimations.h"

#include <algorithm>

namespace game::art {

using eng::AnimatorController;
using eng::AnimChannel;
using eng::Ease;
using Controller = std::shared_ptr<const AnimatorController>;

namespace {
constexpr float kGemCycle = 2.4f;
constexpr float kGlintLength = 0.45f;
}  // namespace

Controller FlamingArrowAnimation(std::vector<eng::Sprite> frames) {
    auto c = std::make_shared<AnimatorController>();
    c->State("Burning").Frames(std::move(frames), 14, kHazardPicture);
    return c;
}

Controller BatAnimation(std::vector<eng::Sprite> flap, eng::Sprite dead) {
    auto c = std::make_shared<AnimatorController>();
    c->Parameter("isDead");
    c->State("Flying")
        .Frames(std::move(flap), 12, kHazardPicture)
        .Animate(AnimChannel::PositionY,
                 {{0, 0}, {0.17f, 0.08f, Ease::InOutSine}, {0.33f, 0, Ease::InOutSine}},
                 kHazardPicture);
    // Hit: a white-hot flash, then the bat tumbles as it drops.
    c->State("Dying")
        .Frames({std::move(dead)}, 1, kHazardPicture)
        .Once()
        .Animate(AnimChannel::Rotation, {{0, 0}, {0.9f, 300, Ease::InQuad}}, kHazardPicture)
        .Tint({{0, {1, 0.55f, 0.45f, 1}}, {0.25f, {1, 1, 1, 1}, Ease::OutQuad}}, kHazardPicture);
    c->Default("Flying");
    c->Transition("Flying", "Dying").When("isDead");
    // Clearing the flag brings the bat back to flight, so the same object can be used again after
    // a death.
    c->Transition("Dying", "Flying").WhenNot("isDead");
    return c;
}

Controller GemAnimation(float phase) {
    auto c = std::make_shared<AnimatorController>();
    // The clamp and the shortened range keep the whole glint inside the cycle. Phase 0.5 gives a
    // start of 0.975, a peak at 1.155 and an end at 1.425; phase 1 ends exactly at 2.4.
    const float at = std::clamp(phase, 0.0f, 1.0f) * (kGemCycle - kGlintLength);
    const float peak = at + kGlintLength * 0.4f, end = at + kGlintLength;
    c->State("Shine")
        .Animate(AnimChannel::PositionY,
                 {{0, 0}, {kGemCycle / 2, 0.06f, Ease::InOutSine}, {kGemCycle, 0, Ease::InOutSine}},
                 kHazardPicture)
        .Scale({{0, {0, 0}},
                {at, {0, 0}},
                {peak, {1, 1}, Ease::OutQuad},
                {end, {0, 0}, Ease::InQuad},
                {kGemCycle, {0, 0}}},
               kGemGlint)
        .Animate(AnimChannel::Rotation, {{0, 0}, {at, 0}, {end, 90}, {kGemCycle, 90}}, kGemGlint);
    return c;
}

Controller QuiverAnimation() {
    auto c = std::make_shared<AnimatorController>();
    // Both tracks share the key times 0, 0.8 and 1.6, so the quiver is at the top of its bob when
    // it leans furthest to one side.
    c->State("Offered")
        .Animate(AnimChannel::PositionY,
                 {{0, 0}, {0.8f, 0.12f, Ease::InOutSine}, {1.6f, 0, Ease::InOutSine}},
                 kHazardPicture)
        .Animate(AnimChannel::Rotation,
                 {{0, -4}, {0.8f, 4, Ease::InOutSine}, {1.6f, -4, Ease::InOutSine}},
                 kHazardPicture);
    return c;
}

Controller EnemyIndicatorAnimation() {
    auto c = std::make_shared<AnimatorController>();
    // Size, offset and opacity all peak at 0.25 seconds, which makes one push to the right out of
    // three tracks.
    c->State("Warning")
        .Scale({{0, {0.85f, 0.85f}}, {0.25f, {1.1f, 1.1f}, Ease::OutQuad}, {0.5f, {0.85f, 0.85f}}},
               kHazardPicture)
        .Animate(AnimChannel::PositionX, {{0, 0}, {0.25f, 0.08f, Ease::OutQuad}, {0.5f, 0}},
                 kHazardPicture)
        .Animate(AnimChannel::Alpha, {{0, 0.7f}, {0.25f, 1}, {0.5f, 0.7f}}, kHazardPicture);
    return c;
}

}  // namespace game::art

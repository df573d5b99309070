/*
 * Builds the animation controllers for the archer, the platforms, the effects, the power-ups and
 * the dragon. Each function creates a new controller, declares the parameters that drive it,
 * describes its states as timed keys and links them with conditions, then hands it out as shared
 * and read-only. Game code steers a controller only through parameter names, so those strings must
 * match on both sides. Tracks that carry a target name move that part instead of the whole object.
 */
#include "game/art/PlayerAnimations.h"

#include <string>
#include <vector>

namespace game::art {

using eng::AnimatorController;
using eng::AnimChannel;
using eng::Ease;
using Controller = std::shared_ptr<const AnimatorController>;

namespace {

// The archer's parameters from the strongest pose to the weakest: a pose shows while its parameter
// is set and no stronger one is.
const std::vector<std::string> kPoseOrder = {"isDragon", "isSwordAttack", "isAttack",
                                             "isHook",   "isDoubleJump",  "isJumping"};

}  // namespace

// Gives each pose one state and makes the conditions exclude one another, so whatever mix of
// parameters is set, exactly one state qualifies. It reads kPoseOrder, which is filled during
// static initialisation, so it must not be called from another file's static initialisers.
Controller ArcherAnimation(const PlayerSprites& s) {
    auto c = std::make_shared<AnimatorController>();
    for (const std::string& name : kPoseOrder)
        c->Parameter(name);
    // Width grows as height shrinks, 1.03 against 0.97, which keeps the body's area nearly
    // constant. The first and last keys are equal, so a repeat joins without a jump.
    c->State("ArcherIdle")
        .Frames({s.idle}, 1)
        .Scale({{0, {1, 1}},
                {0.9f, {1.03f, 0.97f}, Ease::InOutSine},
                {1.8f, {1, 1}, Ease::InOutSine}});
    c->State("Jumping")
        .Frames({s.jump}, 1)
        .Once()
        .Animate(AnimChannel::Rotation, {{0.15f, -8, Ease::OutQuad}});
    // A forward flip.
    c->State("DoubleJump")
        .Frames({s.doubleJump}, 1)
        .Once()
        .Animate(AnimChannel::Rotation, {{0, 0}, {0.4f, -360, Ease::OutQuad}})
        .Scale({{0, {0.9f, 1.1f}}, {0.4f, {1, 1}, Ease::OutQuad}});
    // Hanging: the body stretches a little under its weight; its lean follows the rope.
    c->State("Hook")
        .Frames({s.hook}, 1)
        .Scale({{0, {1, 1}},
                {0.7f, {0.98f, 1.03f}, Ease::InOutSine},
                {1.4f, {1, 1}, Ease::InOutSine}});
    // OutBack overshoots full size slightly before settling, which gives the shot its recoil.
    c->State("Attack")
        .Frames({s.attack}, 1)
        .Once()
        .Scale({{0, {0.94f, 1.05f}}, {0.18f, {1, 1}, Ease::OutBack}});
    // The lunge returns to 0, so the archer is not left shifted from the player's real position.
    c->State("SwordAttack")
        .Frames({s.swordAttack}, 1)
        .Once()
        .Animate(AnimChannel::PositionX, {{0, 0}, {0.08f, 0.14f, Ease::OutQuad}, {0.3f, 0}});
    c->State("Dragon")
        .Frames({s.dragon}, 1)
        .Animate(AnimChannel::PositionY,
                 {{0, 0}, {0.4f, 0.05f, Ease::InOutSine}, {0.8f, 0, Ease::InOutSine}});
    c->Default("ArcherIdle");

    // Must stay in step with kPoseOrder, entry by entry: index 3 pairs "Hook" with "isHook". The
    // loop runs to kPoseOrder's size, so a pose added there needs its state here too, or the read
    // goes past this array's end.
    const char* states[] = {"Dragon", "SwordAttack", "Attack", "Hook", "DoubleJump", "Jumping"};
    for (size_t i = 0; i < kPoseOrder.size(); ++i) {
        eng::AnimTransition& t = c->FromAnyState(states[i]).When(kPoseOrder[i]);
        // Every stronger parameter must be clear. With isHook and isJumping both set, Hook
        // qualifies because the three before it are clear, while Jumping is barred by isHook.
        for (size_t stronger = 0; stronger < i; ++stronger)
            t.WhenNot(kPoseOrder[stronger]);
    }
    // Idle is what remains when none of the six parameters is set.
    eng::AnimTransition& idle = c->FromAnyState("ArcherIdle");
    for (const std::string& name : kPoseOrder)
        idle.WhenNot(name);
    return c;
}

// Falling has no transition back, so a ledge that has started to drop stays gone. It remains
// opaque until 1.1 and fades out by 1.6, the moment the drop and the tilt end.
Controller BasePlatformAnimation() {
    auto c = std::make_shared<AnimatorController>();
    c->Parameter("isFalling");
    c->State("Resting");
    // A small kick from the launch, then the ledge tips and drops out of the view.
    c->State("Falling")
        .Once()
        .Animate(AnimChannel::PositionY,
                 {{0, 0}, {0.2f, 0.08f, Ease::OutQuad}, {1.6f, -9, Ease::InQuad}},
                 kBasePlatformRock)
        .Animate(AnimChannel::Rotation, {{0, 0}, {1.6f, -14, Ease::InQuad}}, kBasePlatformRock)
        .Animate(AnimChannel::Alpha, {{0, 1}, {1.1f, 1}, {1.6f, 0}}, kBasePlatformRock);
    c->Transition("Resting", "Falling").When("isFalling");
    return c;
}

Controller AirPlatformAnimation() {
    auto c = std::make_shared<AnimatorController>();
    c->Parameter("isDithering");
    c->State("Hovering")
        .Animate(AnimChannel::PositionY,
                 {{0, 0}, {0.8f, 0.06f, Ease::InOutSine}, {1.6f, 0, Ease::InOutSine}},
                 kAirPlatformStone);
    // Both tracks start and end at 0 at time 0.2, so the shake can repeat without a jerk. Nothing
    // leads back to Hovering.
    c->State("Dithering")
        .Animate(
            AnimChannel::PositionX,
            {{0, 0}, {0.04f, 0.05f}, {0.08f, -0.05f}, {0.12f, 0.04f}, {0.16f, -0.04f}, {0.2f, 0}},
            kAirPlatformStone)
        .Animate(AnimChannel::Rotation, {{0, 0}, {0.06f, 3}, {0.14f, -3}, {0.2f, 0}},
                 kAirPlatformStone);
    c->Transition("Hovering", "Dithering").When("isDithering");
    return c;
}

// A single state with no parameters, so it needs no trigger. The fade ends at 0.5, just after the
// growth stops at 0.45, so the burst is never seen standing still.
Controller DoubleJumpBurstAnimation() {
    auto c = std::make_shared<AnimatorController>();
    c->State("Burst")
        .Once()
        .Scale({{0, {0.4f, 0.4f}}, {0.45f, {1.5f, 1.3f}, Ease::OutQuad}}, kEffectPicture)
        .Animate(AnimChannel::Alpha, {{0, 1}, {0.15f, 1}, {0.5f, 0, Ease::InQuad}}, kEffectPicture);
    return c;
}

// Pops past full size by 0.1, then shrinks and fades while it turns; the three tracks end together
// at 0.3.
Controller HitSparkAnimation() {
    auto c = std::make_shared<AnimatorController>();
    c->State("Flash")
        .Once()
        .Scale({{0, {0.3f, 0.3f}}, {0.1f, {1.2f, 1.2f}, Ease::OutBack}, {0.3f, {0.8f, 0.8f}}},
               kEffectPicture)
        .Animate(AnimChannel::Rotation, {{0, 0}, {0.3f, 40, Ease::OutQuad}}, kEffectPicture)
        .Animate(AnimChannel::Alpha, {{0, 1}, {0.12f, 1}, {0.3f, 0}}, kEffectPicture);
    return c;
}

// Flying outranks closing: with isFlying and closeWing both set, only Flying qualifies. No
// transition leads to Offered, so wings that have left it do not return there.
Controller WingsAnimation() {
    auto c = std::make_shared<AnimatorController>();
    c->Parameter("closeWing");
    c->Parameter("isFlying");
    c->State("Offered").Scale(
        {{0, {1, 1}}, {0.6f, {1.05f, 0.95f}, Ease::InOutSine}, {1.2f, {1, 1}, Ease::InOutSine}},
        kEffectPicture);
    c->State("Flying").Animate(
        AnimChannel::ScaleY, {{0, 1}, {0.12f, 0.55f, Ease::InOutSine}, {0.24f, 1, Ease::InOutSine}},
        kEffectPicture);
    c->State("Folded")
        .Once()
        .Scale({{0, {1, 1}}, {0.3f, {0.2f, 0.5f}, Ease::InQuad}}, kEffectPicture)
        .Animate(AnimChannel::Alpha, {{0, 1}, {0.3f, 0}}, kEffectPicture);
    c->Default("Offered");
    c->FromAnyState("Flying").When("isFlying");
    c->FromAnyState("Folded").When("closeWing").WhenNot("isFlying");
    // A flight's end folds the wings for good: the charge is spent.
    c->Transition("Flying", "Folded").WhenNot("isFlying");
    return c;
}

// Growth and fade both finish at 0.15, so the shield vanishes at its widest. There is no
// transition back to Up.
Controller ShieldAnimation() {
    auto c = std::make_shared<AnimatorController>();
    c->Parameter("isFinish");
    c->State("Up").Scale(
        {{0, {1, 1}}, {0.5f, {1.04f, 1.04f}, Ease::InOutSine}, {1, {1, 1}, Ease::InOutSine}},
        kEffectPicture);
    c->State("Closing")
        .Once()
        .Scale({{0.15f, {1.3f, 1.3f}, Ease::OutQuad}}, kEffectPicture)
        .Animate(AnimChannel::Alpha, {{0, 1}, {0.15f, 0}}, kEffectPicture);
    c->Transition("Up", "Closing").When("isFinish");
    return c;
}

Controller ForceFieldAnimation() {
    auto c = std::make_shared<AnimatorController>();
    c->Parameter("forceFieldClosing");
    // A turn of 360 degrees ends on the angle it began with, so the rotation can repeat unseen.
    c->State("Up")
        .Animate(AnimChannel::Rotation, {{0, 0}, {6, 360}}, kEffectPicture)
        .Animate(AnimChannel::Alpha,
                 {{0, 0.85f}, {0.8f, 1, Ease::InOutSine}, {1.6f, 0.85f, Ease::InOutSine}},
                 kEffectPicture);
    c->State("Closing")
        .Once()
        .Scale({{0, {1, 1}}, {0.18f, {1.4f, 1.4f}, Ease::OutQuad}}, kEffectPicture)
        .Animate(AnimChannel::Alpha, {{0, 1}, {0.18f, 0}}, kEffectPicture);
    c->Transition("Up", "Closing").When("forceFieldClosing");
    return c;
}

// The wing's vertical scale passes through zero to -0.35, which mirrors the picture and shows the
// wing swung to the other side. The body tips furthest at 0.18, the same moment, so both keep one
// beat of 0.36; change their times together.
Controller DragonAnimation() {
    auto c = std::make_shared<AnimatorController>();
    c->State("Flying")
        .Animate(AnimChannel::ScaleY,
                 {{0, 1}, {0.18f, -0.35f, Ease::InOutSine}, {0.36f, 1, Ease::InOutSine}},
                 kDragonWing)
        .Animate(AnimChannel::Rotation, {{0, 0}, {0.18f, -6, Ease::InOutSine}, {0.36f, 0}},
                 kDragonBody);
    return c;
}

}  // namespace game::art

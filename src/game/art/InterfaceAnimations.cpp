/*
 * Builds the keyframe controllers for interface effects: twinkling embers, gem effects and the
 * game-over panel. Each function fills a new controller with named states, whose tracks list keys
 * of time, value and easing for a child object named by its path, and returns it as const.
 * Positions are keyed as absolute values around layout constants, so an object's resting place
 * comes from the same constant as its track.
 */
#include "game/art/InterfaceAnimations.h"

#include <string>
#include <vector>

namespace game::art {

using eng::AnimatorController;
using eng::AnimChannel;
using eng::Color;
using eng::Ease;
using eng::Vec2;

// One swell per `period` seconds: with a period of 2 the glow peaks at 1.35 after 1 second and is
// back at 0.8 after 2. The period must be above zero, or the keys fall on the same time.
std::shared_ptr<const AnimatorController> EmberTwinkleAnimation(float period) {
    auto c = std::make_shared<AnimatorController>();
    c->State("Twinkle").Scale({{0, {0.8f, 0.8f}},
                               {period * 0.5f, {1.35f, 1.35f}, Ease::InOutSine},
                               {period, {0.8f, 0.8f}, Ease::InOutSine}},
                              "Glow");
    return c;
}

std::shared_ptr<const AnimatorController> GemBubbleAnimation() {
    auto c = std::make_shared<AnimatorController>();
    auto& bob = c->State("Bob");
    bob.Scale(
        {{0, {1, 1}}, {0.6f, {1.12f, 1.12f}, Ease::InOutSine}, {1.2f, {1, 1}, Ease::InOutSine}},
        kGemBubble);
    // Shares its key times with the scale track, so the bubble is largest exactly when it is 8
    // units up.
    bob.Animate(AnimChannel::PositionY,
                {{0, kGemBubbleAt.y},
                 {0.6f, kGemBubbleAt.y + 8, Ease::InOutSine},
                 {1.2f, kGemBubbleAt.y, Ease::InOutSine}},
                kGemBubble);
    return c;
}

std::shared_ptr<const AnimatorController> GemPickupAnimation() {
    auto c = std::make_shared<AnimatorController>();
    // Stays opaque for the first half, then fades out by 0.6, just as the shrinking and turning
    // end.
    c->State("Pop")
        .Once()
        .Scale({{0, {0.3f, 0.3f}},
                {0.15f, {1.2f, 1.2f}, Ease::OutBack},
                {0.6f, {0.8f, 0.8f}, Ease::OutQuad}})
        .Animate(AnimChannel::Rotation, {{0, 0}, {0.6f, 90, Ease::OutQuad}})
        .Animate(AnimChannel::Alpha, {{0, 1}, {0.3f, 1}, {0.6f, 0, Ease::InQuad}});
    return c;
}

namespace {
std::string Below(const std::string& parent, const char* child) {
    return parent + "/" + child;
}

// A button of the game-over panel rising into place and fading in, picture and captions
// together, between `from` and `to` seconds.
void RiseIn(eng::AnimState& s, const char* button, Vec2 at, float from, float to,
            const char* extraCaption = nullptr) {
    constexpr float kRise = 70;
    const std::string path = Below(game_over::kPanel, button);
    // The second key repeats the first to hold the button 70 units low until `from`; kRestart, for
    // example, waits until 0.4 and lands at 0.85. OutBack carries it slightly past its place
    // before it settles.
    s.Animate(AnimChannel::PositionY,
              {{0, at.y - kRise}, {from, at.y - kRise}, {to, at.y, Ease::OutBack}}, path);
    std::vector<std::string> faded = {path, Below(path, game_over::kLabel)};
    if (extraCaption)
        faded.push_back(Below(path, extraCaption));
    // Every target gets the same alpha keys, so captions appear in step with their button.
    for (const std::string& target : faded)
        s.Animate(AnimChannel::Alpha, {{0, 0}, {from, 0}, {to, 1, Ease::OutQuad}}, target);
}
}  // namespace

std::shared_ptr<const AnimatorController> GameOverMenuAnimation() {
    using namespace game_over;
    auto c = std::make_shared<AnimatorController>();
    auto& enter = c->State("Enter").Once();
    const std::string title = Below(kPanel, kTitle);
    enter.Scale({{0, {0.85f, 0.85f}}, {0.5f, {1, 1}, Ease::OutBack}}, kPanel);
    enter.Animate(AnimChannel::PositionY, {{0, kTitleAt.y + 90}, {0.6f, kTitleAt.y, Ease::OutBack}},
                  title);
    enter.Animate(AnimChannel::Alpha, {{0, 0}, {0.45f, 1, Ease::OutQuad}}, title);
    // The spans overlap, starting at 0.25, 0.4 and 0.5, so the buttons arrive one after another
    // without a pause between them.
    RiseIn(enter, kContinue, kContinueAt, 0.25f, 0.7f, kContinueHint);
    RiseIn(enter, kRestart, kRestartAt, 0.4f, 0.85f);
    RiseIn(enter, kMenu, kMenuAt, 0.5f, 0.95f);
    // Under the rising buttons: in sight only once they have cleared it.
    enter.Animate(AnimChannel::Alpha, {{0, 0}, {0.65f, 0}, {0.95f, 1, Ease::OutQuad}},
                  Below(kPanel, kResults));
    c->State("Idle").Scale(
        {{0, {1, 1}}, {0.7f, {1.06f, 1.06f}, Ease::InOutSine}, {1.4f, {1, 1}, Ease::InOutSine}},
        Below(kPanel, kRestart));
    // The last Enter keys lie at 0.95, so the restart button starts pulsing only after everything
    // has landed. Idle begins at scale 1, which avoids a jump.
    c->Transition("Enter", "Idle").AtEnd();
    return c;
}

std::shared_ptr<const AnimatorController> GemSpendAnimation() {
    using namespace gem_spend;
    auto c = std::make_shared<AnimatorController>();
    // Has no tracks, and no transition here joins it to GemSpendAnim, so the spending effect has
    // to be started from outside the controller.
    c->State("Idle");
    auto& spend = c->State("GemSpendAnim").Once();
    spend.Scale(
        {{0, {1.5f, 1.5f}}, {0.16f, {0.85f, 0.85f}, Ease::OutQuad}, {0.4f, {1, 1}, Ease::OutBack}},
        kGem);
    spend.Animate(AnimChannel::Rotation, {{0, -24}, {0.4f, 0, Ease::OutBack}}, kGem);
    spend.Tint({{0, Color{1, 0.45f, 0.45f, 1}}, {0.45f, Color{1, 1, 1, 1}, Ease::InQuad}}, kGem);
    spend.Animate(AnimChannel::Alpha, {{0, 0}, {0.18f, 1, Ease::OutQuad}}, kMinus);
    spend.Animate(AnimChannel::PositionX, {{0, kMinusAt.x + 22}, {0.3f, kMinusAt.x, Ease::OutBack}},
                  kMinus);
    // One end offset per shard; if kShards grows without new entries, the added ones are zero and
    // those shards stay at the origin.
    const Vec2 throws[kShards] = {{-30, 62}, {36, 66}, {62, 10}};
    for (int i = 0; i < kShards; ++i) {
        // The shard objects must be named with the prefix and an index counted from 0.
        const std::string shard = kShardPrefix + std::to_string(i);
        spend.Position({{0, {0, 0}}, {0.55f, throws[i], Ease::OutQuad}}, shard);
        spend.Scale({{0, {0.5f, 0.5f}}, {0.55f, {1.1f, 1.1f}, Ease::OutQuad}}, shard);
        // Opaque until 0.2, then gone at 0.55, the moment the throw reaches its end.
        spend.Animate(AnimChannel::Alpha, {{0, 1}, {0.2f, 1}, {0.55f, 0, Ease::InQuad}}, shard);
    }
    return c;
}

}  // namespace game::art

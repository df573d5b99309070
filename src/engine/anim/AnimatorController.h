#pragma once
// What an Animator plays: named states, transitions between them on boolean parameters, and a
// default state. Built once in code, shared by every Animator that uses it (a pool of bats shares
// one controller).
//
// A state shows frame sequences and tweens of its object and of its descendants (named by path
// below the Animator's object, "" for the object itself): local position, rotation and scale, and
// the colour, alpha and visibility of what it draws (a world sprite or a UI graphic, see
// AnimTarget.h) and the sprite's picture. A state describes only what it changes: on
// entering a state, everything the controller animates elsewhere but this state does not returns
// to its value at rest (as the scene authored it).
//
//   auto c = std::make_shared<AnimatorController>();
//   c->Parameters({"isJumping", "isHook"});
//   c->State("Idle").Frames(idleFrames, 6);
//   c->State("Jump").Frames(jumpFrames, 12).Once()
//       .Scale({{0, {1, 1}}, {0.1f, {0.9f, 1.1f}, Ease::OutQuad}, {0.3f, {1, 1}}});
//   c->State("Hook").Animate(AnimChannel::Rotation, {{0.2f, -15, Ease::OutBack}}, "Arm");
//   c->Transition("Idle", "Jump").When("isJumping");
//   c->Transition("Jump", "Idle").WhenNot("isJumping");
//   c->FromAnyState("Hook").When("isHook");
#include <deque>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/anim/Easing.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/scene/AnimTarget.h"

namespace eng {

// A key of a tween. The ease shapes the segment that arrives at this key.
struct Key {
    float time = 0;  // seconds from the state's start
    float value = 0;
    Ease ease = Ease::Linear;
};
struct Key2 {
    float time = 0;
    Vec2 value;
    Ease ease = Ease::Linear;
};
struct ColorKey {
    float time = 0;
    Color value;
    Ease ease = Ease::Linear;
};

// Keys in time order. When the first key comes after 0, the tween starts from the value the
// channel had when the state was entered, so a state can move on smoothly from any pose.
struct TweenTrack {
    std::string target;
    AnimChannel channel = AnimChannel::PositionX;
    std::vector<Key> keys;

    float Length() const { return keys.empty() ? 0 : keys.back().time; }
    float ValueAt(float time, float entryValue) const;
};

struct FrameTrack {
    std::string target;
    std::vector<Sprite> frames;
    float frameRate = 12;  // frames per second

    float Length() const;
    // The frame shown at `time` (looping or holding the last one); null without frames.
    const Sprite* FrameAt(float time, bool loop) const;
};

struct AnimState {
    std::string name;
    bool loop = true;
    std::vector<FrameTrack> frames;
    std::vector<TweenTrack> tweens;

    // The longest track: one cycle of a looping state.
    float Length() const;
    bool Animates(std::string_view target, AnimChannel channel) const;
    bool ShowsFrames(std::string_view target) const;

    AnimState& Frames(std::vector<Sprite> sprites, float frameRate, std::string target = {});
    AnimState& Animate(AnimChannel channel, std::vector<Key> keys, std::string target = {});
    AnimState& Position(const std::vector<Key2>& keys, std::string target = {});
    AnimState& Scale(const std::vector<Key2>& keys, std::string target = {});
    AnimState& Tint(const std::vector<ColorKey>& keys, std::string target = {});
    // Plays once and holds its last pose (states loop unless told).
    AnimState& Once();
};

struct AnimCondition {
    std::string parameter;
    bool value = true;
};

struct AnimTransition {
    std::string from;  // empty: from any state other than `to`
    std::string to;
    std::vector<AnimCondition> conditions;  // all must hold
    bool atEnd = false;                     // also waits for the state's (first) cycle to end

    AnimTransition& When(std::string parameter, bool value = true);
    AnimTransition& WhenNot(std::string parameter);
    AnimTransition& AtEnd();
};

class AnimatorController final {
  public:
    // References returned by the builders stay valid as more are added.
    AnimatorController& Parameter(std::string name, bool initial = false);
    AnimatorController& Parameters(std::initializer_list<std::string_view> names);
    AnimState& State(std::string name);
    AnimTransition& Transition(std::string from, std::string to);
    // Checked before the current state's own transitions, in the order added.
    AnimTransition& FromAnyState(std::string to);
    // The state an Animator starts in; the first state added unless set.
    AnimatorController& Default(std::string name);

    const std::deque<AnimState>& states() const { return states_; }
    const std::deque<AnimTransition>& transitions() const { return transitions_; }
    const std::vector<std::pair<std::string, bool>>& parameters() const { return parameters_; }
    const std::string& defaultState() const;

    int StateIndex(std::string_view name) const;  // -1 when there is none
    int ParameterIndex(std::string_view name) const;
    // Every name that a transition or the default uses but the controller lacks; empty when the
    // controller is consistent.
    std::vector<std::string> Problems() const;

  private:
    std::deque<AnimState> states_;
    std::deque<AnimTransition> transitions_;
    std::vector<std::pair<std::string, bool>> parameters_;
    std::string default_;
};

}  // namespace eng

/*
 * Holds the description of an animation state machine and samples its tracks. The chained builder
 * calls fill states, transitions and parameters by name; nothing is checked as they are added, and
 * Problems reports names that do not resolve. Animator looks the names up as indices and samples
 * tracks through ValueAt and FrameAt. The tracks keep no playback position: time, entry value and
 * looping come from the caller.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>
#include <cmath>

namespace eng {

// Keys must be in time order, which Animate ensures. Before the first key the value moves from
// entryValue at time 0; after the last it holds. With linear keys of 10 at 1 s and 20 at 3 s and
// an entry value of 4, time 0.5 gives 7, time 2 gives 15 and time 5 gives 20.
float TweenTrack::ValueAt(float time, float entryValue) const {
    if (keys.empty())
        return entryValue;
    const Key* before = nullptr;
    for (const Key& k : keys) {
        // Strictly less, so at a key's exact time the search moves past it. Of two keys at the
        // same time the later one wins, which makes a sudden step.
        if (time < k.time) {
            const float fromTime = before ? before->time : 0.0f;
            const float fromValue = before ? before->value : entryValue;
            const float span = k.time - fromTime;
            const float progress = span > 0 ? (time - fromTime) / span : 1.0f;
            // The easing is that of the key being approached, not of the one left behind.
            return Lerp(fromValue, k.value, Eased(k.ease, progress));
        }
        before = &k;
    }
    return keys.back().value;
}

// Six frames at 12 per second last 0.5 s. A rate of zero or less gives length 0, and FrameAt then
// stays on the first frame.
float FrameTrack::Length() const {
    return frameRate > 0 ? static_cast<float>(frames.size()) / frameRate : 0.0f;
}

const Sprite* FrameTrack::FrameAt(float time, bool loop) const {
    if (frames.empty())
        return nullptr;
    const auto count = static_cast<long long>(frames.size());
    long long index = frameRate > 0 ? static_cast<long long>(std::floor(time * frameRate)) : 0;
    // With four frames at 10 per second, time 0.55 gives index 5: looping shows frame 1, playing
    // once holds frame 3. The second remainder keeps a negative index in range, as C++ remainders
    // take the sign of the dividend.
    index = loop ? ((index % count) + count) % count : std::clamp(index, 0LL, count - 1);
    return &frames[static_cast<size_t>(index)];
}

// The longest track sets the length, and a state without tracks has length 0. Animator uses this
// for transitions that wait for the end.
float AnimState::Length() const {
    float length = 0;
    for (const FrameTrack& f : frames)
        length = std::max(length, f.Length());
    for (const TweenTrack& t : tweens)
        length = std::max(length, t.Length());
    return length;
}

bool AnimState::Animates(std::string_view target, AnimChannel channel) const {
    return std::any_of(tweens.begin(), tweens.end(), [&](const TweenTrack& t) {
        return t.channel == channel && t.target == target;
    });
}

bool AnimState::ShowsFrames(std::string_view target) const {
    return std::any_of(frames.begin(), frames.end(),
                       [&](const FrameTrack& f) { return f.target == target; });
}

AnimState& AnimState::Frames(std::vector<Sprite> sprites, float frameRate, std::string target) {
    frames.push_back({std::move(target), std::move(sprites), frameRate});
    return *this;
}

AnimState& AnimState::Animate(AnimChannel channel, std::vector<Key> keys, std::string target) {
    // The sort is stable so that keys with equal times keep the order they were given in, on which
    // the step in ValueAt depends.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Key& a, const Key& b) { return a.time < b.time; });
    tweens.push_back({std::move(target), channel, std::move(keys)});
    return *this;
}

namespace {
// Takes one component out of each key, keeping its time and easing, so that a vector or colour
// becomes separate single-value tracks that stay in step.
template <class VectorKey, class Get>
std::vector<Key> Split(const std::vector<VectorKey>& keys, Get get) {
    std::vector<Key> out;
    out.reserve(keys.size());
    for (const VectorKey& k : keys)
        out.push_back({k.time, get(k.value), k.ease});
    return out;
}
}  // namespace

AnimState& AnimState::Position(const std::vector<Key2>& keys, std::string target) {
    // The target is copied here because the last call moves from it.
    Animate(AnimChannel::PositionX, Split(keys, [](Vec2 v) { return v.x; }), target);
    return Animate(AnimChannel::PositionY, Split(keys, [](Vec2 v) { return v.y; }),
                   std::move(target));
}

AnimState& AnimState::Scale(const std::vector<Key2>& keys, std::string target) {
    Animate(AnimChannel::ScaleX, Split(keys, [](Vec2 v) { return v.x; }), target);
    return Animate(AnimChannel::ScaleY, Split(keys, [](Vec2 v) { return v.y; }), std::move(target));
}

AnimState& AnimState::Tint(const std::vector<ColorKey>& keys, std::string target) {
    Animate(AnimChannel::Red, Split(keys, [](Color c) { return c.r; }), target);
    Animate(AnimChannel::Green, Split(keys, [](Color c) { return c.g; }), target);
    Animate(AnimChannel::Blue, Split(keys, [](Color c) { return c.b; }), target);
    return Animate(AnimChannel::Alpha, Split(keys, [](Color c) { return c.a; }), std::move(target));
}

// Without looping, frames stop at the last picture and tweens hold their last key.
AnimState& AnimState::Once() {
    loop = false;
    return *this;
}

// Conditions add up: the transition is taken only when all of them hold.
AnimTransition& AnimTransition::When(std::string parameter, bool value) {
    conditions.push_back({std::move(parameter), value});
    return *this;
}

AnimTransition& AnimTransition::WhenNot(std::string parameter) {
    return When(std::move(parameter), false);
}

AnimTransition& AnimTransition::AtEnd() {
    atEnd = true;
    return *this;
}

AnimatorController& AnimatorController::Parameter(std::string name, bool initial) {
    // Declaring a name again changes its initial value but keeps its place, so parameter indices
    // stay the same.
    const int existing = ParameterIndex(name);
    if (existing >= 0)
        parameters_[static_cast<size_t>(existing)].second = initial;
    else
        parameters_.emplace_back(std::move(name), initial);
    return *this;
}

AnimatorController& AnimatorController::Parameters(std::initializer_list<std::string_view> names) {
    for (std::string_view n : names)
        Parameter(std::string(n));
    return *this;
}

AnimState& AnimatorController::State(std::string name) {
    states_.emplace_back();
    states_.back().name = std::move(name);
    return states_.back();
}

AnimTransition& AnimatorController::Transition(std::string from, std::string to) {
    transitions_.emplace_back();
    transitions_.back().from = std::move(from);
    transitions_.back().to = std::move(to);
    return transitions_.back();
}

// An empty source name is the mark of an any-state transition; Animator tries these before the
// ones with a named source.
AnimTransition& AnimatorController::FromAnyState(std::string to) {
    return Transition({}, std::move(to));
}

AnimatorController& AnimatorController::Default(std::string name) {
    default_ = std::move(name);
    return *this;
}

// Falls back to the first state added. The static empty string gives the returned reference
// something lasting to refer to when there are no states.
const std::string& AnimatorController::defaultState() const {
    static const std::string kNone;
    if (!default_.empty())
        return default_;
    return states_.empty() ? kNone : states_.front().name;
}

// Returns the first match, or -1. If a name is used twice, the later state cannot be reached by
// name.
int AnimatorController::StateIndex(std::string_view name) const {
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name)
            return static_cast<int>(i);
    return -1;
}

int AnimatorController::ParameterIndex(std::string_view name) const {
    for (size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].first == name)
            return static_cast<int>(i);
    return -1;
}

// Worth checking before playing, because Animator silently drops a transition whose names do not
// resolve. An unset default is no problem, since the first state takes its place.
std::vector<std::string> AnimatorController::Problems() const {
    std::vector<std::string> problems;
    auto needState = [&](const std::string& name, const char* where) {
        if (StateIndex(name) < 0)
            problems.push_back(std::string(where) + " names no state: \"" + name + "\"");
    };
    if (!default_.empty())
        needState(default_, "default");
    for (const AnimTransition& t : transitions_) {
        if (!t.from.empty())
            needState(t.from, "transition source");
        needState(t.to, "transition target");
        for (const AnimCondition& c : t.conditions)
            if (ParameterIndex(c.parameter) < 0)
                problems.push_back("condition names no parameter: \"" + c.parameter + "\"");
    }
    // A repeated name finds the earlier state's index instead of its own, so each repeat after the
    // first is reported once.
    for (size_t i = 0; i < states_.size(); ++i)
        if (StateIndex(states_[i].name) != static_cast<int>(i))
            problems.push_back("state named twice: \"" + states_[i].name + "\"");
    return problems;
}

}  // namespace eng

/*
 * Resolves a controller's transitions to index-based rules once, then steps through states and
 * writes the current pose to the objects its tracks name. Update advances the clock and tries the
 * rules; a rule that holds goes through Enter, which picks the state, then Settle, then ApplyPose.
 * Settle has to come before the first ApplyPose of each state, and settled_ keeps track of that
 * when Enter runs on a frozen animator. Cached targets and rest values hold views into the
 * controller's strings, so they are cleared whenever the controller changes.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/anim/ControllerLibrary.h"
#include "engine/platform/Services.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace eng {

namespace {
// The first component of the object that takes the channel, if any.
AnimTarget* Taker(const GameObject& o, AnimChannel channel) {
    for (const auto& c : o.components())
        if (auto* target = dynamic_cast<AnimTarget*>(c.get())) {
            float probe = 0;
            if (target->ReadChannel(channel, probe))
                return target;
        }
    return nullptr;
}

float Read(const GameObject& o, AnimChannel channel) {
    float value = 1;
    if (const AnimTarget* target = Taker(o, channel)) {
        target->ReadChannel(channel, value);
        return value;
    }
    const Transform& t = o.transform();
    switch (channel) {
        case AnimChannel::PositionX:
            return t.localPosition().x;
        case AnimChannel::PositionY:
            return t.localPosition().y;
        case AnimChannel::Rotation:
            return t.localEulerAngles().z;
        case AnimChannel::ScaleX:
            return t.localScale().x;
        case AnimChannel::ScaleY:
            return t.localScale().y;
        default:
            return value;  // nothing drawn: reads as full colour, visible
    }
}

// Writes only what changes, so a held pose does not look like a teleport to physics.
void Write(GameObject& o, AnimChannel channel, float v) {
    if (AnimTarget* target = Taker(o, channel)) {
        target->WriteChannel(channel, v);
        return;
    }
    Transform& t = o.transform();
    // Replaces one component of the vector and keeps the other two. With x at 2, writing 2 calls
    // nothing, while writing 3 applies (3, y, z).
    auto setIn = [](Vec3 vec, float Vec3::*axis, float value, auto apply) {
        if (vec.*axis != value) {
            vec.*axis = value;
            apply(vec);
        }
    };
    auto position = [&t](Vec3 p) { t.SetLocalPosition(p); };
    auto angles = [&t](Vec3 e) { t.SetLocalEulerAngles(e); };
    auto scale = [&t](Vec3 s) { t.SetLocalScale(s); };
    switch (channel) {
        case AnimChannel::PositionX:
            return setIn(t.localPosition(), &Vec3::x, v, position);
        case AnimChannel::PositionY:
            return setIn(t.localPosition(), &Vec3::y, v, position);
        case AnimChannel::Rotation:
            return setIn(t.localEulerAngles(), &Vec3::z, v, angles);
        case AnimChannel::ScaleX:
            return setIn(t.localScale(), &Vec3::x, v, scale);
        case AnimChannel::ScaleY:
            return setIn(t.localScale(), &Vec3::y, v, scale);
        default:
            return;  // nothing drawn to colour
    }
}

// Takes these four spellings exactly and throws on other words, TRUE included.
bool ParseBool(const std::string& word) {
    if (word == "true" || word == "1")
        return true;
    if (word == "false" || word == "0")
        return false;
    throw std::invalid_argument("not a boolean: " + word);
}
}  // namespace

// Old rest values are dropped, not written back, so the pose the objects hold now is what
// ApplyPose records as rest for the new controller.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    rules_.clear();
    rest_.clear();
    restPictures_.clear();
    targets_.clear();
    if (controller_) {
        // Room for every track of every state, so that playing allocates nothing.
        size_t tweens = 0, frames = 0, mostTweens = 0;
        for (const AnimState& state : controller_->states()) {
            tweens += state.tweens.size();
            frames += state.frames.size();
            mostTweens = std::max(mostTweens, state.tweens.size());
        }
        rest_.reserve(tweens);
        restPictures_.reserve(frames);
        targets_.reserve(tweens + frames);
        entryValues_.reserve(mostTweens);
        // Any-state rules come first, each group in the order written.
        for (bool anyState : {true, false}) {
            for (const AnimTransition& t : controller_->transitions()) {
                // The first pass takes transitions with an empty from, the second the others.
                // Update follows the first rule that holds, so this order is the priority.
                if (t.from.empty() != anyState)
                    continue;
                Rule rule;
                rule.from = anyState ? -1 : controller_->StateIndex(t.from);
                rule.to = controller_->StateIndex(t.to);
                rule.atEnd = t.atEnd;
                // A rule is kept only if its states and parameters all resolve. Follows uses these
                // indices unchecked, so a -1 parameter must not get through.
                bool complete = rule.to >= 0 && (anyState || rule.from >= 0);
                for (const AnimCondition& c : t.conditions) {
                    const int p = controller_->ParameterIndex(c.parameter);
                    complete = complete && p >= 0;
                    rule.conditions.emplace_back(p, c.value);
                }
                if (complete)
                    rules_.push_back(std::move(rule));
            }
        }
    }
    Restart();
}

// values_ is rebuilt in the order of the controller's parameters, so that ParameterIndex can index
// it. Without a controller or a default state that exists, state_ stays -1 and Update does
// nothing.
void Animator::Restart() {
    values_.clear();
    state_ = -1;
    time_ = 0;
    if (!controller_)
        return;
    for (const auto& [name, initial] : controller_->parameters())
        values_.push_back(initial);
    const int start = controller_->StateIndex(controller_->defaultState());
    if (start >= 0)
        Enter(start);
}

void Animator::SetBool(std::string_view name, bool value) {
    const int p = controller_ ? controller_->ParameterIndex(name) : -1;
    if (p >= 0)
        values_[static_cast<size_t>(p)] = value;
}

bool Animator::GetBool(std::string_view name) const {
    const int p = controller_ ? controller_->ParameterIndex(name) : -1;
    return p >= 0 && values_[static_cast<size_t>(p)];
}

bool Animator::HasParameter(std::string_view name) const {
    return controller_ && controller_->ParameterIndex(name) >= 0;
}

void Animator::Play(std::string_view stateName) {
    const int s = controller_ ? controller_->StateIndex(stateName) : -1;
    if (s >= 0)
        Enter(s);
}

const std::string& Animator::stateName() const {
    static const std::string kNone;
    return state_ >= 0 ? controller_->states()[static_cast<size_t>(state_)].name : kNone;
}

void Animator::Enter(int state) {
    state_ = state;
    time_ = 0;
    settled_ = false;
    // A frozen animator keeps its pose; the new state shows once it runs again.
    if (isActiveAndEnabled()) {
        Settle();
        ApplyPose();
    }
}

// A cached reference that reads null is looked up again and refilled in place, not added twice.
// The path is stored as a view, so it must come from the controller's own strings.
GameObject* Animator::Target(std::string_view path) {
    for (auto& [p, ref] : targets_)
        if (p == path) {
            if (GameObject* o = ref.get())
                return o;
            break;
        }
    GameObject* found = &gameObject();
    size_t start = 0;
    // For "Body/Arm", start 0 and slash 4 give "Body", then start 5 gives "Arm", and start 9 ends
    // the walk. An empty path skips the loop and gives the animator's own object.
    while (found && start < path.size()) {
        size_t slash = path.find('/', start);
        if (slash == std::string_view::npos)
            slash = path.size();
        found = found->FindChild(std::string(path.substr(start, slash - start)));
        start = slash + 1;
    }
    if (!found)
        return nullptr;
    for (auto& [p, ref] : targets_)
        if (p == path) {
            ref = found;
            return found;
        }
    targets_.emplace_back(path, found);
    return found;
}

// rest_ holds only channels that ApplyPose has written, so others are not touched. Channels the
// new state animates are not reset either, which lets its tweens start from the pose the last
// state left.
void Animator::Settle() {
    const AnimState& s = controller_->states()[static_cast<size_t>(state_)];
    // What the new state leaves alone returns to rest.
    for (const Rest& r : rest_)
        if (!s.Animates(r.target, r.channel))
            if (GameObject* o = Target(r.target))
                Write(*o, r.channel, r.value);
    for (const RestPicture& r : restPictures_)
        if (!s.ShowsFrames(r.target))
            if (GameObject* o = Target(r.target))
                if (auto* renderer = o->GetComponent<SpriteRenderer>())
                    renderer->sprite = r.sprite;
    entryValues_.clear();
    // ApplyPose pairs these values with the tweens by index, so a missing target still adds a 0 to
    // keep the two in step.
    for (const TweenTrack& t : s.tweens) {
        GameObject* o = Target(t.target);
        entryValues_.push_back(o ? Read(*o, t.channel) : 0.0f);
    }
    settled_ = true;
}

// Before its first write to a channel or picture, this stores what was there. The record lasts
// until SetController clears it, even through Restart, so an animated value is not mistaken for
// the rest value.
void Animator::ApplyPose() {
    const AnimState& s = controller_->states()[static_cast<size_t>(state_)];
    for (const FrameTrack& f : s.frames) {
        GameObject* o = Target(f.target);
        SpriteRenderer* renderer = o ? o->GetComponent<SpriteRenderer>() : nullptr;
        const Sprite* frame = f.FrameAt(time_, s.loop);
        if (!renderer || !frame)
            continue;
        bool known = false;
        for (const RestPicture& r : restPictures_)
            known = known || r.target == f.target;
        if (!known)
            restPictures_.push_back({f.target, renderer->sprite});
        renderer->sprite = *frame;
    }
    for (size_t i = 0; i < s.tweens.size(); ++i) {
        const TweenTrack& t = s.tweens[i];
        GameObject* o = Target(t.target);
        if (!o)
            continue;
        bool known = false;
        for (const Rest& r : rest_)
            known = known || (r.target == t.target && r.channel == t.channel);
        if (!known)
            rest_.push_back({t.target, t.channel, Read(*o, t.channel)});
        // Each track of a looping state cycles on its own length.
        const float length = t.Length();
        // The length test avoids fmod by zero, which gives NaN. At 1.2 s, a looping track of 0.5 s
        // is read at 0.2; without looping it is read at 1.2.
        const float at = s.loop && length > 0 ? std::fmod(time_, length) : time_;
        Write(*o, t.channel, t.ValueAt(at, entryValues_[i]));
    }
}

bool Animator::Follows(const Rule& rule) const {
    // An any-state rule is refused while its target is current; otherwise it would restart that
    // state on each Update for as long as its conditions hold.
    if (rule.from >= 0 ? rule.from != state_ : rule.to == state_)
        return false;
    for (const auto& [p, wanted] : rule.conditions)
        if (values_[static_cast<size_t>(p)] != wanted)
            return false;
    // time_ is not wrapped, so a looping state passes this after one cycle and goes on passing.
    // With a Length of 0.5 and steps of 0.2, the third Update is the first to pass, at 0.6.
    return !rule.atEnd || time_ >= controller_->states()[static_cast<size_t>(state_)].Length();
}

void Animator::OnEnable() {
    if (restartOnEnable_) {
        restartOnEnable_ = false;
        Restart();
    }
}

void Animator::OnDisable() {
    // The object went inactive (not just this component): start over when it comes back.
    if (!gameObject().activeInHierarchy())
        restartOnEnable_ = true;
}

void Animator::Update() {
    if (state_ < 0)
        return;
    if (!settled_)
        Settle();
    // The clock moves before the rules are tried, so atEnd sees this frame's time. Taking a rule
    // ends the Update with the new state at time 0: time past the old state's end is not carried
    // over, and a second rule has to wait for the next Update.
    time_ += services().time.deltaTime;
    for (const Rule& rule : rules_) {
        if (Follows(rule)) {
            Enter(rule.to);
            return;
        }
    }
    ApplyPose();
}

void Animator::Describe(Schema<Animator>& s) {
    // First, as setting a controller starts it over.
    s.DataOnly(
        "controller",
        [](const Animator& a) {
            return ControllerLibrary::Of(a.services()).NameOf(a.controller_.get());
        },
        [](Animator& a, const std::string& name) {
            auto controller =
                name.empty() ? nullptr : ControllerLibrary::Of(a.services()).Find(name);
            if (!name.empty() && !controller)
                throw FieldError("no animator controller named " + name);
            // Loading the name of the controller already in use must not restart it.
            if (controller != a.controller_)
                a.SetController(std::move(controller));
        });
    s.Derived("parameters", [](const Animator& a) {
        Json parameters = Json::object();
        if (a.controller_)
            for (size_t i = 0; i < a.values_.size(); ++i)
                parameters[a.controller_->parameters()[i].first] = static_cast<bool>(a.values_[i]);
        return parameters;
    });
    s.Derived("state", &Animator::stateName);
    s.Field("stateTime", &Animator::time_);
    s.Operation("SetBool", [](Animator& a, const std::string& name, const std::string& value) {
        a.SetBool(name, ParseBool(value));
    });
    s.Operation("Play", &Animator::Play);
}

}  // namespace eng

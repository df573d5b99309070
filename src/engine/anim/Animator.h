#pragma once
// Plays an AnimatorController on its object: boolean parameters choose the state through the
// controller's transitions, Play jumps to a state directly, and the state's frames and tweens are
// written to the object and its descendants every frame (in Update, by the frame's duration).
//
// Disabling the component freezes the pose where it is; enabling it resumes from the same point.
// When its object is deactivated and activated again, it starts over: the default state, with
// every parameter back to its initial value.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace eng {

class Animator final : public Component {
    QUILL_COMPONENT(Animator)

    // Starts over in the controller's default state with its initial parameters.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }

    // A name the controller does not declare is ignored (and reads false).
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    bool HasParameter(std::string_view name) const;

    // Enters the state at once, from its start, even if it is the current one. An unknown name
    // changes nothing.
    void Play(std::string_view stateName);

    // Empty before a controller is set.
    const std::string& stateName() const;
    float stateTime() const { return time_; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    static void Describe(Schema<Animator>& s);

  private:
    struct Rule {
        int from = -1;  // -1: any state
        int to = -1;
        std::vector<std::pair<int, bool>> conditions;  // parameter index, wanted value
        bool atEnd = false;
    };
    // The first value a channel had before this animator wrote it. Targets are paths held by the
    // controller, which the animator keeps: viewing them spares a copy of each per state.
    struct Rest {
        std::string_view target;
        AnimChannel channel;
        float value;
    };
    struct RestPicture {
        std::string_view target;
        Sprite sprite;
    };

    void Restart();
    void Enter(int state);
    void Settle();
    void ApplyPose();
    bool Follows(const Rule& rule) const;
    GameObject* Target(std::string_view path);
    void CaptureRest();

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<Rule> rules_;
    std::vector<bool> values_;
    int state_ = -1;
    float time_ = 0;
    bool settled_ = false;  // the entry work of the current state is done
    bool restartOnEnable_ = false;
    std::vector<float> entryValues_;  // per tween of the current state
    bool restCaptured_ = false;
    std::vector<Rest> rest_;
    std::vector<RestPicture> restPictures_;
    std::vector<std::pair<std::string_view, Ref<GameObject>>> targets_;
};

}  // namespace eng

#pragma once
// The first run of a save (no best score yet) teaches the two controls: a small bubble over the
// player names the jump key until the launch, then the hook key until the first throw that holds.
// The lessons go on in the runs after it until one reaches 10 m, which ends them for good; prefs
// remember where they stand, as a save with a short best score still needs them.
#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace eng {
class CanvasGroup;
class RectTransform;
class Text;
}  // namespace eng

namespace game {

class FirstRunHints final : public eng::Component {
    QUILL_COMPONENT(FirstRunHints)

    // Absent: not begun; kLessonsBegun: shown from the next run on too; kLessonsDone: never again.
    static constexpr const char* kLessonsKey = "FirstRunHints";
    static constexpr int kLessonsBegun = 1;
    static constexpr int kLessonsDone = 2;
    static constexpr float kLessonDistance = 10;

    eng::Ref<eng::CanvasGroup> hintCanvas;
    eng::Ref<eng::RectTransform> bubble;   // the caption's plate, kept on screen
    eng::Ref<eng::RectTransform> pointer;  // the little arrow right over the player's head
    eng::Ref<eng::Text> hintText;
    float headHeight = 1.0f;  // world units from the player's position to the arrow
    std::string jumpKey;      // from the settings, again whenever they change
    std::string hookKey;
    bool lessons = false;  // decided on the first frame: lessons due in this run
    bool hookUsed = false;
    std::string showing;  // "jump", "hook" or "" for none

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

    static void Describe(eng::Schema<FirstRunHints>& s);

  private:
    void ReadKeys();
    void Show(const std::string& hint);
    void FollowPlayer();
    void RememberLessonsDone();
    bool hintForPad_ = false;  // the hint's text names the pad's buttons
    // The run has ended the lessons; prefs learn it when the run ends or the app goes, as a prefs
    // write (flushed to disk) would stall a frame of play for milliseconds.
    bool lessonsDoneUnsaved_ = false;
    unsigned keysRead_ = 0;  // the settings' revision the keys come from
};

}  // namespace game

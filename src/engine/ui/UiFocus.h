#pragma once
// Focus navigation, for gamepads and the keyboard. The d-pad, the left stick (past a dead zone)
// and the arrow keys move a visible focus between the elements a touch could reach now: the
// buttons and fields of whatever panel is on top, never hidden, covered or non-interactable ones,
// nor those kept out of navigation (`Selectable::navigable`). It goes to the nearest element in
// the pressed direction; a held direction repeats after a delay (left and right move a focused
// slider by a twentieth of its range instead). The pad's A (or Enter) presses
// the focused element exactly as a touch does, and the press is taken from Input so that nothing
// else acts on it.
//
// The highlight shows once a direction or A is used (that first use only shows it, on the
// element that would be pressed) and hides when the pointer is used. When the focused element
// goes (its panel closed or covered), the focus returns to the last element it left that can be
// reached again, else to the selected element, else to the first in tree order. An element in a
// scroll view is scrolled to the view's middle when the focus comes to it; at the last one in sight
// the view scrolls on that way (what it holds may show only once in sight) before the focus leaves
// it.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/FocusNavigation.h"

namespace eng {

class GameObject;
class Input;
class Painter;
class ScrollRect;
class UiSystem;

// The keys that press what has the focus (and submit a focused text field).
inline constexpr const char* kSubmitKeys[] = {"Return", "Keypad Enter"};

class UiFocus final {
  public:
    static constexpr float kDeadZone = 0.5f;     // of the stick's reach
    static constexpr float kRepeatDelay = 0.4f;  // seconds a direction is held before it repeats
    static constexpr float kRepeatInterval = 0.12f;  // seconds between repeats
    static constexpr int kPendingFrames = 20;        // how long a move waits for a scroll's reveal
    static constexpr int kRecheckFrames = 6;  // how often the reachable elements are looked at
                                              // again while nothing changed in the tree

    // The game's picture for the highlight: `frame` is drawn nine-sliced (corners of `border`
    // canvas units kept whole) over the focused element's rect grown by `margin` on each side.
    struct Highlight {
        Sprite frame;
        float border = 0;
        float margin = 0;
    };
    Highlight highlight;

    // While set, something reads every key and pad button itself (a key being chosen for an
    // action): the focus neither moves nor presses, and the highlight stays where it is.
    bool keysTaken = false;

    // An element the focus may go to, with its rect on screen (inside a scroll view: where it
    // lies, in sight or not).
    struct Candidate {
        GameObject* object = nullptr;
        Rect rect;
        ScrollRect* scroll = nullptr;  // the scroll view it lies in, if any
    };

    explicit UiFocus(UiSystem& ui) : ui_(ui) {}

    // Once per frame, after the pointer dispatch; `dt` in real seconds (the UI runs while paused).
    void Dispatch(Input& input, float dt);
    void Draw(Painter& painter) const;

    bool shown() const { return shown_; }
    // The focused element while the highlight shows, else null.
    GameObject* focused() const;

  private:
    void Refresh(bool force);
    const Candidate* Find(const GameObject* object) const;
    void MoveTo(const Candidate& to);
    // Takes the focus that way, or scrolls its scroll view further that way first; whether
    // anything moved.
    bool Move(NavDirection direction);
    void FollowScroll();
    // The direction pressed this frame, or held long enough to repeat.
    std::optional<NavDirection> Steer(const Input& input, float dt);

    UiSystem& ui_;
    std::vector<Candidate> candidates_;
    std::vector<Rect> rects_;
    Ref<GameObject> focused_;
    std::vector<Ref<GameObject>> left_;  // elements the focus left, latest last
    bool shown_ = false;
    bool valid_ = false;  // focused_ is among candidates_
    Vec2 lastPointer_;
    std::optional<NavDirection> held_;
    std::optional<NavDirection> pending_;  // a move waiting for what a scroll brings into sight
    int pendingFrames_ = 0;
    float repeatIn_ = 0;
    double clock_ = 0;  // real seconds, for the highlight's pulse
    int sinceCheck_ = 0;
    unsigned long long checkedTree_ = 0, checkedActivity_ = 0;
};

}  // namespace eng

#pragma once
// The scene's UI: lays out and draws the canvases (draw order = tree order, canvases among
// themselves too), finds what the pointer touches and delivers presses, releases, drags and
// typing to it. The frame loop calls DispatchPointer once per frame; the scene's RenderSystem
// draws it as a layer over the world.
//
// Touches: the topmost element (the last drawn) whose graphic catches touches
// (`raycastTarget`) under the pointer, skipping everything below a UI group that does not block
// raycasts and everything outside the viewport of a scroll view above. The touched object passes
// the event up to the first object (itself or an ancestor) with a button, a text field or an
// event trigger: that is the element pressed.
//   press   -> the selection becomes the pressed button or field when it is interactable and
//              nothing otherwise; then the event trigger's PointerDown entries run.
//   release -> PointerUp entries of the pressed element; if the pointer is still over it, its
//              button clicks (when interactable) and PointerClick entries run.
//   slider  -> a slider pressed takes the value under the pointer at the press and at every
//              dispatch after it, until the release.
//   drag    -> moving 10 canvas units with a scroll view under the press hands the press to the
//              scroll view: the pressed element gets its PointerUp and no click.
// Hover (a button's highlight) follows a held pointer, or one that moves while not held (a mouse);
// a lifted finger hovers over nothing.
// Fingers: the first finger down drives the pointer and goes through all of the above; every other
// finger is dispatched on its own, by the same hit testing: its press selects and runs the
// PointerDown entries of what is under it, its release the PointerUp entries and, over the element
// it pressed, the click. They neither drag scroll views nor move sliders. An element a finger
// holds shows as pressed while the finger is on it, and one under a finger as hovered.
// A focused (selected, interactable) text field takes the frame's typed text and Backspace.
// Pads and arrow keys move a focus between the elements (UiFocus); the focused one shows as
// hovered.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/RenderLayer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UiFocus.h"

namespace eng {

class Canvas;
class CanvasGroup;
class Component;
class Graphic;
class InputField;
class Input;
class RectTransform;
class ScrollRect;
class Selectable;

class UiSystem final : public SceneSystem, public RenderLayer {
  public:
    // Over the world; overlays that must cover the UI (advertisements) use higher orders.
    static constexpr int kLayerOrder = 100;

    explicit UiSystem(Scene& scene);
    ~UiSystem() override;
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    // Frame loop: once per frame, before the per-frame calls. Takes from Input the Enter that a
    // focused field submits with.
    void DispatchPointer(Input& input);
    // Frame loop: right after DispatchPointer. Takes from Input the presses it acts on.
    void DispatchNavigation(Input& input);
    UiFocus& focus() { return focus_; }
    const UiFocus& focus() const { return focus_; }
    // What the focus may go to now, in tree order: every navigable, interactable button or field
    // that is shown and that a touch at it would reach (for one in a scroll view: a touch on the
    // scroll view where it comes closest).
    void FocusCandidates(std::vector<UiFocus::Candidate>& out) const;
    const Scene& scene() const { return scene_; }
    int LayerOrder() const override { return kLayerOrder; }
    void Draw(Painter& painter) override;

    // Lays out every canvas for the current screen (dispatch and drawing do it first).
    void Layout();
    // The object whose graphic the pointer would touch at a screen point; null for none.
    GameObject* Raycast(Vec2 screenPoint) const;
    // Whether the pointer is over an element that catches touches, as of the last dispatch: in a
    // frame with a press, whether the UI took that press. Controls behind the UI ask this.
    bool PointerOverUi() const { return pointerOverUi_; }

    // The object selected by the last press: an interactable button or field, else null.
    GameObject* currentSelectedGameObject() const { return selected_.get(); }
    void SetSelectedGameObject(GameObject* object) { selected_ = object; }
    // The text field taking the keyboard, if any (a backend may show a keyboard for it).
    InputField* focusedField() const;

    // Automation: act on an element as a touch on it would, through the same gates (active,
    // catching touches, every group above blocking raycasts; clicks also need an interactable
    // button). Whether something covers the element is not tested. Each returns whether a
    // listener or entry ran.
    bool Click(GameObject& target);  // press and release
    bool Press(GameObject& target);  // press only: PointerDown entries; the press does not linger
    // Focuses a text field and types into it, one change per character.
    bool Type(GameObject& target, const std::string& text);
    // Scrolls the scroll view on the target or its nearest ancestor with one by `screenDelta`
    // pixels (the content follows, as under a finger); false when there is none to scroll.
    bool Scroll(GameObject& target, Vec2 screenDelta);

    // Components join and leave here.
    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);
    void AddSelectable(Selectable& selectable);
    void RemoveSelectable(Selectable& selectable);
    void AddScrollRect(ScrollRect& scrollRect);
    void RemoveScrollRect(ScrollRect& scrollRect);
    void AddCanvasGroup(CanvasGroup& group);
    void RemoveCanvasGroup(CanvasGroup& group);
    void AddRect(RectTransform& rect);
    void RemoveRect(RectTransform& rect);

    // Whether an enabled UI group on the object or above it is not interactable.
    bool LockedByGroup(const GameObject& object) const;

  private:
    // What drawing and hit testing read on one object of a canvas tree, found once per shape of
    // the tree; enabled flags and fields are read live. Nodes lie in depth-first order, so an
    // object's subtree runs from its node up to (not including) `end`.
    struct UiNode {
        GameObject* object = nullptr;
        const RectTransform* rect = nullptr;
        std::uint32_t partsBegin = 0, partsEnd = 0;  // into parts_, in component order
        std::uint32_t end = 0;
    };
    struct UiPart {
        enum class Kind : std::uint8_t { Group, Scroll, Graphic, Field };
        Component* component = nullptr;
        Kind kind = Kind::Graphic;
    };
    struct Inherited;
    // The nodes of a root canvas's tree (rebuilt when the tree changed); the index of its node.
    std::uint32_t NodeOf(const Canvas& canvas) const;
    void AddNodes(GameObject& object) const;
    Inherited Enter(const UiNode& node, Inherited in) const;
    // Visits the active subtree in draw order; `visit` returns whether to go below the node.
    template <class Visit>
    void Walk(std::uint32_t node, Inherited in, Visit& visit) const;

    // Root canvases that draw, in tree order; sorted again only when the tree or what is active
    // in it changed.
    const std::vector<Canvas*>& DrawingCanvases() const;
    // Whether anything a whole layout pass reads changed since it last ran: the tree, the screen,
    // a canvas's size or place. Elements moved by something other than their layout are put back
    // one by one.
    bool LayoutChanged() const;
    void RecordLayout();
    // A press, release or cancel of the press held in `press` (the pointer's or a finger's).
    bool PressOn(GameObject* touched, Ref<GameObject>& press);
    bool ReleaseOn(GameObject* touched, Ref<GameObject>& press);
    void CancelPress(Ref<GameObject>& press);
    // The fingers other than the pointer's.
    void DispatchFingers(const Input& input);
    bool HeldByFinger(const GameObject* o) const;
    bool UnderFinger(const GameObject* o) const;
    void Drag(const Input& input, float dt);
    void UpdateStates();
    bool CanTouch(const GameObject& target) const;

    Scene& scene_;
    std::vector<Canvas*> canvases_;
    std::vector<Selectable*> selectables_;
    std::vector<ScrollRect*> scrollRects_;
    std::vector<CanvasGroup*> groups_;
    std::vector<RectTransform*> rects_;

    // What the last layout saw, to tell whether the next one has anything to do.
    bool layoutDirty_ = true;
    unsigned long long laidOutTree_ = 0;
    Rect laidOutArea_;
    std::vector<std::pair<Vec2, unsigned long long>> canvasesLaidOut_;  // size, transform version
    std::vector<unsigned long long> rectsLaidOut_;                      // transform versions
    std::vector<const GameObject*> layoutStack_;
    std::vector<ScrollRect*> scrollsTicking_;

    mutable std::vector<UiNode> nodes_;
    mutable std::vector<UiPart> parts_;
    mutable std::vector<std::pair<const Canvas*, std::uint32_t>> canvasNodes_;
    mutable unsigned long long nodesTree_ = ~0ull;
    mutable bool nodesDirty_ = true;
    std::vector<std::pair<const Graphic*, Color>> tints_;  // Draw's, sorted by graphic

    mutable std::vector<Canvas*> drawing_;
    mutable bool drawingDirty_ = true;
    mutable unsigned long long drawingTree_ = 0, drawingActivity_ = 0;

    Ref<GameObject> selected_;
    Ref<GameObject> pressed_;  // the element holding the current press
    Ref<GameObject> hovered_;  // the element under the pointer
    Ref<ScrollRect> dragCandidate_;
    Vec2 pressPoint_;
    Vec2 lastPointer_;
    bool hovering_ = false;
    bool pointerOverUi_ = false;
    struct Finger {
        long long id = 0;
        Ref<GameObject> pressed;  // the element its press went to
        Ref<GameObject> over;     // the element under it now
    };
    std::vector<Finger> fingers_;  // down, other than the pointer's
    UiFocus focus_{*this};
};

}  // namespace eng

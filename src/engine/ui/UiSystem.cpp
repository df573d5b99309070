/*
 * Lays out, hit-tests and draws the scene's root canvases, and turns pointer, finger, wheel and
 * typed input into presses, drags, clicks and text. Touch, drawing and navigation walk one
 * flattened copy of the canvas trees, rebuilt when the tree version or the canvas list changes,
 * passing alpha, blocking and clipping down. DispatchPointer lays out first, takes the pointer
 * through PressOn, Drag and ReleaseOn, then the other fingers, and sets the selectables' states
 * last. Draw visits in the same order as Raycast, so what is painted last is what a touch hits.
 * Components are held as raw pointers between their Add and Remove calls.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>

#include "engine/platform/Services.h"
#include "engine/render/Painter.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiDraw.h"

namespace eng {

namespace {

// How far a press moves, in canvas units, before a scroll view takes it over.
constexpr float kDragThreshold = 10;

// The first enabled component that is a T or derives from it. Disabled ones are passed over, so a
// later enabled one can still be found. Whether the object itself is active is not looked at;
// callers that care ask separately.
template <class T>
T* Live(const GameObject& o) {
    for (auto& c : o.components())
        if (auto* t = dynamic_cast<T*>(c.get()); t && t->enabled())
            return t;
    return nullptr;
}

// Keeps the order of the rest, which matters for the selectables (the last tint on a graphic
// holds). An item that is not in the list changes nothing.
template <class T>
void Erase(std::vector<T*>& list, T* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

// An element that takes presses: it has a button, a text field or an event trigger.
bool TakesPresses(const GameObject& o) {
    return o.activeInHierarchy() && (Live<Selectable>(o) || Live<EventTrigger>(o));
}

// The element a touch on `o` belongs to: the first object up from it that takes presses.
GameObject* PressHandler(GameObject* o) {
    // Starts at `o` itself, so a touch on a button's label climbs to the button. Null gives null.
    for (; o; o = o->parent())
        if (TakesPresses(*o))
            return o;
    return nullptr;
}

// The nearest scroll view from `o` upwards. One that is disabled or has no content is passed over,
// so an outer view can take the drag instead.
ScrollRect* DragHandler(GameObject* o) {
    for (; o; o = o->parent())
        if (auto* s = Live<ScrollRect>(*o); s && o->activeInHierarchy() && s->content)
            return s;
    return nullptr;
}

// A graphic on `o` or below it whose touches come to `o`.
bool CatchesTouchesFor(const GameObject& o, bool isTarget) {
    // Below the target, an object that takes presses keeps the touches of its own subtree, since
    // PressHandler stops there. The target itself is exempt from that test, hence `isTarget`.
    if (!o.activeInHierarchy() || (!isTarget && TakesPresses(o)))
        return false;
    // Raycast skips everything under a group that does not block, so no graphic in there can
    // count.
    if (auto* group = Live<CanvasGroup>(o); group && !group->blocksRaycasts)
        return false;
    if (o.GetComponent<RectTransform>())
        for (auto& c : o.components())
            if (auto* g = dynamic_cast<const Graphic*>(c.get());
                g && g->enabled() && g->raycastTarget)
                return true;
    for (auto& child : o.children())
        if (CatchesTouchesFor(*child, false))
            return true;
    return false;
}

// Depth-first position in the scene, for tree order among canvases.
std::vector<size_t> TreePath(const GameObject& o, const Scene& scene) {
    // One child index per level from the root down: the second child of the first root gives {0,
    // 1}. Compared lexicographically, {0} comes before {0, 1}, and both before {1}, which is
    // depth-first order.
    std::vector<size_t> path;
    for (const GameObject* cur = &o; cur; cur = cur->parent()) {
        const auto& siblings = cur->parent() ? cur->parent()->children() : scene.roots();
        const auto it = std::find_if(siblings.begin(), siblings.end(),
                                     [cur](const auto& s) { return s.get() == cur; });
        path.push_back(static_cast<size_t>(it - siblings.begin()));
    }
    // The climb collected the indices from the object upwards; the comparison needs the root's
    // first.
    std::reverse(path.begin(), path.end());
    return path;
}

}  // namespace

// What the groups and scroll views above an object do to it.
struct UiSystem::Inherited {
    // The product of the alphas of the groups passed so far.
    float alpha = 1;
    bool blocks = true;
    // No value means unclipped, which is not the same as an empty clip; that case is
    // `clippedAway`.
    std::optional<Rect> clip;
    bool clippedAway = false;
};

UiSystem::UiSystem(Scene& scene) : scene_(scene) {}

// The layer leaves the RenderSystem with the last canvas, so teardown never reaches it here.
UiSystem::~UiSystem() = default;

// The first canvas brings this system in as a render layer, so the emptiness check has to come
// before the push.
void UiSystem::AddCanvas(Canvas& canvas) {
    if (canvases_.empty())
        scene_.System<RenderSystem>().AddLayer(*this);
    canvases_.push_back(&canvas);
    layoutDirty_ = drawingDirty_ = nodesDirty_ = true;
}

// Removal comes before the emptiness check, so the last canvas takes the layer with it. The
// RenderSystem is looked up without being required, as it may not be there.
void UiSystem::RemoveCanvas(Canvas& canvas) {
    Erase(canvases_, &canvas);
    layoutDirty_ = drawingDirty_ = nodesDirty_ = true;
    if (canvases_.empty())
        if (auto* render = scene_.FindSystem<RenderSystem>())
            render->RemoveLayer(*this);
}

void UiSystem::AddSelectable(Selectable& selectable) {
    selectables_.push_back(&selectable);
}
void UiSystem::RemoveSelectable(Selectable& selectable) {
    Erase(selectables_, &selectable);
}
void UiSystem::AddScrollRect(ScrollRect& scrollRect) {
    scrollRects_.push_back(&scrollRect);
}
void UiSystem::RemoveScrollRect(ScrollRect& scrollRect) {
    Erase(scrollRects_, &scrollRect);
}
void UiSystem::AddCanvasGroup(CanvasGroup& group) {
    groups_.push_back(&group);
}
void UiSystem::RemoveCanvasGroup(CanvasGroup& group) {
    Erase(groups_, &group);
}
// The flag forces a whole pass, which also rebuilds `rectsLaidOut_`. That list is matched to
// `rects_` by index, and after one add and one remove the sizes alone would look unchanged.
void UiSystem::AddRect(RectTransform& rect) {
    rects_.push_back(&rect);
    layoutDirty_ = true;
}
void UiSystem::RemoveRect(RectTransform& rect) {
    Erase(rects_, &rect);
    layoutDirty_ = true;
}

// True when an enabled, non-interactable group sits on the object or anywhere above it. One such
// group is enough; an interactable group further down does not lift the lock.
bool UiSystem::LockedByGroup(const GameObject& object) const {
    for (const CanvasGroup* group : groups_) {
        if (group->interactable || !group->enabled())
            continue;
        for (const GameObject* o = &object; o; o = o->parent())
            if (o == &group->gameObject())
                return true;
    }
    return false;
}

// Appends the object and its descendants in depth-first order, parents first. Inactive objects and
// disabled components go in too, because the walks test both each time; switching them needs no
// rebuild.
void UiSystem::AddNodes(GameObject& object) const {
    const auto index = static_cast<std::uint32_t>(nodes_.size());
    UiNode node;
    node.object = &object;
    node.rect = object.GetComponent<RectTransform>();
    node.partsBegin = static_cast<std::uint32_t>(parts_.size());
    for (auto& c : object.components()) {
        Component* component = c.get();
        // A component becomes at most one part, of the first kind that matches; the rest are left
        // out. The kind recorded here is what makes the later static_casts valid.
        if (dynamic_cast<CanvasGroup*>(component))
            parts_.push_back({component, UiPart::Kind::Group});
        else if (dynamic_cast<ScrollRect*>(component))
            parts_.push_back({component, UiPart::Kind::Scroll});
        else if (dynamic_cast<Graphic*>(component))
            parts_.push_back({component, UiPart::Kind::Graphic});
        else if (dynamic_cast<InputField*>(component))
            parts_.push_back({component, UiPart::Kind::Field});
    }
    node.partsEnd = static_cast<std::uint32_t>(parts_.size());
    nodes_.push_back(node);
    for (auto& child : object.children())
        AddNodes(*child);
    // Written through the index because the recursion grows `nodes_` and may move its elements.
    // `end` is one past the last descendant: a node at 3 with two leaf children at 4 and 5 gets 6.
    nodes_[index].end = static_cast<std::uint32_t>(nodes_.size());
}

std::uint32_t UiSystem::NodeOf(const Canvas& canvas) const {
    // The flattened tree is a cache refilled on demand, also from const callers. All root canvases
    // are rebuilt together, since their nodes and parts share two arrays and are addressed by
    // index.
    if (nodesDirty_ || nodesTree_ != scene_.treeVersion()) {
        nodesDirty_ = false;
        nodesTree_ = scene_.treeVersion();
        nodes_.clear();
        parts_.clear();
        canvasNodes_.clear();
        for (const Canvas* c : canvases_)
            if (c->isRoot()) {
                canvasNodes_.emplace_back(c, static_cast<std::uint32_t>(nodes_.size()));
                AddNodes(c->gameObject());
            }
    }
    for (const auto& [c, node] : canvasNodes_)
        if (c == &canvas)
            return node;
    return static_cast<std::uint32_t>(nodes_.size());  // not a root canvas: nothing to visit
}

// Takes the inherited state by value, so what a node adds reaches itself and its descendants but
// not its siblings.
UiSystem::Inherited UiSystem::Enter(const UiNode& node, Inherited in) const {
    for (std::uint32_t p = node.partsBegin; p < node.partsEnd; ++p) {
        const UiPart& part = parts_[p];
        if (!part.component->enabled())
            continue;
        if (part.kind == UiPart::Kind::Group) {
            const auto* group = static_cast<const CanvasGroup*>(part.component);
            // Nested groups multiply: 0.5 inside 0.8 gives 0.4.
            in.alpha *= group->alpha();
            in.blocks = in.blocks && group->blocksRaycasts;
        } else if (part.kind == UiPart::Kind::Scroll && node.rect) {
            const Rect view = node.rect->screenRect();
            const auto cut = in.clip ? Intersect(*in.clip, view) : std::optional<Rect>(view);
            // Once two nested views do not overlap, nothing below can show. The flag carries that
            // on, because `clip` then keeps its earlier value and would look usable.
            in.clippedAway = in.clippedAway || !cut;
            if (cut)
                in.clip = cut;
        }
    }
    return in;
}

// Visits parents before children and siblings in order. An inactive node, or a visitor returning
// false, cuts off the whole subtree.
template <class Visit>
void UiSystem::Walk(std::uint32_t index, Inherited in, Visit& visit) const {
    if (index >= nodes_.size())
        return;
    const UiNode& node = nodes_[index];
    if (!node.object->activeInHierarchy())
        return;
    in = Enter(node, in);
    if (!visit(node, in))
        return;
    // Jumps from sibling to sibling by `end`. With children at 1 (end 3) and 3 (end 6) under a
    // node 0 ending at 6, it walks 1, then 3, then stops.
    for (std::uint32_t child = index + 1; child < node.end; child = nodes_[child].end)
        Walk(child, in, visit);
}

// Active root canvases in tree order, whatever order they were registered in. The returned list is
// a member that the next rebuild overwrites.
const std::vector<Canvas*>& UiSystem::DrawingCanvases() const {
    if (!drawingDirty_ && drawingTree_ == scene_.treeVersion() &&
        drawingActivity_ == scene_.activityVersion())
        return drawing_;
    drawingDirty_ = false;
    drawingTree_ = scene_.treeVersion();
    drawingActivity_ = scene_.activityVersion();
    std::vector<std::pair<std::vector<size_t>, Canvas*>> roots;
    for (Canvas* c : canvases_)
        if (c->isActiveAndEnabled() && c->isRoot())
            roots.emplace_back(TreePath(c->gameObject(), scene_), c);
    std::sort(roots.begin(), roots.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    drawing_.clear();
    for (auto& [path, c] : roots)
        drawing_.push_back(c);
    return drawing_;
}

bool UiSystem::LayoutChanged() const {
    // The size comparisons must pass before the loop below, which reads `canvasesLaidOut_` with
    // indices of `canvases_`.
    if (layoutDirty_ || laidOutTree_ != scene_.treeVersion() ||
        laidOutArea_ != scene_.services().screen.UsableArea() ||
        canvasesLaidOut_.size() != canvases_.size() || rectsLaidOut_.size() != rects_.size())
        return true;
    for (size_t i = 0; i < canvases_.size(); ++i)
        if (canvasesLaidOut_[i] !=
            std::pair{canvases_[i]->size(), canvases_[i]->transform().version()})
            return true;
    return false;
}

// To be called after the layout, so that transform versions moved by the pass itself are not taken
// for outside changes at the next check.
void UiSystem::RecordLayout() {
    layoutDirty_ = false;
    laidOutTree_ = scene_.treeVersion();
    laidOutArea_ = scene_.services().screen.UsableArea();
    canvasesLaidOut_.clear();
    for (const Canvas* canvas : canvases_)
        canvasesLaidOut_.emplace_back(canvas->size(), canvas->transform().version());
    rectsLaidOut_.clear();
    for (const RectTransform* rect : rects_)
        rectsLaidOut_.push_back(rect->transform().version());
}

void UiSystem::Layout() {
    // Setters lay out what they change at once; a whole pass is needed only when something else
    // moved (the screen, the tree, a canvas).
    if (LayoutChanged()) {
        for (Canvas* canvas : canvases_) {
            // A nested canvas is reached through its root's tree, so it needs no pass of its own.
            if (!canvas->isRoot())
                continue;
            canvas->ApplyLayout();
            // Parents first; inactive parts too, so that they are in place when they show.
            layoutStack_.clear();
            for (auto& child : canvas->gameObject().children())
                layoutStack_.push_back(child.get());
            // A parent is laid out before its children are pushed, so each child finds its
            // parent's rect settled. The stack is a member, which lets its storage be reused
            // between passes.
            while (!layoutStack_.empty()) {
                const GameObject* o = layoutStack_.back();
                layoutStack_.pop_back();
                if (auto* rt = o->GetComponent<RectTransform>())
                    rt->ApplyLayout(false);
                for (auto& child : o->children())
                    layoutStack_.push_back(child.get());
            }
        }
        RecordLayout();
        return;
    }
    // An element whose transform was set directly goes back to its place alone: what lies below
    // it is laid out against its rect, which a transform does not change.
    for (size_t i = 0; i < rects_.size(); ++i) {
        const unsigned long long version = rects_[i]->transform().version();
        if (rectsLaidOut_[i] == version)
            continue;
        rects_[i]->ApplyLayout(false);
        // Read again after ApplyLayout, which may itself move the version; storing the earlier
        // value could make this element look changed at the next pass.
        rectsLaidOut_[i] = rects_[i]->transform().version();
    }
}

// The object drawn topmost at the point, or null. Later nodes are drawn over earlier ones, so the
// walk goes on after a hit and the last one stays. Positions must be laid out already.
GameObject* UiSystem::Raycast(Vec2 point) const {
    GameObject* hit = nullptr;
    auto visit = [&](const UiNode& node, const Inherited& in) {
        // Alpha plays no part here, so a fully transparent group still takes touches, unlike in
        // FocusCandidates.
        if (!in.blocks || in.clippedAway || (in.clip && !in.clip->Contains(point)))
            return false;
        // An object without a rect cannot be hit itself, but its children can. Likewise a child
        // reaching outside its parent's rect is still tested, as only scroll views clip.
        if (!node.rect)
            return true;
        for (std::uint32_t p = node.partsBegin; p < node.partsEnd; ++p) {
            const UiPart& part = parts_[p];
            if (part.kind != UiPart::Kind::Graphic)
                continue;
            const auto* g = static_cast<const Graphic*>(part.component);
            if (g->enabled() && g->raycastTarget && node.rect->screenRect().Contains(point)) {
                hit = node.object;
                break;
            }
        }
        return true;
    };
    for (Canvas* canvas : DrawingCanvases())
        Walk(NodeOf(*canvas), Inherited{}, visit);
    return hit;
}

InputField* UiSystem::focusedField() const {
    GameObject* o = selected_.get();
    if (!o)
        return nullptr;
    auto* field = Live<InputField>(*o);
    return field && field->isFocused() ? field : nullptr;
}

// Starts a press and moves the selection. Touching nothing, or something not interactable, clears
// the selection, which takes typing away from a text field. The result tells whether an event
// trigger fired, not whether an element was pressed.
bool UiSystem::PressOn(GameObject* touched, Ref<GameObject>& press) {
    GameObject* element = PressHandler(touched);
    Selectable* selectable = element ? Live<Selectable>(*element) : nullptr;
    selected_ = selectable && selectable->IsInteractable() ? element : nullptr;
    // Set before the trigger fires, and for a non-interactable element too, so its PointerUp still
    // follows.
    press = element;
    if (!element)
        return false;
    auto* trigger = Live<EventTrigger>(*element);
    return trigger && trigger->Fire(EventTriggerType::PointerDown);
}

// PointerUp goes to the pressed element wherever the release happens; the click needs the release
// to land on that same element.
bool UiSystem::ReleaseOn(GameObject* touched, Ref<GameObject>& press) {
    GameObject* element = press.get();
    // Emptied before any listener runs, so code called from one finds no press left to release a
    // second time.
    press = nullptr;
    if (!element)
        return false;
    bool fired = false;
    if (auto* trigger = Live<EventTrigger>(*element))
        fired = trigger->Fire(EventTriggerType::PointerUp);
    // An entry may have switched the element off.
    if (PressHandler(touched) != element || !element->activeInHierarchy())
        return fired;
    // Asked again at release, since the button may have been locked while it was held.
    if (auto* button = Live<Button>(*element); button && button->IsInteractable()) {
        button->onClick.Invoke();
        fired = true;
    }
    // The click may have switched the element off. Fire stands first in the `||`, so an earlier
    // success does not skip it.
    if (element->activeInHierarchy())
        if (auto* trigger = Live<EventTrigger>(*element))
            fired = trigger->Fire(EventTriggerType::PointerClick) || fired;
    return fired;
}

// Ends a press without a click, while a trigger that saw PointerDown still gets its PointerUp.
void UiSystem::CancelPress(Ref<GameObject>& press) {
    GameObject* element = press.get();
    press = nullptr;
    if (element)
        if (auto* trigger = Live<EventTrigger>(*element))
            trigger->Fire(EventTriggerType::PointerUp);
}

void UiSystem::Drag(const Input& input, float dt) {
    ScrollRect* scroll = dragCandidate_.get();
    if (!scroll)
        return;
    if (!scroll->dragging() && input.pointerHeld) {
        // Turns screen pixels into canvas units: at scale 2 a unit is 2 pixels, so 20 pixels of
        // travel count as 10 and reach the threshold. The lower bound avoids dividing by a zero
        // scale.
        const float unitsPerPixel = 1.0f / std::max(1e-4f, scroll->transform().lossyScale().y);
        const float moved = Vec2::Distance(input.pointerPosition, pressPoint_) * unitsPerPixel;
        if (moved >= kDragThreshold) {
            // The press has to go before the drag begins, else letting go over the same button
            // would also click it.
            CancelPress(pressed_);
            scroll->BeginDrag(input.pointerPosition);
        }
    }
    // Also runs in the frame of the release, so the view gets the last position before EndDrag.
    if (scroll->dragging())
        scroll->Drag(input.pointerPosition, dt);
}

void UiSystem::DispatchFingers(const Input& input) {
    const auto& touches = input.touches();
    // A finger gone without a release this system saw (lifted in a frame it did not dispatch)
    // lets go of its press without a click.
    for (size_t i = 0; i < fingers_.size();) {
        const long long id = fingers_[i].id;
        // A finger that has become the pointer's own counts as gone here too, since the
        // single-pointer path follows it.
        if (std::any_of(touches.begin(), touches.end(),
                        [id](const Input::Touch& t) { return t.id == id && !t.primary; })) {
            ++i;
            continue;
        }
        // Copied out and erased before its listener is called. The index stays put, as the next
        // finger has moved into this slot.
        Ref<GameObject> press = fingers_[i].pressed;
        fingers_.erase(fingers_.begin() + static_cast<std::ptrdiff_t>(i));
        CancelPress(press);
    }
    auto find = [this](long long id) {
        return std::find_if(fingers_.begin(), fingers_.end(),
                            [id](const Finger& f) { return f.id == id; });
    };
    // The pointer's finger went through the single-pointer path above.
    for (const Input::Touch& t : touches) {
        // A resting finger needs no raycast; its `over` keeps the last known element.
        if (t.primary || !(t.pressed || t.moved || t.released))
            continue;
        GameObject* touched = Raycast(t.position);
        if (t.pressed) {
            // A press for a finger still holding one (its release never came) replaces it.
            if (auto held = find(t.id); held != fingers_.end()) {
                Ref<GameObject> press = held->pressed;
                fingers_.erase(held);
                CancelPress(press);
            }
            Ref<GameObject> press;
            PressOn(touched, press);
            fingers_.push_back({t.id, press, PressHandler(touched)});
        }
        // Looked up afresh, because the erase and push_back above invalidate earlier iterators. A
        // finger whose press was not seen has no entry and is ignored.
        auto finger = find(t.id);
        if (finger == fingers_.end())
            continue;
        finger->over = PressHandler(touched);
        if (t.released) {
            Ref<GameObject> press = finger->pressed;
            fingers_.erase(finger);
            ReleaseOn(touched, press);
        }
    }
}

// Both tests are needed: a finger that slid off its button still holds the press but no longer
// shows it as pressed.
bool UiSystem::HeldByFinger(const GameObject* o) const {
    return std::any_of(fingers_.begin(), fingers_.end(),
                       [o](const Finger& f) { return f.pressed == o && f.over == o; });
}

bool UiSystem::UnderFinger(const GameObject* o) const {
    return std::any_of(fingers_.begin(), fingers_.end(),
                       [o](const Finger& f) { return f.over == o; });
}

void UiSystem::DispatchPointer(Input& input) {
    Layout();
    const float dt = scene_.services().time.deltaTime;
    const bool pointerEvent = input.pointerDown || input.pointerUp || input.pointerHeld ||
                              input.pointerPosition != lastPointer_;
    // A lifted finger leaves its last position behind but hovers over nothing; only a mouse moves
    // without being held.
    if (input.pointerUp && !input.pointerHeld)
        hovering_ = false;
    else if (input.pointerHeld || input.pointerPosition != lastPointer_)
        hovering_ = true;
    // Updated after both comparisons above, which need the previous frame's position.
    lastPointer_ = input.pointerPosition;
    // Without a press, a release, a move or a hovering pointer, nothing asks what is touched.
    GameObject* touched = nullptr;
    // The release frame still raycasts although hovering has just ended, because ReleaseOn must
    // know what lies under the pointer. When nothing is asked, `pointerOverUi_` keeps its last
    // value.
    if (pointerEvent || hovering_) {
        touched = Raycast(input.pointerPosition);
        pointerOverUi_ = touched != nullptr;
    }
    hovered_ = hovering_ ? PressHandler(touched) : nullptr;
    // The wheel turns the scroll view under the pointer, if any.
    if (input.wheel.x != 0 || input.wheel.y != 0)
        if (ScrollRect* scroll = DragHandler(Raycast(input.pointerPosition)))
            scroll->Wheel(input.wheel);

    // Press, drag, slider and release are handled in this order, so a tap that begins and ends in
    // one frame still clicks.
    if (input.pointerDown) {
        PressOn(touched, pressed_);
        dragCandidate_ = DragHandler(touched);
        pressPoint_ = input.pointerPosition;
    }
    if (input.pointerHeld || input.pointerUp)
        Drag(input, dt);
    // A slider follows the press that began on it until the release, wherever the pointer goes.
    if (Slider* slider = pressed_ ? Live<Slider>(*pressed_) : nullptr)
        slider->PointerAt(input.pointerPosition);
    if (input.pointerUp) {
        ReleaseOn(touched, pressed_);
        // Ended after ReleaseOn; a press taken over by the drag is already empty by then, so that
        // release clicks nothing.
        if (ScrollRect* scroll = dragCandidate_.get(); scroll && scroll->dragging())
            scroll->EndDrag();
        dragCandidate_ = nullptr;
    }
    DispatchFingers(input);

    // Comes after the presses, so text typed in the same frame goes to the field just touched.
    if (InputField* field = focusedField()) {
        if (input.KeyPressed("Backspace"))
            field->Backspace();
        if (!input.typedText().empty())
            field->AppendText(input.typedText());
        // The field's own Enter: the focus does not press anything with it too.
        bool submit = false;
        for (const char* key : kSubmitKeys)
            if (input.KeyPressed(key)) {
                submit = true;
                input.ConsumeKey(key);
            }
        if (submit) {
            const std::string text = field->text();  // listeners may change the field
            field->onSubmit.Invoke(text);
        }
    }

    // Listeners may add or remove scroll views.
    scrollsTicking_.assign(scrollRects_.begin(), scrollRects_.end());
    // Walks a copy, and looks each view up in the live list before touching it: a pointer removed
    // in the meantime is compared but not dereferenced.
    for (ScrollRect* s : scrollsTicking_)
        if (std::find(scrollRects_.begin(), scrollRects_.end(), s) != scrollRects_.end() &&
            s->isActiveAndEnabled())
            s->Tick(dt);
    UpdateStates();
}

// The first match wins: disabled, pressed, highlighted, normal. A button held while the pointer
// has slid off it falls back to normal, unless the focus or another finger is on it.
void UiSystem::UpdateStates() {
    for (Selectable* s : selectables_) {
        const GameObject* o = &s->gameObject();
        if (!s->IsInteractable())
            s->state_ = SelectionState::Disabled;
        else if ((pressed_ == o && hovered_ == o) || HeldByFinger(o))
            s->state_ = SelectionState::Pressed;
        else if (hovered_ == o || focus_.focused() == o || UnderFinger(o))
            s->state_ = SelectionState::Highlighted;
        else
            s->state_ = SelectionState::Normal;
    }
}

void UiSystem::Draw(Painter& painter) {
    // Things may have moved since the input dispatch. With nothing changed, this costs a
    // comparison of versions.
    Layout();
    tints_.clear();
    for (Selectable* s : selectables_)
        if (s->isActiveAndEnabled())
            if (const Graphic* g = s->target())
                tints_.emplace_back(g, s->StateColor());
    // Stable: where two selectables tint one graphic, the last one's colour holds.
    std::stable_sort(tints_.begin(), tints_.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // The search ends just past the last entry for `g`, so the one before it is the latest added.
    // With (A, red), (A, blue), (B, green), asking for A stops at B and yields blue. A graphic
    // without an entry gets white.
    auto tintOf = [&](const Graphic* g) {
        const auto after = std::upper_bound(
            tints_.begin(), tints_.end(), g,
            [](const Graphic* key, const auto& entry) { return key < entry.first; });
        return after != tints_.begin() && std::prev(after)->first == g ? std::prev(after)->second
                                                                       : Color::White();
    };
    const double time = scene_.services().time.time;
    std::optional<Rect> clipSet;
    painter.Unclip();

    auto visit = [&](const UiNode& node, const Inherited& in) {
        // Alphas multiply on the way down, so nothing under a zero can show again and the subtree
        // is skipped.
        if (in.alpha <= 0 || in.clippedAway)
            return false;
        if (!node.rect)
            return true;
        UiPaint paint;
        paint.rect = node.rect->screenRect();
        paint.clip = in.clip;
        paint.alpha = in.alpha;
        paint.pixelsPerUnit = std::fabs(node.object->transform().lossyScale().y);
        paint.time = time;
        // The painter's clip changes only where it differs from the last one set; neighbours in
        // the same view share it. `clipSet` starts empty to match the Unclip before the walk.
        if (clipSet != in.clip) {
            ClipPainter(painter, in.clip);
            clipSet = in.clip;
        }
        const InputField* field = nullptr;
        for (std::uint32_t p = node.partsBegin; p < node.partsEnd; ++p) {
            const UiPart& part = parts_[p];
            if (!part.component->enabled())
                continue;
            if (part.kind == UiPart::Kind::Graphic) {
                const auto* g = static_cast<const Graphic*>(part.component);
                paint.tint = tintOf(g);
                g->Paint(painter, paint);
            } else if (part.kind == UiPart::Kind::Field && !field) {
                field = static_cast<const InputField*>(part.component);
            }
        }
        // A field's text and caret go over its background.
        if (field) {
            paint.tint = Color::White();
            field->Paint(painter, paint);
        }
        return true;
    };
    for (Canvas* canvas : DrawingCanvases())
        Walk(NodeOf(*canvas), Inherited{}, visit);
    // Lifts the last element's clip, so that the focus highlight is not cut by it.
    painter.Unclip();
    focus_.Draw(painter);
}

// Looks at activity, groups and graphics, not at geometry: an element scrolled out of sight or
// lying under a panel still passes. Groups above are checked by the climb, graphics below by
// CatchesTouchesFor.
bool UiSystem::CanTouch(const GameObject& target) const {
    if (!target.activeInHierarchy())
        return false;
    bool onCanvas = false;
    for (const GameObject* o = &target; o; o = o->parent()) {
        if (auto* group = Live<CanvasGroup>(*o); group && !group->blocksRaycasts)
            return false;
        if (auto* canvas = Live<Canvas>(*o); canvas && canvas->isRoot())
            onCanvas = true;
    }
    return onCanvas && CatchesTouchesFor(target, true);
}

// A press and release on the target through the same steps as a touch. It uses the pointer's own
// `pressed_`, replacing a press in progress, and returns whether any listener or button responded.
bool UiSystem::Click(GameObject& target) {
    if (!CanTouch(target))
        return false;
    // Keeps a scroll view from an earlier touch from claiming this press.
    dragCandidate_ = nullptr;
    const bool pressed = PressOn(&target, pressed_);
    const bool released = ReleaseOn(&target, pressed_);
    return pressed || released;
}

bool UiSystem::Press(GameObject& target) {
    if (!CanTouch(target))
        return false;
    const bool fired = PressOn(&target, pressed_);
    // The press is dropped at once without PointerUp, so no release or click follows from it.
    pressed_ = nullptr;
    return fired;
}

bool UiSystem::Scroll(GameObject& target, Vec2 screenDelta) {
    if (!CanTouch(target))
        return false;
    for (GameObject* o = &target; o; o = o->parent())
        if (auto* scroll = Live<ScrollRect>(*o)) {
            scroll->ScrollBy(screenDelta);
            return true;
        }
    return false;
}

// Appends to the field's text rather than replacing it. The field is selected directly, without
// PointerDown reaching its triggers.
bool UiSystem::Type(GameObject& target, const std::string& text) {
    auto* field = Live<InputField>(target);
    if (!field || !CanTouch(target) || !field->IsInteractable())
        return false;
    selected_ = &target;
    return field->AppendText(text);
}

void UiSystem::DispatchNavigation(Input& input) {
    // Remembered to spare a second UpdateStates in frames where the focus stays put;
    // DispatchPointer has already run one.
    GameObject* before = focus_.focused();
    focus_.Dispatch(input, scene_.services().time.unscaledDeltaTime);
    // The focused element shows as hovered from this frame on.
    if (focus_.focused() != before)
        UpdateStates();
}

void UiSystem::FocusCandidates(std::vector<UiFocus::Candidate>& out) const {
    out.clear();
    auto visit = [&](const UiNode& node, const Inherited& in) {
        // Unlike Raycast, this does not test a point against the clip, so elements scrolled out of
        // sight stay candidates and the focus can scroll to them.
        if (!in.blocks || in.alpha <= 0 || in.clippedAway)
            return false;
        GameObject& o = *node.object;
        const auto* selectable = node.rect ? Live<Selectable>(o) : nullptr;
        if (selectable && selectable->navigable && selectable->IsInteractable() &&
            CatchesTouchesFor(o, true))
            out.push_back({&o, node.rect->screenRect(), in.clip ? DragHandler(&o) : nullptr});
        return true;
    };
    for (Canvas* canvas : DrawingCanvases())
        Walk(NodeOf(*canvas), Inherited{}, visit);

    // Covered ones (a panel over them) are out.
    std::erase_if(out, [this](const UiFocus::Candidate& c) {
        // The middle of the element: x 40 with width 100 probes at 90.
        Vec2 probe{c.rect.x + c.rect.w * 0.5f, c.rect.y + c.rect.h * 0.5f};
        const GameObject* reach = c.object;
        if (c.scroll) {
            const auto* view = c.scroll->gameObject().GetComponent<RectTransform>();
            if (!view)
                return true;
            const Rect v = view->screenRect();
            // Pulled to one unit inside the view, so an element out of sight is judged by whether
            // the view is covered near it. In a view from y 0 to 200, a middle at 350 probes at
            // 199.
            probe = {Clamp(probe.x, v.x + 1, v.x + v.w - 1),
                     Clamp(probe.y, v.y + 1, v.y + v.h - 1)};
            // At the pulled-in point some other item of the view may lie on top, so reaching the
            // view itself is enough.
            reach = &c.scroll->gameObject();
        }
        // Climbs from the hit, because the topmost graphic may be a child of the element, such as
        // a button's label.
        for (const GameObject* hit = Raycast(probe); hit; hit = hit->parent())
            if (hit == reach)
                return false;
        return true;
    });
}

}  // namespace eng

#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <unordered_map>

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

template <class T>
T* Live(const GameObject& o) {
    for (auto& c : o.components())
        if (auto* t = dynamic_cast<T*>(c.get()); t && t->enabled())
            return t;
    return nullptr;
}

template <class T>
void Erase(std::vector<T*>& list, T* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

// What the groups and scroll views above an object do to it.
struct Inherited {
    float alpha = 1;
    bool blocks = true;
    std::optional<Rect> clip;
    bool clippedAway = false;
};

Inherited Enter(const GameObject& o, Inherited in) {
    for (auto& c : o.components()) {
        if (!c->enabled())
            continue;
        if (auto* group = dynamic_cast<const CanvasGroup*>(c.get())) {
            in.alpha *= group->alpha();
            in.blocks = in.blocks && group->blocksRaycasts;
        } else if (dynamic_cast<const ScrollRect*>(c.get())) {
            if (auto* rt = o.GetComponent<RectTransform>()) {
                const Rect view = rt->screenRect();
                const auto cut = in.clip ? Intersect(*in.clip, view) : std::optional<Rect>(view);
                in.clippedAway = in.clippedAway || !cut;
                if (cut)
                    in.clip = cut;
            }
        }
    }
    return in;
}

// Visits the active subtree in draw order; `visit` returns whether to go below the object.
template <class Visit>
void Walk(GameObject& o, Inherited in, Visit& visit) {
    if (!o.activeInHierarchy())
        return;
    in = Enter(o, in);
    if (!visit(o, in))
        return;
    for (auto& child : o.children())
        Walk(*child, in, visit);
}

// An element that takes presses: it has a button, a text field or an event trigger.
bool TakesPresses(const GameObject& o) {
    return o.activeInHierarchy() && (Live<Selectable>(o) || Live<EventTrigger>(o));
}

// The element a touch on `o` belongs to: the first object up from it that takes presses.
GameObject* PressHandler(GameObject* o) {
    for (; o; o = o->parent())
        if (TakesPresses(*o))
            return o;
    return nullptr;
}

ScrollRect* DragHandler(GameObject* o) {
    for (; o; o = o->parent())
        if (auto* s = Live<ScrollRect>(*o); s && o->activeInHierarchy() && s->content)
            return s;
    return nullptr;
}

// A graphic on `o` or below it whose touches come to `o`.
bool CatchesTouchesFor(const GameObject& o, bool isTarget) {
    if (!o.activeInHierarchy() || (!isTarget && TakesPresses(o)))
        return false;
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
    std::vector<size_t> path;
    for (const GameObject* cur = &o; cur; cur = cur->parent()) {
        const auto& siblings = cur->parent() ? cur->parent()->children() : scene.roots();
        const auto it = std::find_if(siblings.begin(), siblings.end(),
                                     [cur](const auto& s) { return s.get() == cur; });
        path.push_back(static_cast<size_t>(it - siblings.begin()));
    }
    std::reverse(path.begin(), path.end());
    return path;
}

}  // namespace

UiSystem::UiSystem(Scene& scene) : scene_(scene) {}

// The layer leaves the RenderSystem with the last canvas, so teardown never reaches it here.
UiSystem::~UiSystem() = default;

void UiSystem::AddCanvas(Canvas& canvas) {
    if (canvases_.empty())
        scene_.System<RenderSystem>().AddLayer(*this);
    canvases_.push_back(&canvas);
    layoutDirty_ = drawingDirty_ = true;
}

void UiSystem::RemoveCanvas(Canvas& canvas) {
    Erase(canvases_, &canvas);
    layoutDirty_ = drawingDirty_ = true;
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
void UiSystem::AddRect(RectTransform& rect) {
    rects_.push_back(&rect);
    layoutDirty_ = true;
}
void UiSystem::RemoveRect(RectTransform& rect) {
    Erase(rects_, &rect);
    layoutDirty_ = true;
}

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
    if (layoutDirty_ || laidOutTree_ != scene_.treeVersion() ||
        laidOutArea_ != scene_.services().screen.UsableArea() ||
        canvasesLaidOut_.size() != canvases_.size() || rectsLaidOut_.size() != rects_.size())
        return true;
    for (size_t i = 0; i < canvases_.size(); ++i)
        if (canvasesLaidOut_[i] !=
            std::pair{canvases_[i]->size(), canvases_[i]->transform().version()})
            return true;
    for (size_t i = 0; i < rects_.size(); ++i)
        if (rectsLaidOut_[i] != rects_[i]->transform().version())
            return true;
    return false;
}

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
    // moved (the screen, the tree, an element's transform set directly).
    if (!LayoutChanged())
        return;
    for (Canvas* canvas : canvases_) {
        if (!canvas->isRoot())
            continue;
        canvas->ApplyLayout();
        // Parents first; inactive parts too, so that they are in place when they show.
        layoutStack_.clear();
        for (auto& child : canvas->gameObject().children())
            layoutStack_.push_back(child.get());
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
}

GameObject* UiSystem::Raycast(Vec2 point) const {
    GameObject* hit = nullptr;
    auto visit = [&](GameObject& o, const Inherited& in) {
        if (!in.blocks || in.clippedAway || (in.clip && !in.clip->Contains(point)))
            return false;
        const auto* rt = o.GetComponent<RectTransform>();
        if (!rt)
            return true;
        for (auto& c : o.components())
            if (auto* g = dynamic_cast<const Graphic*>(c.get());
                g && g->enabled() && g->raycastTarget && rt->screenRect().Contains(point)) {
                hit = &o;
                break;
            }
        return true;
    };
    for (Canvas* canvas : DrawingCanvases())
        Walk(canvas->gameObject(), Inherited{}, visit);
    return hit;
}

InputField* UiSystem::focusedField() const {
    GameObject* o = selected_.get();
    if (!o)
        return nullptr;
    auto* field = Live<InputField>(*o);
    return field && field->isFocused() ? field : nullptr;
}

bool UiSystem::PressOn(GameObject* touched) {
    GameObject* element = PressHandler(touched);
    Selectable* selectable = element ? Live<Selectable>(*element) : nullptr;
    selected_ = selectable && selectable->IsInteractable() ? element : nullptr;
    pressed_ = element;
    if (!element)
        return false;
    auto* trigger = Live<EventTrigger>(*element);
    return trigger && trigger->Fire(EventTriggerType::PointerDown);
}

bool UiSystem::ReleaseOn(GameObject* touched) {
    GameObject* element = pressed_.get();
    pressed_ = nullptr;
    if (!element)
        return false;
    bool fired = false;
    if (auto* trigger = Live<EventTrigger>(*element))
        fired = trigger->Fire(EventTriggerType::PointerUp);
    // An entry may have switched the element off.
    if (PressHandler(touched) != element || !element->activeInHierarchy())
        return fired;
    if (auto* button = Live<Button>(*element); button && button->IsInteractable()) {
        button->onClick.Invoke();
        fired = true;
    }
    if (element->activeInHierarchy())
        if (auto* trigger = Live<EventTrigger>(*element))
            fired = trigger->Fire(EventTriggerType::PointerClick) || fired;
    return fired;
}

void UiSystem::CancelPress() {
    GameObject* element = pressed_.get();
    pressed_ = nullptr;
    if (element)
        if (auto* trigger = Live<EventTrigger>(*element))
            trigger->Fire(EventTriggerType::PointerUp);
}

void UiSystem::Drag(const Input& input, float dt) {
    ScrollRect* scroll = dragCandidate_.get();
    if (!scroll)
        return;
    if (!scroll->dragging() && input.pointerHeld) {
        const float unitsPerPixel = 1.0f / std::max(1e-4f, scroll->transform().lossyScale().y);
        const float moved = Vec2::Distance(input.pointerPosition, pressPoint_) * unitsPerPixel;
        if (moved >= kDragThreshold) {
            CancelPress();
            scroll->BeginDrag(input.pointerPosition);
        }
    }
    if (scroll->dragging())
        scroll->Drag(input.pointerPosition, dt);
}

void UiSystem::DispatchPointer(const Input& input) {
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
    lastPointer_ = input.pointerPosition;
    // Without a press, a release, a move or a hovering pointer, nothing asks what is touched.
    GameObject* touched = nullptr;
    if (pointerEvent || hovering_) {
        touched = Raycast(input.pointerPosition);
        pointerOverUi_ = touched != nullptr;
    }
    hovered_ = hovering_ ? PressHandler(touched) : nullptr;

    if (input.pointerDown) {
        PressOn(touched);
        dragCandidate_ = DragHandler(touched);
        pressPoint_ = input.pointerPosition;
    }
    if (input.pointerHeld || input.pointerUp)
        Drag(input, dt);
    // A slider follows the press that began on it until the release, wherever the pointer goes.
    if (Slider* slider = pressed_ ? Live<Slider>(*pressed_) : nullptr)
        slider->PointerAt(input.pointerPosition);
    if (input.pointerUp) {
        ReleaseOn(touched);
        if (ScrollRect* scroll = dragCandidate_.get(); scroll && scroll->dragging())
            scroll->EndDrag();
        dragCandidate_ = nullptr;
    }

    if (InputField* field = focusedField()) {
        if (input.KeyPressed("Backspace"))
            field->Backspace();
        if (!input.typedText().empty())
            field->AppendText(input.typedText());
    }

    // Listeners may add or remove scroll views.
    scrollsTicking_.assign(scrollRects_.begin(), scrollRects_.end());
    for (ScrollRect* s : scrollsTicking_)
        if (std::find(scrollRects_.begin(), scrollRects_.end(), s) != scrollRects_.end() &&
            s->isActiveAndEnabled())
            s->Tick(dt);
    UpdateStates();
}

void UiSystem::UpdateStates() {
    for (Selectable* s : selectables_) {
        const GameObject* o = &s->gameObject();
        if (!s->IsInteractable())
            s->state_ = SelectionState::Disabled;
        else if (pressed_ == o && hovered_ == o)
            s->state_ = SelectionState::Pressed;
        else if (hovered_ == o)
            s->state_ = SelectionState::Highlighted;
        else
            s->state_ = SelectionState::Normal;
    }
}

void UiSystem::Draw(Painter& painter) {
    Layout();
    std::unordered_map<const Graphic*, Color> tints;
    for (Selectable* s : selectables_)
        if (s->isActiveAndEnabled())
            if (const Graphic* g = s->target())
                tints[g] = s->StateColor();
    const double time = scene_.services().time.time;
    std::optional<Rect> clipSet;
    painter.Unclip();

    auto visit = [&](GameObject& o, const Inherited& in) {
        if (in.alpha <= 0 || in.clippedAway)
            return false;
        const auto* rt = o.GetComponent<RectTransform>();
        if (!rt)
            return true;
        UiPaint paint;
        paint.rect = rt->screenRect();
        paint.clip = in.clip;
        paint.alpha = in.alpha;
        paint.pixelsPerUnit = std::fabs(o.transform().lossyScale().y);
        paint.time = time;
        if (clipSet != in.clip) {
            ClipPainter(painter, in.clip);
            clipSet = in.clip;
        }
        for (auto& c : o.components())
            if (auto* g = dynamic_cast<const Graphic*>(c.get()); g && g->enabled()) {
                const auto tint = tints.find(g);
                paint.tint = tint == tints.end() ? Color::White() : tint->second;
                g->Paint(painter, paint);
            }
        // A field's text and caret go over its background.
        if (auto* field = Live<InputField>(o)) {
            paint.tint = Color::White();
            field->Paint(painter, paint);
        }
        return true;
    };
    for (Canvas* canvas : DrawingCanvases())
        Walk(canvas->gameObject(), Inherited{}, visit);
    painter.Unclip();
}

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

bool UiSystem::Click(GameObject& target) {
    if (!CanTouch(target))
        return false;
    dragCandidate_ = nullptr;
    const bool pressed = PressOn(&target);
    const bool released = ReleaseOn(&target);
    return pressed || released;
}

bool UiSystem::Press(GameObject& target) {
    if (!CanTouch(target))
        return false;
    const bool fired = PressOn(&target);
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

bool UiSystem::Type(GameObject& target, const std::string& text) {
    auto* field = Live<InputField>(target);
    if (!field || !CanTouch(target) || !field->IsInteractable())
        return false;
    selected_ = &target;
    return field->AppendText(text);
}

}  // namespace eng

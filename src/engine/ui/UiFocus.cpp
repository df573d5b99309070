#include "engine/ui/UiFocus.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/platform/Input.h"
#include "engine/render/Painter.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiSystem.h"

namespace eng {

namespace {

constexpr size_t kRemembered = 16;  // elements the focus left that it may return to

struct DirectionInputs {
    NavDirection direction;
    PadButton pad;
    const char* key;
};
constexpr DirectionInputs kDirections[] = {
    {NavDirection::Up, PadButton::DpadUp, "Up"},
    {NavDirection::Down, PadButton::DpadDown, "Down"},
    {NavDirection::Left, PadButton::DpadLeft, "Left"},
    {NavDirection::Right, PadButton::DpadRight, "Right"},
};
constexpr float kSliderSteps = 20;  // left or right on a focused slider moves it by this share

// Left and right on a focused slider change its value rather than the focus.
bool Slide(GameObject& focused, NavDirection direction) {
    if (direction != NavDirection::Left && direction != NavDirection::Right)
        return false;
    auto* slider = focused.GetComponent<Slider>();
    if (!slider || !slider->enabled())
        return false;
    float step = (slider->maxValue - slider->minValue) / kSliderSteps;
    if (slider->wholeNumbers)
        step = std::max(1.0f, std::round(step));
    slider->SetValue(slider->value() + (direction == NavDirection::Right ? step : -step));
    return true;
}

std::optional<NavDirection> StickDirection(Vec2 stick) {
    if (std::max(std::fabs(stick.x), std::fabs(stick.y)) < UiFocus::kDeadZone)
        return std::nullopt;
    if (std::fabs(stick.x) > std::fabs(stick.y))
        return stick.x > 0 ? NavDirection::Right : NavDirection::Left;
    return stick.y > 0 ? NavDirection::Up : NavDirection::Down;
}

// `frame` over `r` with its corners (`border` texture pixels, `screenBorder` on screen) whole
// and its edges and middle stretched.
void DrawNineSlice(Painter& painter, const Sprite& frame, Rect r, float border, float screenBorder,
                   Color tint) {
    const Rect& t = frame.region;
    const float b = std::min({border, t.w * 0.5f, t.h * 0.5f});
    const float s = std::min({screenBorder, r.w * 0.5f, r.h * 0.5f});
    // Texture columns left to right and rows top to bottom; screen columns left to right and
    // rows bottom to top, so the texture's last row is the screen's first.
    const float tx[4] = {t.x, t.x + b, t.x + t.w - b, t.x + t.w};
    const float ty[4] = {t.y + t.h, t.y + t.h - b, t.y + b, t.y};
    // Whole pixels, so that the pieces meet without a seam.
    const float sx[4] = {std::round(r.x), std::round(r.x + s), std::round(r.x + r.w - s),
                         std::round(r.x + r.w)};
    const float sy[4] = {std::round(r.y), std::round(r.y + s), std::round(r.y + r.h - s),
                         std::round(r.y + r.h)};
    Sprite piece = frame;
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            if (row == 1 && col == 1)
                continue;  // the middle is clear: the element shows through
            piece.region = {tx[col], ty[row + 1], tx[col + 1] - tx[col], ty[row] - ty[row + 1]};
            const Rect to{sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]};
            if (to.w > 0 && to.h > 0 && piece.region.w > 0 && piece.region.h > 0)
                painter.DrawSpriteRect(piece, to, tint);
        }
}

}  // namespace

GameObject* UiFocus::focused() const {
    GameObject* o = focused_.get();
    return shown_ && valid_ && o && o->activeInHierarchy() ? o : nullptr;
}

const UiFocus::Candidate* UiFocus::Find(const GameObject* object) const {
    if (!object)
        return nullptr;
    const auto it = std::find_if(candidates_.begin(), candidates_.end(),
                                 [object](const Candidate& c) { return c.object == object; });
    return it == candidates_.end() ? nullptr : &*it;
}

void UiFocus::Refresh(bool force) {
    const Scene& scene = ui_.scene();
    const bool changed =
        scene.treeVersion() != checkedTree_ || scene.activityVersion() != checkedActivity_;
    if (!force && !changed && ++sinceCheck_ < kRecheckFrames)
        return;
    sinceCheck_ = 0;
    checkedTree_ = scene.treeVersion();
    checkedActivity_ = scene.activityVersion();
    ui_.FocusCandidates(candidates_);

    const Candidate* current = Find(focused_.get());
    if (!current) {
        // Back to where the focus was before it came to what is gone, when that is back in reach.
        if (GameObject* gone = focused_.get())
            left_.push_back(gone);
        for (auto it = left_.rbegin(); !current && it != left_.rend(); ++it)
            current = Find(it->get());
        if (!current)
            current = Find(ui_.currentSelectedGameObject());
        if (!current && !candidates_.empty())
            current = &candidates_.front();
        focused_ = current ? current->object : nullptr;
    }
    std::erase_if(left_, [this](const Ref<GameObject>& o) { return !o || o == focused_; });
    if (left_.size() > kRemembered)
        left_.erase(left_.begin(), left_.end() - static_cast<long>(kRemembered));
    valid_ = current != nullptr;
}

void UiFocus::MoveTo(const Candidate& to) {
    if (GameObject* from = focused_.get())
        left_.push_back(from);
    focused_ = to.object;
    if (!to.scroll)
        return;
    const auto* viewRect = to.scroll->gameObject().GetComponent<RectTransform>();
    if (!viewRect)
        return;
    // The element to the middle of the view (as far as the content goes): its neighbours show
    // on both sides.
    const Rect view = viewRect->screenRect();
    const Rect& r = to.rect;
    const Vec2 delta{view.x + view.w * 0.5f - (r.x + r.w * 0.5f),
                     view.y + view.h * 0.5f - (r.y + r.h * 0.5f)};
    if (std::fabs(delta.x) > 0.5f || std::fabs(delta.y) > 0.5f) {
        to.scroll->StopMovement();
        to.scroll->ScrollBy(delta);
        sinceCheck_ = kRecheckFrames;  // the rects moved
    }
}

namespace {
// Whether the scroll view can still show more that way.
bool CanScroll(const ScrollRect& scroll, NavDirection direction) {
    constexpr float kEnd = 0.999f;
    const Vec2 at = scroll.normalizedPosition();
    switch (direction) {
        case NavDirection::Right:
            return scroll.horizontal && at.x < kEnd;
        case NavDirection::Left:
            return scroll.horizontal && at.x > 1 - kEnd;
        case NavDirection::Up:
            return scroll.vertical && at.y < kEnd;
        case NavDirection::Down:
            return scroll.vertical && at.y > 1 - kEnd;
    }
    return false;
}
}  // namespace

bool UiFocus::Move(NavDirection direction) {
    const Candidate* from = Find(focused_.get());
    if (!from)
        return false;
    rects_.clear();
    for (const Candidate& c : candidates_)
        rects_.push_back(c.rect);
    const auto next = NearestInDirection(from->rect, rects_, direction);
    // A scroll view shows what lies further that way before the focus leaves it: what it still
    // holds out of sight may be hidden until it scrolls in.
    ScrollRect* scroll = from->scroll;
    if (scroll && (!next || candidates_[*next].scroll != scroll) && CanScroll(*scroll, direction)) {
        const auto* viewRect = scroll->gameObject().GetComponent<RectTransform>();
        const Rect view = viewRect ? viewRect->screenRect() : from->rect;
        const float step = direction == NavDirection::Left || direction == NavDirection::Right
                               ? std::max(from->rect.w, view.w / 3)
                               : std::max(from->rect.h, view.h / 3);
        const Vec2 delta = direction == NavDirection::Right  ? Vec2{-step, 0}
                           : direction == NavDirection::Left ? Vec2{step, 0}
                           : direction == NavDirection::Up   ? Vec2{0, -step}
                                                             : Vec2{0, step};
        scroll->StopMovement();
        scroll->ScrollBy(delta);
        // Go on once what scrolled in shows.
        pending_ = direction;
        pendingFrames_ = kPendingFrames;
        sinceCheck_ = kRecheckFrames;
        return true;
    }
    if (!next)
        return false;
    MoveTo(candidates_[*next]);
    return true;
}

// After a scroll for a direction: moves on within the scroll view once something shows that way.
void UiFocus::FollowScroll() {
    if (!pending_)
        return;
    const Candidate* from = Find(focused_.get());
    if (!from || --pendingFrames_ <= 0) {
        pending_.reset();
        return;
    }
    rects_.clear();
    std::vector<const Candidate*> inView;
    for (const Candidate& c : candidates_)
        if (c.scroll == from->scroll) {
            rects_.push_back(c.rect);
            inView.push_back(&c);
        }
    if (const auto next = NearestInDirection(from->rect, rects_, *pending_)) {
        pending_.reset();
        MoveTo(*inView[*next]);
    }
}

std::optional<NavDirection> UiFocus::Steer(const Input& input, float dt) {
    for (const DirectionInputs& d : kDirections)
        if (input.PadPressed(d.pad) || input.KeyPressed(d.key)) {
            held_ = d.direction;
            repeatIn_ = kRepeatDelay;
            return d.direction;
        }
    std::optional<NavDirection> holding;
    for (const DirectionInputs& d : kDirections)
        if (!holding && (input.PadHeld(d.pad) || input.KeyHeld(d.key)))
            holding = d.direction;
    if (!holding)
        holding = StickDirection(input.padStick);
    if (!holding) {
        held_.reset();
        return std::nullopt;
    }
    if (holding != held_) {
        held_ = holding;
        repeatIn_ = kRepeatDelay;
        return holding;
    }
    repeatIn_ -= dt;
    if (repeatIn_ > 0)
        return std::nullopt;
    repeatIn_ += kRepeatInterval;
    return holding;
}

void UiFocus::Dispatch(Input& input, float dt) {
    clock_ += dt;
    if (input.pointerDown || input.pointerPosition != lastPointer_)
        shown_ = false;
    lastPointer_ = input.pointerPosition;
    if (keysTaken) {
        held_.reset();
        pending_.reset();
        return;
    }

    const std::optional<NavDirection> direction = Steer(input, dt);
    const bool padSubmit = input.PadPressed(PadButton::A);
    bool keySubmit = false;
    for (const char* key : kSubmitKeys)
        keySubmit = keySubmit || input.KeyPressed(key);
    const bool submit = padSubmit || keySubmit;
    if (!shown_ && !direction && !submit)
        return;
    Refresh(direction || submit || pending_);
    // With nothing to focus (a run), the press is left to the game.
    if (!valid_)
        return;
    if (submit) {
        if (padSubmit)
            input.ConsumePad(PadButton::A);
        for (const char* key : kSubmitKeys)
            input.ConsumeKey(key);
    }
    if (!shown_) {
        // The first use only shows where the focus is.
        shown_ = true;
        return;
    }
    if (direction) {
        pending_.reset();
        if (!(focused_ && Slide(*focused_, *direction)))
            Move(*direction);
    } else {
        FollowScroll();
    }
    if (submit)
        if (GameObject* target = focused_.get())
            ui_.Click(*target);
}

void UiFocus::Draw(Painter& painter) const {
    GameObject* o = focused();
    if (!o || !highlight.frame.valid())
        return;
    const auto* rt = o->GetComponent<RectTransform>();
    if (!rt)
        return;
    const float ppu = std::fabs(o->transform().lossyScale().y);
    const float grow = highlight.margin * ppu;
    Rect r = rt->screenRect();
    r = {r.x - grow, r.y - grow, r.w + 2 * grow, r.h + 2 * grow};
    // A slow pulse, on real time: the pause screen has it too.
    const float pulse =
        0.8f + 0.2f * static_cast<float>(std::sin(clock_ * 2 * std::numbers::pi * 0.9));
    DrawNineSlice(painter, highlight.frame, r, highlight.border, highlight.border * ppu,
                  Color{1, 1, 1, pulse});
}

}  // namespace eng

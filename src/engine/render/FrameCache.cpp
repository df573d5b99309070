#include "engine/render/FrameCache.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <utility>

#include "engine/render/Painter.h"

namespace eng {

struct FrameCache::Item {
    size_t index;              // in the list's calls
    std::optional<Rect> clip;  // in force at the call
    SDL_Rect reach{};          // the pixels it can change, once worked out
    bool reachKnown = false;
};

namespace {

using Item = FrameCache::Item;

// Past this share of the frame, drawing in full costs less than drawing so many places.
constexpr double kFullShare = 0.5;
// The most pairs of calls the two lists' differing middles are matched over.
constexpr size_t kMaxMatchCells = size_t{1} << 16;
// More places than this cost more in clipped draws than the frame in full.
constexpr size_t kMaxPlaces = 64;
// Two places join when the rect around both has at most this many pixels besides theirs: a
// place costs each call reaching it a clipped draw of its own.
constexpr long long kJoinSlack = 32 * 32;

// Only a list that starts from a cleared target draws the same whatever the target held before.
bool StartsCleared(const DrawList& list) {
    return !list.calls.empty() && std::holds_alternative<draw::Clear>(list.calls.front());
}

void RestoreClip(Painter& painter, const DrawList& list, size_t count) {
    if (auto clip = ClipAfter(list, count))
        painter.ClipTo(*clip);
    else
        painter.Unclip();
}

std::vector<Item> ItemsOf(const DrawList& list) {
    std::vector<Item> items;
    std::optional<Rect> clip;
    for (size_t i = 0; i < list.calls.size(); ++i) {
        const DrawCommand& call = list.calls[i];
        if (const auto* c = std::get_if<draw::Clip>(&call))
            clip = c->rect;
        else if (std::holds_alternative<draw::Unclip>(call))
            clip.reset();
        else
            items.push_back({i, clip});
    }
    return items;
}

bool Empty(const SDL_Rect& r) {
    return r.w <= 0 || r.h <= 0;
}

long long Area(const SDL_Rect& r) {
    return Empty(r) ? 0 : static_cast<long long>(r.w) * r.h;
}

SDL_Rect Intersection(const SDL_Rect& a, const SDL_Rect& b) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

// The painter's screen (bottom-left origin) onto the target's pixels (top-left origin).
struct Mapping {
    float sx, sy, screenH;

    // The pixels a logical box touches, widened to whole pixels and by `pad` more on each side
    // (drawing rounds, and anti-aliased edges spill a little).
    SDL_Rect Box(float left, float bottom, float right, float top, int pad) const {
        auto pixel = [](float v) {
            return std::isfinite(v) ? static_cast<int>(std::clamp(v, -1e6f, 1e6f)) : 0;
        };
        const int x0 = pixel(std::floor(left * sx)) - pad;
        const int y0 = pixel(std::floor((screenH - top) * sy)) - pad;
        const int x1 = pixel(std::ceil(right * sx)) + pad;
        const int y1 = pixel(std::ceil((screenH - bottom) * sy)) + pad;
        return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    }
};

// Every pixel a call can change, before its clip.
SDL_Rect ReachOf(const DrawCommand& call, Painter& painter, const Mapping& m, int width,
                 int height) {
    struct Visit {
        Painter& painter;
        const Mapping& m;
        int width, height;

        SDL_Rect operator()(const draw::Clear&) const { return {0, 0, width, height}; }
        SDL_Rect operator()(const draw::Fill& c) const {
            return m.Box(c.rect.x, c.rect.y, c.rect.x + c.rect.w, c.rect.y + c.rect.h, 1);
        }
        SDL_Rect operator()(const draw::Picture& c) const {
            const Vec2 half{std::fabs(c.size.x) * 0.5f, std::fabs(c.size.y) * 0.5f};
            if (std::fmod(c.degrees, 360.0f) == 0)
                return m.Box(c.center.x - half.x, c.center.y - half.y, c.center.x + half.x,
                             c.center.y + half.y, 1);
            // Turned: the box around the turned corners, whatever the angle.
            const float cs = std::fabs(std::cos(c.degrees * kDeg2Rad));
            const float sn = std::fabs(std::sin(c.degrees * kDeg2Rad));
            const Vec2 extent{half.x * cs + half.y * sn, half.x * sn + half.y * cs};
            return m.Box(c.center.x - extent.x, c.center.y - extent.y, c.center.x + extent.x,
                         c.center.y + extent.y, 2);
        }
        SDL_Rect operator()(const draw::Strip& c) const {
            if (c.points.empty())
                return {};
            Vec2 lo = c.points.front().position, hi = lo;
            float widest = 0;
            for (const StripPoint& p : c.points) {
                lo = {std::min(lo.x, p.position.x), std::min(lo.y, p.position.y)};
                hi = {std::max(hi.x, p.position.x), std::max(hi.y, p.position.y)};
                widest = std::max(widest, std::fabs(p.width));
            }
            // A mitred joint reaches out at most a whole width from its point.
            return m.Box(lo.x - widest, lo.y - widest, hi.x + widest, hi.y + widest, 2);
        }
        SDL_Rect operator()(const draw::Text& c) const {
            const Vec2 size = painter.MeasureText(c.text, c.style, c.box.w);
            float left = c.box.x;
            if (c.style.align == TextAlign::Center)
                left += (c.box.w - size.x) * 0.5f;
            else if (c.style.align == TextAlign::Right)
                left += c.box.w - size.x;
            const float middle = c.box.y + c.box.h * 0.5f;
            // Room for the outline and for glyphs that stand out of their line.
            const float pad = c.style.size * 0.25f;
            return m.Box(std::min(left, c.box.x) - pad, middle - size.y * 0.5f - pad,
                         std::max(left + size.x, c.box.x + c.box.w) + pad,
                         middle + size.y * 0.5f + pad, 2);
        }
        SDL_Rect operator()(const draw::Clip&) const { return {}; }
        SDL_Rect operator()(const draw::Unclip&) const { return {}; }
    };
    return std::visit(Visit{painter, m, width, height}, call);
}

// Joins a place to those it lies on or near.
void AddPlace(std::vector<SDL_Rect>& places, SDL_Rect place) {
    for (size_t i = 0; i < places.size();) {
        const SDL_Rect both = Union(places[i], place);
        if (Area(both) <= Area(places[i]) + Area(place) + kJoinSlack) {
            place = both;
            places.erase(places.begin() + static_cast<long>(i));
            i = 0;
        } else {
            ++i;
        }
    }
    places.push_back(place);
}

// The pairs (earlier, later) of equal calls of two lists, in order, as many as there can be;
// nullopt where their differing middles are too long to match.
std::optional<std::vector<std::pair<size_t, size_t>>> Match(const DrawList& a,
                                                            const std::vector<Item>& as,
                                                            const DrawList& b,
                                                            const std::vector<Item>& bs) {
    auto same = [&](size_t i, size_t j) {
        return as[i].clip == bs[j].clip && a.calls[as[i].index] == b.calls[bs[j].index];
    };
    std::vector<std::pair<size_t, size_t>> pairs;
    size_t start = 0;
    while (start < as.size() && start < bs.size() && same(start, start)) {
        pairs.emplace_back(start, start);
        ++start;
    }
    size_t endA = as.size(), endB = bs.size();
    while (endA > start && endB > start && same(endA - 1, endB - 1)) {
        --endA;
        --endB;
    }
    // The longest common run of the middles: common[i][j] holds it for a[i..] and b[j..].
    const size_t n = endA - start, k = endB - start;
    if ((n + 1) * (k + 1) > kMaxMatchCells)
        return std::nullopt;
    std::vector<std::uint16_t> common((n + 1) * (k + 1), 0);
    auto at = [&](size_t i, size_t j) -> std::uint16_t& { return common[i * (k + 1) + j]; };
    for (size_t i = n; i-- > 0;)
        for (size_t j = k; j-- > 0;)
            at(i, j) = same(start + i, start + j) ? static_cast<std::uint16_t>(at(i + 1, j + 1) + 1)
                                                  : std::max(at(i + 1, j), at(i, j + 1));
    for (size_t i = 0, j = 0; i < n && j < k;) {
        if (same(start + i, start + j)) {
            pairs.emplace_back(start + i, start + j);
            ++i;
            ++j;
        } else if (at(i + 1, j) >= at(i, j + 1)) {
            ++i;
        } else {
            ++j;
        }
    }
    for (size_t i = endA, j = endB; i < as.size(); ++i, ++j)
        pairs.emplace_back(i, j);
    return pairs;
}

}  // namespace

FrameCache::FrameCache() = default;
FrameCache::~FrameCache() = default;

void FrameCache::Draw(Painter& painter, DrawList frame, int width, int height) {
    SDL_Renderer* renderer = painter.renderer();
    SDL_Texture* target = SDL_GetRenderTarget(renderer);
    const Mapping mapping{static_cast<float>(width) / static_cast<float>(painter.width()),
                          static_cast<float>(height) / static_cast<float>(painter.height()),
                          static_cast<float>(painter.height())};
    const SDL_Rect whole{0, 0, width, height};
    auto reach = [&](Item& item, const DrawList& list) -> const SDL_Rect& {
        if (!item.reachKnown) {
            SDL_Rect r = Intersection(
                ReachOf(list.calls[item.index], painter, mapping, width, height), whole);
            if (item.clip)
                r = Intersection(r, painter.ClipPixels(*item.clip));
            item.reach = r;
            item.reachKnown = true;
        }
        return item.reach;
    };

    // The places where this frame differs from the one the target shows.
    std::vector<Item> items = ItemsOf(frame);
    std::optional<std::vector<SDL_Rect>> places;
    if (target && target == target_ && !Empty(whole) && width == width_ && height == height_ &&
        painter.width() == logicalW_ && painter.height() == logicalH_ && StartsCleared(frame)) {
        if (auto pairs = Match(previous_, previousItems_, frame, items)) {
            std::vector<bool> matchedBefore(previousItems_.size()), matchedNow(items.size());
            for (auto [before, now] : *pairs) {
                matchedBefore[before] = matchedNow[now] = true;
                // The same call under the same clip reaches the same pixels.
                if (previousItems_[before].reachKnown && !items[now].reachKnown) {
                    items[now].reach = previousItems_[before].reach;
                    items[now].reachKnown = true;
                }
            }
            places.emplace();
            const long long most = static_cast<long long>(kFullShare * Area(whole));
            long long area = 0;  // before places join, so counting overlaps more than once
            bool tooMuch = false;
            auto differs = [&](const SDL_Rect& r) {
                if (tooMuch || Empty(r))
                    return;
                area += Area(r);
                AddPlace(*places, r);
                tooMuch = area > 4 * Area(whole) || places->size() > kMaxPlaces;
            };
            for (size_t i = 0; i < previousItems_.size(); ++i)
                if (!matchedBefore[i])
                    differs(reach(previousItems_[i], previous_));
            for (size_t i = 0; i < items.size(); ++i)
                if (!matchedNow[i])
                    differs(reach(items[i], frame));
            area = 0;
            for (const SDL_Rect& place : *places)
                area += Area(place);
            if (tooMuch || area > most)
                places.reset();
        }
    }

    painter.Unclip();
    if (!places) {
        Replay(painter, frame, 0, frame.calls.size());
        kept_ = 0;
        redrawn_ = 1;
    } else {
        // Each place drawn anew from its clear up, by the calls that reach it.
        std::vector<bool> drawn(items.size());
        long long area = 0;
        for (const SDL_Rect& place : *places) {
            area += Area(place);
            for (size_t i = 0; i < items.size(); ++i) {
                Item& item = items[i];
                if (Empty(Intersection(reach(item, frame), place)))
                    continue;
                const SDL_Rect clip =
                    item.clip ? Intersection(painter.ClipPixels(*item.clip), place) : place;
                if (Empty(clip))
                    continue;
                SDL_RenderSetClipRect(renderer, &clip);
                Replay(painter, frame, item.index, item.index + 1);
                drawn[i] = true;
            }
        }
        kept_ = static_cast<size_t>(std::count(drawn.begin(), drawn.end(), false));
        redrawn_ = std::min(1.0, static_cast<double>(area) / static_cast<double>(Area(whole)));
    }
    RestoreClip(painter, frame, frame.calls.size());

    target_ = StartsCleared(frame) ? target : nullptr;
    width_ = width;
    height_ = height;
    logicalW_ = painter.width();
    logicalH_ = painter.height();
    previous_ = std::move(frame);
    previousItems_ = std::move(items);
}

}  // namespace eng

#include "engine/physics/TriggerOverlaps.h"

#include <algorithm>
#include <bit>

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>

#include "engine/physics/Collider2D.h"

namespace eng {

namespace {
std::uint64_t PairKey(std::uint32_t a, std::uint32_t b) {
    return a < b ? (std::uint64_t{a} << 32) | b : (std::uint64_t{b} << 32) | a;
}

// No pair has this key: the two ids of a pair differ, so one half of a key is never zero.
constexpr std::uint64_t kNoPair = 0;

size_t SlotOf(std::uint64_t key, size_t mask) {
    return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> 32) & mask;
}
}  // namespace

void TriggerOverlaps::Reserve(size_t colliders) {
    if (entries_.capacity() >= colliders)
        return;
    // Doubling, as vectors do, so that a scene filling up reserves only a few times.
    const size_t room = std::max(colliders, 2 * entries_.capacity());
    entries_.reserve(room);
    sorted_.reserve(room);
    order_.reserve(room);
    ids_.reserve(room);
    fresh_.reserve(room);
    touching_.reserve(4 * room);
    touchingBefore_.reserve(std::bit_ceil(8 * room));
}

void TriggerOverlaps::SortByLeftEdge() {
    const auto count = static_cast<std::uint32_t>(entries_.size());
    bool sameColliders = ids_.size() == count && order_.size() == count;
    for (std::uint32_t i = 0; sameColliders && i < count; ++i)
        sameColliders = ids_[i] == entries_[i].id;
    if (!sameColliders) {
        ids_.clear();
        order_.clear();
        for (std::uint32_t i = 0; i < count; ++i) {
            ids_.push_back(entries_[i].id);
            order_.emplace_back(entries_[i].box.lowerBound.x, i);
        }
        std::sort(order_.begin(), order_.end());
        return;
    }
    for (auto& [x, i] : order_)
        x = entries_[i].box.lowerBound.x;
    // Insertion sort: linear on a nearly sorted list, and the same result as any other sort,
    // since no two keys are equal.
    for (size_t k = 1; k < order_.size(); ++k) {
        const auto key = order_[k];
        size_t m = k;
        for (; m > 0 && key < order_[m - 1]; --m)
            order_[m] = order_[m - 1];
        order_[m] = key;
    }
}

void TriggerOverlaps::Find(const std::vector<Collider2D*>& colliders, std::vector<Pair>& began) {
    entries_.clear();
    for (Collider2D* c : colliders) {
        b2Fixture* f = c->fixture_;
        if (!f || !f->GetBody()->IsEnabled())
            continue;
        const b2Body& body = *f->GetBody();
        const b2Transform& xf = body.GetTransform();
        const float pose[4] = {xf.p.x, xf.p.y, xf.q.s, xf.q.c};
        Entry e;
        e.pose = xf;
        e.shape = f->GetShape();
        e.collider = c;
        e.id = c->id_;
        e.group = c->host_ ? static_cast<const void*>(c->host_) : &c->gameObject();
        e.trigger = f->IsSensor();
        e.moved = c->passSerial_ != c->shapeSerial_ || !std::equal(pose, pose + 4, c->passPose_);
        c->passSerial_ = c->shapeSerial_;
        std::copy(pose, pose + 4, c->passPose_);
        // A static body's fixture keeps its exact box: Box2D computes it from the one pose
        // whenever the body is placed (made, enabled, teleported or made static). Bodies that
        // move in a step keep a box swept over the step, so theirs is computed here.
        if (body.GetType() == b2_staticBody)
            e.box = f->GetAABB(0);
        else
            e.shape->ComputeAABB(&e.box, xf, 0);
        entries_.push_back(e);
    }
    // By the left edge, ties by id (the colliders come in id order): a sort of small keys, then
    // the entries laid out in that order.
    SortByLeftEdge();
    sorted_.clear();
    for (const auto& [x, i] : order_)
        sorted_.push_back(entries_[i]);

    // Along x: each entry meets the later ones that start before it ends.
    touching_.clear();
    fresh_.clear();
    auto wasTouching = [this](std::uint64_t key) {
        if (touchingBefore_.empty())
            return false;  // the first pass
        const size_t mask = touchingBefore_.size() - 1;
        for (size_t slot = SlotOf(key, mask);; slot = (slot + 1) & mask) {
            if (touchingBefore_[slot] == key)
                return true;
            if (touchingBefore_[slot] == kNoPair)
                return false;
        }
    };
    const auto count = static_cast<std::uint32_t>(sorted_.size());
    for (std::uint32_t i = 0; i < count; ++i) {
        const Entry& a = sorted_[i];
        for (std::uint32_t j = i + 1;
             j < count && sorted_[j].box.lowerBound.x <= a.box.upperBound.x; ++j) {
            const Entry& b = sorted_[j];
            if (!(a.trigger || b.trigger) || a.group == b.group)
                continue;
            if (b.box.upperBound.y < a.box.lowerBound.y || a.box.upperBound.y < b.box.lowerBound.y)
                continue;
            const std::uint64_t key = PairKey(a.id, b.id);
            if (a.moved || b.moved) {
                if (!b2TestOverlap(a.shape, 0, b.shape, 0, a.pose, b.pose))
                    continue;
                if (!wasTouching(key))
                    fresh_.emplace_back(j, i);
            } else if (!wasTouching(key)) {
                continue;  // neither moved: still apart
            }
            touching_.push_back(key);
        }
    }
    // New contacts in sweep order: by the entry that comes later along x, then the earlier one.
    std::sort(fresh_.begin(), fresh_.end());
    for (const auto& [later, earlier] : fresh_)
        began.emplace_back(sorted_[earlier].collider, sorted_[later].collider);
    // The contacts of this pass, for the next one to look up: a table at most a quarter full,
    // so a lookup finds its key or an empty slot within a probe or two.
    touchingBefore_.assign(std::bit_ceil(std::max<size_t>(16, 4 * touching_.size())), kNoPair);
    const size_t mask = touchingBefore_.size() - 1;
    for (const std::uint64_t key : touching_) {
        size_t slot = SlotOf(key, mask);
        while (touchingBefore_[slot] != kNoPair)
            slot = (slot + 1) & mask;
        touchingBefore_[slot] = key;
    }
}

}  // namespace eng

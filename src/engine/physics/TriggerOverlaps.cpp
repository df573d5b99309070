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

void TriggerOverlaps::Add(Collider2D& c) {
    c.slot_ = static_cast<std::uint32_t>(entries_.size());
    Entry e;
    e.collider = &c;
    e.id = c.id_;
    entries_.push_back(e);
    membersChanged_ = true;
}

void TriggerOverlaps::Remove(Collider2D& c) {
    entries_.erase(entries_.begin() + c.slot_);
    for (size_t i = c.slot_; i < entries_.size(); ++i)
        entries_[i].collider->slot_ = static_cast<std::uint32_t>(i);
    membersChanged_ = true;
}

void TriggerOverlaps::Track(const Collider2D& c) {
    Entry& e = entries_[c.slot_];
    e.moved = true;
    e.fixture = c.fixture_;
    e.shape = c.fixture_ ? c.fixture_->GetShape() : nullptr;
    if (!e.shape)
        return;
    const b2Body& body = *c.fixture_->GetBody();
    e.body = c.host_ ? &body : nullptr;
    e.group = c.host_ ? static_cast<const void*>(c.host_) : &c.gameObject();
    e.trigger = c.fixture_->IsSensor();
    e.pose = body.GetTransform();
    // A static body's fixture keeps its exact box: Box2D computes it from the one pose whenever
    // the body is placed (made, enabled or teleported).
    if (!e.body)
        e.box = c.fixture_->GetAABB(0);
}

bool TriggerOverlaps::TakesPart(Entry& e) {
    if (!e.shape)
        return false;
    if (!e.body)
        return true;  // its own static body: as the sync left it
    if (!e.body->IsEnabled())
        return false;
    const b2Transform& xf = e.body->GetTransform();
    if (xf.p.x != e.pose.p.x || xf.p.y != e.pose.p.y || xf.q.s != e.pose.q.s ||
        xf.q.c != e.pose.q.c) {
        e.pose = xf;
        e.moved = true;
    }
    if (e.moved) {
        // Bodies that move in a step keep a box swept over the step, so theirs is computed.
        if (e.body->GetType() == b2_staticBody)
            e.box = e.fixture->GetAABB(0);
        else
            e.shape->ComputeAABB(&e.box, e.pose, 0);
    }
    return true;
}

void TriggerOverlaps::Reserve(size_t colliders) {
    if (entries_.capacity() >= colliders)
        return;
    // Doubling, as vectors do, so that a scene filling up reserves only a few times.
    const size_t room = std::max(colliders, 2 * entries_.capacity());
    entries_.reserve(room);
    sorted_.reserve(room);
    order_.reserve(room);
    fresh_.reserve(room);
    touching_.reserve(4 * room);
    touchingBefore_.reserve(std::bit_ceil(8 * room));
}

void TriggerOverlaps::SortByLeftEdge(bool sameMembers) {
    if (!sameMembers) {
        order_.clear();
        for (std::uint32_t i = 0; i < entries_.size(); ++i)
            if (entries_[i].present)
                order_.emplace_back(entries_[i].box.lowerBound.x, i);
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

void TriggerOverlaps::Find(std::vector<Pair>& began) {
    bool sameMembers = !membersChanged_;
    membersChanged_ = false;
    for (Entry& e : entries_) {
        const bool present = TakesPart(e);
        if (present != e.present) {
            e.present = present;
            e.moved = true;  // back after its pairs left: every contact begins anew
            sameMembers = false;
        }
    }
    // By the left edge, ties by id (the colliders come in id order): a sort of small keys, then
    // the entries laid out in that order.
    SortByLeftEdge(sameMembers);
    sorted_.clear();
    for (const auto& [x, i] : order_) {
        sorted_.push_back(entries_[i]);
        entries_[i].moved = false;
    }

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

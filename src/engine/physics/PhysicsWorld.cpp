/*
 * Keeps a Box2D world in line with the components registered through Add and Remove. Sync pushes
 * fields and transforms into Box2D: bodies first, then the colliders that are due, then masses and
 * joints. Step runs Sync, the solver and WriteBack, then queues new trigger pairs for
 * DeliverTriggers. The ray cast and overlap queries run Sync too, so they see edits made since the
 * last step. The stamp in a body's synced_ is shared by SyncBody and WriteBack and tells moves by
 * game code from moves by the solver.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include <box2d/box2d.h>

#include "engine/physics/ColliderShape.h"
#include "engine/physics/DistanceJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/TriggerOverlaps.h"

namespace eng {

namespace {

b2Vec2 ToB2(Vec2 v) {
    return {v.x, v.y};
}

Vec2 PositionOf(const GameObject& object) {
    return object.transform().position().xy();
}

float AngleOf(const GameObject& object) {
    return object.transform().rotationZ() * kDeg2Rad;
}

Vec2 ScaleOf(const GameObject& object) {
    return object.transform().lossyScale().xy();
}

// The range test keeps the shift valid, and a layer outside 0 to 31 matches no mask. Mask 8
// accepts layer 3, since 8 >> 3 is 1; mask -1 accepts all 32 layers.
bool InMask(int layer, int layerMask) {
    return layer >= 0 && layer < 32 && ((static_cast<unsigned>(layerMask) >> layer) & 1u);
}

// The pointer is the one SyncCollider stores in the fixture's user data.
Collider2D* ColliderOf(b2Fixture* fixture) {
    return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
}

template <class T>
void Forget(std::vector<T*>& list, T* item) {
    // Keeps the order of the remaining items, which colliders_ relies on to stay sorted by id.
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

}  // namespace

PhysicsWorld::PhysicsWorld(Scene& scene)
    : scene_(&scene),
      world_(std::make_unique<b2World>(ToB2(kGravity))),
      overlaps_(std::make_unique<TriggerOverlaps>()),
      shape_(std::make_unique<ColliderShape>()) {
    targets_.reserve(kReservedTargets);
}

// Defined here, where the types held by unique_ptr are complete; the header only declares them.
PhysicsWorld::~PhysicsWorld() = default;

// ---- registration -------------------------------------------------------------------------

void PhysicsWorld::Add(Rigidbody2D& rb) {
    GameObject& object = rb.gameObject();
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position = ToB2(PositionOf(object));
    def.angle = AngleOf(object);
    def.enabled = rb.isActiveAndEnabled();
    def.gravityScale = rb.gravityScale;
    def.fixedRotation = rb.freezeRotation;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&rb);
    rb.body_ = world_->CreateBody(&def);
    // Stamped with the pose the body was just created at, so the first SyncBody does not take it
    // for a move.
    rb.synced_ = StampOf(object);
    rb.scale_ = ScaleOf(object);
    rb.ApplyMass();
    bodies_.push_back(&rb);
    hostsDirty_ = true;
}

void PhysicsWorld::Remove(Rigidbody2D& rb) {
    // Joints go before the body: Box2D destroys a body's joints along with it, which would leave
    // joint_ dangling.
    for (DistanceJoint2D* j : joints_)
        if (j->body_ == &rb)
            ReleaseJoint(*j);
    for (Collider2D* c : colliders_)
        if (c->host_ == &rb) {
            c->fixture_ = nullptr;  // goes with the body
            // Disabled colliders keep their host_ and are cleared here too, because SyncCollider
            // reads the old host before it looks for a new one.
            c->host_ = nullptr;
            c->hostKnown_ = false;
            overlaps_->Track(*c);
        }
    world_->DestroyBody(rb.body_);
    rb.body_ = nullptr;
    Forget(bodies_, &rb);
    hostsDirty_ = true;
}

void PhysicsWorld::Add(Collider2D& collider) {
    // Ids only count up and new colliders go to the back, so colliders_ is in id order without
    // sorting.
    collider.id_ = nextColliderId_++;
    colliders_.push_back(&collider);
    SyncDue(collider);
    overlaps_->Reserve(colliders_.size());
    overlaps_->Add(collider);
    if (began_.capacity() < colliders_.size()) {
        // Contacts that begin in one step rarely outnumber the colliders.
        const size_t room = std::max(colliders_.size(), 2 * began_.capacity());
        // All three buffers grow together, as pairs pass from began_ to queued_, which then swaps
        // with delivering_. With room for 8 pairs, a ninth collider raises it to 16.
        began_.reserve(room);
        queued_.reserve(room);
        delivering_.reserve(room);
    }
}

void PhysicsWorld::Remove(Collider2D& collider) {
    ReleaseShape(collider);
    Forget(colliders_, &collider);
    overlaps_->Remove(collider);
    // due_ holds plain pointers, so a collider that leaves must be taken out before the next Sync
    // walks the list.
    if (collider.syncDue_) {
        Forget(due_, &collider);
        collider.syncDue_ = false;
    }
}

void PhysicsWorld::SyncDue(Collider2D& collider) {
    // The flag is true exactly while the collider is in due_, so repeated moves between two syncs
    // add it once.
    if (collider.syncDue_)
        return;
    collider.syncDue_ = true;
    due_.push_back(&collider);
}

void PhysicsWorld::MovedWithin(GameObject& object) {
    for (auto& component : object.components())
        component->WatchedMove();
    for (auto& child : object.children())
        if (child->watchers() > 0)
            MovedWithin(*child);
}

void PhysicsWorld::Add(DistanceJoint2D& joint) {
    joints_.push_back(&joint);
}

void PhysicsWorld::Remove(DistanceJoint2D& joint) {
    ReleaseJoint(joint);
    Forget(joints_, &joint);
}

void PhysicsWorld::ReleaseShape(Collider2D& c) {
    if (c.fixture_) {
        c.fixture_->GetBody()->DestroyFixture(c.fixture_);
        c.fixture_ = nullptr;
        // Box2D recomputes the body's mass when a fixture is destroyed; the flag makes Sync apply
        // the component's mass again.
        if (c.host_)
            c.host_->massDirty_ = true;
    }
    if (c.ownBody_) {
        world_->DestroyBody(c.ownBody_);
        c.ownBody_ = nullptr;
    }
}

// Does nothing for a joint that was never built or is already released, so callers need not check
// first.
void PhysicsWorld::ReleaseJoint(DistanceJoint2D& j) {
    if (j.joint_) {
        // Box2D wakes both bodies when a joint goes; a body put to sleep before the release (a
        // player stopped by a trap while on the hook) must stay asleep.
        b2Body* held = j.joint_->GetBodyB();
        if (held == j.anchorBody_)
            held = j.joint_->GetBodyA();
        const bool wasAwake = held->IsAwake();
        world_->DestroyJoint(j.joint_);
        if (!wasAwake)
            held->SetAwake(false);
    }
    // Only after the joint: destroying the anchor body first would take the joint with it.
    if (j.anchorBody_)
        world_->DestroyBody(j.anchorBody_);
    j.joint_ = nullptr;
    j.anchorBody_ = nullptr;
    j.body_ = nullptr;
}

// Searches from the object itself upwards, so the nearest rigid body wins. One without a Box2D
// body, not yet added or already removed, is passed over; a disabled one still counts, since its
// body exists.
Rigidbody2D* PhysicsWorld::CarrierOf(GameObject& object) const {
    for (GameObject* o = &object; o; o = o->parent())
        for (auto& component : o->components())
            if (auto* rb = dynamic_cast<Rigidbody2D*>(component.get()); rb && rb->body_)
                return rb;
    return nullptr;
}

// ---- synchronisation ----------------------------------------------------------------------

void PhysicsWorld::Sync() {
    // Bodies come first because SyncCollider reads the host's scaleChanged_ and SyncJoint asks
    // whether the body is enabled.
    for (Rigidbody2D* rb : bodies_)
        SyncBody(*rb);
    // Only colliders that moved, came, went or changed their tuning: the ceiling's tiles and
    // traps stay as they are from one step to the next.
    scene_->MovedSince([this](GameObject& object) { MovedWithin(object); });
    // Tuning fields are plain members, set at will: compared here, for the colliders in play
    // (one that comes into play later is due then anyway). A collider already due has them
    // compared by its sync.
    for (Collider2D* c : colliders_)
        if (!c->syncDue_ &&
            (hostsDirty_ || ((c->fixture_ || c->isActiveAndEnabled()) &&
                             (c->OutlineChanged() || c->isTrigger != c->shapedTrigger_ ||
                              c->offset != c->shapedOffset_))))
            SyncDue(*c);
    // In id order, as the colliders were made: Box2D keeps its fixtures in the order they come.
    auto byId = [](const Collider2D* a, const Collider2D* b) { return a->id_ < b->id_; };
    if (!std::is_sorted(due_.begin(), due_.end(), byId))
        std::sort(due_.begin(), due_.end(), byId);
    for (Collider2D* c : due_) {
        c->syncDue_ = false;
        SyncCollider(*c);
        overlaps_->Track(*c);
    }
    due_.clear();
    // Cleared only after the loop, since SyncCollider reads it to decide whether to search for a
    // host again.
    hostsDirty_ = false;
    // After the colliders, because both SyncBody and SyncCollider can set massDirty_; a body whose
    // shapes changed several times gets its mass applied once.
    for (Rigidbody2D* rb : bodies_)
        if (rb->massDirty_ || rb->mass != rb->appliedMass_)
            rb->ApplyMass();
    for (DistanceJoint2D* j : joints_)
        SyncJoint(*j);
}

void PhysicsWorld::SyncBody(Rigidbody2D& rb) {
    GameObject& object = rb.gameObject();
    b2Body& body = *rb.body_;
    // Holds for one Sync only: set below if the scale changed, and read by the colliders this body
    // carries.
    rb.scaleChanged_ = false;
    const PoseStamp stamp = StampOf(object);
    // WriteBack renews synced_ after the solver moves an object, so a difference here comes from
    // outside the solver.
    if (stamp != rb.synced_) {
        // Game code moved the object: teleport, and let a sleeping body notice where it is now.
        body.SetTransform(ToB2(PositionOf(object)), AngleOf(object));
        if (rb.type_ == RigidbodyType2D::Dynamic)
            body.SetAwake(true);
        const Vec2 scale = ScaleOf(object);
        rb.scaleChanged_ = scale != rb.scale_;
        rb.scale_ = scale;
        rb.synced_ = stamp;
    }
    const bool live = rb.isActiveAndEnabled();
    if (body.IsEnabled() != live)
        body.SetEnabled(live);
    if (body.GetGravityScale() != rb.gravityScale)
        body.SetGravityScale(rb.gravityScale);
    if (body.IsFixedRotation() != rb.freezeRotation) {
        const float spin = body.GetAngularVelocity();
        body.SetFixedRotation(rb.freezeRotation);  // clears the spin and recomputes the mass
        if (!rb.freezeRotation)
            body.SetAngularVelocity(spin);
        rb.massDirty_ = true;
    }
}

void PhysicsWorld::SyncCollider(Collider2D& c) {
    if (!c.isActiveAndEnabled()) {
        ReleaseShape(c);
        c.hostKnown_ = false;  // rigid bodies may come or go meanwhile
        return;
    }
    GameObject& object = c.gameObject();
    auto stampFor = [&](Rigidbody2D* host) {
        return StampOf(object, host ? &host->gameObject() : nullptr);
    };
    PoseStamp stamp = stampFor(c.host_);
    // The search up the parents runs only when the host is unknown, a rigid body came or went, or
    // the lineage in the stamp differs; otherwise the last host stands.
    if (!c.hostKnown_ || hostsDirty_ || stamp.lineage != c.shaped_.lineage) {
        Rigidbody2D* host = CarrierOf(object);
        if (host != c.host_) {
            // Before host_ changes: ReleaseShape marks the mass of the body that loses the
            // fixture, which is the old host. The stamp is then taken again, relative to the new
            // one.
            ReleaseShape(c);
            c.host_ = host;
            stamp = stampFor(host);
        }
        c.hostKnown_ = true;
    }

    bool reshape = !c.fixture_ || c.OutlineChanged() || c.isTrigger != c.shapedTrigger_ ||
                   c.offset != c.shapedOffset_;
    b2Body* body = nullptr;
    const GameObject* frame = nullptr;
    if (c.host_) {
        body = c.host_->body_;
        frame = &c.host_->gameObject();
        // On a rigid body the collider's place is baked into the fixture, so a move relative to
        // the host needs a new shape. A collider with its own body just has that body moved, and
        // is reshaped for a new scale.
        reshape = reshape || stamp.versions != c.shaped_.versions || c.host_->scaleChanged_;
    } else {
        frame = &object;
        if (!c.ownBody_) {
            b2BodyDef def;
            def.type = b2_staticBody;
            def.position = ToB2(PositionOf(object));
            def.angle = AngleOf(object);
            c.ownBody_ = world_->CreateBody(&def);
            reshape = true;
        } else if (stamp != c.shaped_) {
            c.ownBody_->SetTransform(ToB2(PositionOf(object)), AngleOf(object));
            reshape = reshape || ScaleOf(object) != c.shapedScale_;
        }
        body = c.ownBody_;
    }
    // Stored even when the shape stays, so that the next sync compares with the pose just applied.
    c.shaped_ = stamp;
    if (!reshape)
        return;

    // A change of host has already released the fixture above, so one still here belongs to
    // `body`.
    if (c.fixture_) {
        body->DestroyFixture(c.fixture_);
        c.fixture_ = nullptr;
    }
    if (c.host_)
        c.host_->massDirty_ = true;
    c.BuildOutline(outline_);
    // Recorded before Make can fail. Otherwise a collider without area would look changed to every
    // Sync and be queued each time.
    c.shapedTrigger_ = c.isTrigger;
    c.shapedOffset_ = c.offset;
    c.shapedScale_ = ScaleOf(object);
    if (!shape_->Make(outline_, FrameMap(object.transform(), frame->transform())))
        return;
    b2FixtureDef def;
    def.shape = &shape_->shape();
    def.density = 0;  // the rigid body sets its mass itself
    def.isSensor = c.isTrigger;
    // A contact needs both fixtures' masks to agree, so a zero mask on this side is enough. Ray
    // casts and box queries ignore the filter and still report the trigger.
    if (c.isTrigger)
        def.filter.maskBits = 0;  // Box2D makes no contacts for it: our overlap pass does
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&c);
    c.fixture_ = body->CreateFixture(&def);
}

void PhysicsWorld::SyncJoint(DistanceJoint2D& j) {
    Rigidbody2D* rb = j.gameObject().GetComponent<Rigidbody2D>();
    // SyncBody has already run, so the body's enabled state reflects this step's component and
    // object state.
    const bool wanted = j.isActiveAndEnabled() && rb && rb->body_ && rb->body_->IsEnabled();
    if (!wanted) {
        ReleaseJoint(j);
        return;
    }
    if (j.joint_ && (j.body_ != rb || j.builtAnchor_ != j.connectedAnchor ||
                     j.builtMaxOnly_ != j.maxDistanceOnly))
        ReleaseJoint(j);
    if (!j.joint_) {
        b2BodyDef anchorDef;
        anchorDef.type = b2_staticBody;
        anchorDef.position = ToB2(j.connectedAnchor);
        j.anchorBody_ = world_->CreateBody(&anchorDef);
        b2DistanceJointDef def;
        // Measures the length between the two points: an anchor at (0, 5) and a body at (3, 1)
        // give 5. With autoConfigureDistance that becomes `distance`; the minimum is then 5 for a
        // rigid joint or 0 for a slack one.
        def.Initialize(j.anchorBody_, rb->body_, anchorDef.position, rb->body_->GetPosition());
        if (j.autoConfigureDistance)
            j.distance = def.length;
        // A zero or negative distance still gives the joint a positive length; the field itself is
        // left as set.
        def.length = std::max(j.distance, b2_linearSlop);
        def.maxLength = def.length;
        def.minLength = j.maxDistanceOnly ? 0.0f : def.length;
        def.userData.pointer = reinterpret_cast<std::uintptr_t>(&j);
        j.joint_ = static_cast<b2DistanceJoint*>(world_->CreateJoint(&def));
        j.body_ = rb;
        j.builtAnchor_ = j.connectedAnchor;
        j.builtMaxOnly_ = j.maxDistanceOnly;
    } else if (j.distance != j.builtDistance_) {
        // Lowest minimum first, so that neither limit is clamped by the other's old value.
        const float length = std::max(j.distance, b2_linearSlop);
        j.joint_->SetMinLength(0);
        j.joint_->SetMaxLength(length);
        j.joint_->SetLength(length);
        j.joint_->SetMinLength(j.maxDistanceOnly ? 0.0f : length);
    } else {
        return;
    }
    // The field's value, not the clamped length: with a distance of 0, storing the clamped one
    // would find a change at every Sync.
    j.builtDistance_ = j.distance;
    // Reached only when the joint was made or its length changed, so an untouched joint lets its
    // body sleep.
    rb->body_->SetAwake(true);
}

void PhysicsWorld::WriteBack() {
    for (Rigidbody2D* rb : bodies_) {
        const b2Body& body = *rb->body_;
        // A sleeping body has not moved, so its transform and stamp stay as they are.
        if (rb->type_ == RigidbodyType2D::Static || !body.IsEnabled() || !body.IsAwake())
            continue;
        Transform& t = rb->transform();
        const b2Vec2 p = body.GetPosition();
        // Physics knows only x and y; the object's own z is kept.
        t.SetPosition({p.x, p.y, t.position().z});
        if (!rb->freezeRotation)
            t.SetRotationZ(body.GetAngle() * kRad2Deg);
        // Taken after both setters. Without it the next SyncBody would see the solver's own move
        // as a teleport and wake the body.
        rb->synced_ = StampOf(rb->gameObject());
    }
}

// ---- stepping and contacts ----------------------------------------------------------------

void PhysicsWorld::Step(float dt) {
    Sync();
    world_->Step(dt, kVelocityIterations, kPositionIterations);
    WriteBack();
    began_.clear();
    overlaps_->Find(began_);
    // Plain pointers become Refs here, because a collider may be destroyed before delivery. Pairs
    // are appended, so several steps before one delivery lose none.
    for (auto& [a, b] : began_)
        queued_.emplace_back(a, b);
}

void PhysicsWorld::DeliverTriggers() {
    // delivering_ was emptied at the end of the last call, so queued_ starts empty and anything
    // queued from here on waits for the next delivery.
    delivering_.swap(queued_);  // the buffers trade places, so neither allocates again
    auto live = [](const Ref<Collider2D>& c) { return c && c->isActiveAndEnabled(); };
    auto notify = [&](const Ref<Collider2D>& self, const Ref<Collider2D>& other) {
        if (!live(self) || !live(other))
            return;
        // Works on a copy of the component list, since a handler may add or remove components
        // while the loop runs.
        targets_.clear();
        for (auto& component : self->gameObject().components())
            targets_.emplace_back(component.get());
        for (const Ref<Component>& target : targets_) {
            if (!live(self) || !live(other))
                return;
            if (target && target->enabled())
                target->OnTriggerEnter2D(*other);
        }
    };
    for (auto& [a, b] : delivering_) {
        notify(a, b);
        // Checks both sides anew: if a handler on a's object disabled b, this call does nothing.
        notify(b, a);
    }
    delivering_.clear();
    targets_.clear();
}

// ---- queries ------------------------------------------------------------------------------

RaycastHit2D PhysicsWorld::Raycast(Vec2 origin, Vec2 direction, float distance, int layerMask) {
    const Vec2 dir = direction.Normalized();
    // Written as !(distance > 0) so that NaN is turned away too; infinity fails the isfinite test.
    if (dir == Vec2{} || !(distance > 0) || !std::isfinite(distance))
        return {};  // Box2D asserts on a ray without length
    Sync();
    struct Closest final : b2RayCastCallback {
        int mask = 0;
        Collider2D* collider = nullptr;
        b2Vec2 point, normal;
        float fraction = 1;
        float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fr) override {
            Collider2D* c = ColliderOf(f);
            if (!c || !InMask(c->gameObject().layer, mask))
                return -1;  // ignore and go on
            if (!collider || fr < fraction) {
                collider = c;
                point = p;
                normal = n;
                fraction = fr;
            }
            // Box2D cuts the ray to the returned fraction. After a hit at 0.6 only nearer ones are
            // of interest, and one at 0.3 then replaces it.
            return fr;  // only closer hits from here on
        }
    } closest;
    closest.mask = layerMask;
    world_->RayCast(&closest, ToB2(origin), ToB2(origin + dir * distance));
    if (!closest.collider)
        return {};
    RaycastHit2D hit;
    hit.collider = closest.collider;
    hit.point = {closest.point.x, closest.point.y};
    hit.normal = {closest.normal.x, closest.normal.y};
    hit.fraction = closest.fraction;
    // `dir` has length 1, so the fraction scales directly: 0.25 along a ray of 8 is a distance of
    // 2.
    hit.distance = closest.fraction * distance;
    return hit;
}

template <class Accept>
Collider2D* PhysicsWorld::FirstOverlap(Vec2 lower, Vec2 upper, int layerMask,
                                       const Accept& accept) {
    Sync();
    struct Earliest final : b2QueryCallback {
        int mask = 0;
        const Accept* accept = nullptr;
        Collider2D* found = nullptr;
        bool ReportFixture(b2Fixture* f) override {
            Collider2D* c = ColliderOf(f);
            // Box2D reports candidates by bounding box and in no useful order, so the lowest id is
            // kept and `accept` makes the exact test. It comes last, skipped for candidates that
            // could not win.
            if (c && InMask(c->gameObject().layer, mask) && (!found || c->id_ < found->id_) &&
                (*accept)(*f))
                found = c;
            // Goes on to the end of the query, since a later candidate may have a lower id.
            return true;
        }
    } earliest;
    earliest.mask = layerMask;
    earliest.accept = &accept;
    b2AABB box;
    box.lowerBound = ToB2(lower);
    box.upperBound = ToB2(upper);
    world_->QueryAABB(&earliest, box);
    return earliest.found;
}

Collider2D* PhysicsWorld::OverlapPoint(Vec2 point, int layerMask) {
    const b2Vec2 p = ToB2(point);
    return FirstOverlap(point, point, layerMask,
                        [&](const b2Fixture& f) { return f.TestPoint(p); });
}

Collider2D* PhysicsWorld::OverlapCircle(Vec2 center, float radius, int layerMask) {
    // Turns away negative radii and NaN; a radius of 0 is allowed.
    if (!(radius >= 0))
        return nullptr;
    b2CircleShape circle;
    circle.m_p = ToB2(center);
    circle.m_radius = radius;
    b2Transform identity;
    // The circle's centre is already in world coordinates, so only the fixture needs its body's
    // transform.
    identity.SetIdentity();
    return FirstOverlap(center - Vec2{radius, radius}, center + Vec2{radius, radius}, layerMask,
                        [&](const b2Fixture& f) {
                            return b2TestOverlap(&circle, 0, f.GetShape(), 0, identity,
                                                 f.GetBody()->GetTransform());
                        });
}

}  // namespace eng

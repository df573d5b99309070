/*
 * Keeps the scene tree consistent as objects gain components, change parent, switch on or off and
 * are destroyed. Each object is owned by its parent's child list or by the scene's roots, and
 * caches whether it is active and how many watchers lie on or below it. Changes to the active
 * state run down the tree and are reported to the scene; watcher counts run up to the root.
 */
#include "engine/scene/GameObject.h"

#include <algorithm>

#include "engine/scene/Scene.h"

namespace eng {

GameObject::GameObject(Scene& scene, std::string n)
    : name(std::move(n)), scene_(scene), transform_(*this) {}

GameObject::~GameObject() {
    // Children go first, then this object's components, newest first.
    children_.clear();
    while (!components_.empty())
        components_.pop_back();
}

// The owner is set and the component stored before Attached runs, so the hook can already reach
// its object. The reference survives the move because only the owning pointer changes hands.
void GameObject::Attach(std::unique_ptr<Component> c) {
    c->owner_ = this;
    Component& ref = *c;
    components_.push_back(std::move(c));
    ref.Attached();
    scene_.ComponentAttached(ref);
}

GameObject* GameObject::GetChild(int index) const {
    if (index < 0 || index >= childCount())
        return nullptr;
    return children_[static_cast<size_t>(index)].get();
}

GameObject* GameObject::FindChild(const std::string& childName) const {
    for (auto& c : children_)
        if (c->name == childName)
            return c.get();
    return nullptr;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active)
        return;
    activeSelf_ = active;
    const bool parentActive = parent_ ? parent_->activeInHierarchy_ : true;
    RefreshActive(parentActive);
}

void GameObject::RefreshActive(bool parentActive) {
    const bool now = parentActive && activeSelf_;
    // An unchanged result ends the walk: the descendants depend on this object only through this
    // flag. A child whose own flag is off stays inactive when its parent is activated.
    if (now == activeInHierarchy_)
        return;
    activeInHierarchy_ = now;
    // Deactivation reaches children first, activation parents first, as players of a tree expect.
    if (now)
        scene_.ActiveChanged(*this, true);
    for (auto& child : children_)
        child->RefreshActive(now);
    if (!now)
        scene_.ActiveChanged(*this, false);
}

void GameObject::AddWatcher(int delta) {
    for (GameObject* o = this; o; o = o->parent_) {
        o->watchers_ += delta;
        o->transform_.watched_ = o->watchers_ > 0;
    }
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == parent_)
        return;
    // The watchers below move with the object to its new ancestors.
    const int watching = watchers_;
    for (GameObject* o = parent_; o; o = o->parent_) {
        o->watchers_ -= watching;
        o->transform_.watched_ = o->watchers_ > 0;
    }
    // Read before relinking, because the world position is computed through the current parent.
    const Vec3 world = transform_.position();
    std::unique_ptr<GameObject> self;
    auto& from = parent_ ? parent_->children_ : scene_.roots_;
    auto it = std::find_if(from.begin(), from.end(), [this](auto& p) { return p.get() == this; });
    if (it == from.end())
        return;
    // Ownership is taken out before the erase, which would otherwise destroy this object.
    self = std::move(*it);
    from.erase(it);
    ++scene_.treeVersion_;
    parent_ = newParent;
    (newParent ? newParent->children_ : scene_.roots_).push_back(std::move(self));
    for (GameObject* o = parent_; o; o = o->parent_) {
        o->watchers_ += watching;
        o->transform_.watched_ = o->watchers_ > 0;
    }
    if (worldPositionStays)
        transform_.SetPosition(world);
    if (watching > 0)
        scene_.NoteMoved(*this);  // a new parent is a new pose, moved or not
    RefreshActive(newParent ? newParent->activeInHierarchy_ : true);
}

std::string GameObject::Path() const {
    return parent_ ? parent_->Path() + "/" + PathSegment() : PathSegment();
}

// The place is noted before the object counts itself, so it starts at zero: the third of three
// siblings named Trap gets place 2 of 3 namesakes and reads "Trap[2]".
std::string GameObject::PathSegment() const {
    // Counted among the siblings Scene::Find sees: those not destroyed.
    const auto& siblings = parent_ ? parent_->children_ : scene_.roots();
    int place = -1, namesakes = 0;
    for (const auto& s : siblings) {
        if (s.get() == this)
            place = namesakes;
        if (s->name == name && (s.get() == this || !s->destroyed()))
            ++namesakes;
    }
    if (namesakes < 2 || place < 0)
        return name;
    return name + "[" + std::to_string(place) + "]";
}

// Only marks the subtree, children first; the objects stay in their lists. The destroyed flag is
// set last, so during the scene's callback this object already reads as inactive but not yet as
// destroyed.
void GameObject::MarkDestroyed() {
    if (destroyed_)
        return;
    for (auto& child : children_)
        child->MarkDestroyed();
    const bool wasActive = activeInHierarchy_;
    activeInHierarchy_ = false;
    if (wasActive)
        scene_.ActiveChanged(*this, false);
    destroyed_ = true;
}

}  // namespace eng

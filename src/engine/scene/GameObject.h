#pragma once
// A node of the scene tree: name, active flag, tag, layer, transform, components, children.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace eng {

class Scene;
namespace schema_detail {
void Attach(GameObject& object, std::unique_ptr<Component> component);
}

class GameObject final {
  public:
    GameObject(Scene& scene, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return scene_; }
    Lifetime& lifetime() { return lifetime_; }
    const Lifetime& lifetime() const { return lifetime_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_ && !destroyed_; }
    void SetActive(bool active);
    bool CompareTag(const std::string& t) const { return tag == t; }
    bool destroyed() const { return destroyed_; }

    GameObject* parent() const { return parent_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    GameObject* GetChild(int index) const;
    GameObject* FindChild(const std::string& childName) const;
    // Moves this object under a new parent (or to the scene root with nullptr).
    void SetParent(GameObject* newParent, bool worldPositionStays = true);
    // "Canvas/Menu/Play". Where siblings share a name (pool copies), the segment carries the
    // object's place among them, "TileParent/Trap[3]" being the fourth; unique names stay bare.
    // Scene::Find reads it back.
    std::string Path() const;

    template <class T, class... A>
    T& AddComponent(A&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        T& ref = *c;
        Attach(std::move(c));
        return ref;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()))
                return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (auto* t = o->GetComponent<T>())
                return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy())
            return nullptr;
        if (auto* t = GetComponent<T>())
            return t;
        for (auto& child : children_)
            if (auto* t = child->GetComponentInChildren<T>(includeInactive))
                return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy())
            return;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()))
                out.push_back(t);
        for (auto& child : children_)
            child->GetComponentsInChildren<T>(out, includeInactive);
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Watchers follow every move of the object or its ancestors (the physics world, for the
    // colliders and bodies on it): a watched object's transform changes are queued for the
    // scene's MovedSince pass. Counted for the object and its descendants.
    void AddWatcher(int delta);
    int watchers() const { return watchers_; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }

  private:
    friend class Scene;
    friend void schema_detail::Attach(GameObject&, std::unique_ptr<Component>);
    void Attach(std::unique_ptr<Component> c);
    void RefreshActive(bool parentActive);
    void MarkDestroyed();
    std::string PathSegment() const;

    Scene& scene_;
    Transform transform_;
    Lifetime lifetime_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyed_ = false;
    GameObject* parent_ = nullptr;
    int watchers_ = 0;          // watchers on this object and below it
    bool movedQueued_ = false;  // in the scene's list of moved objects
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

// Here, where a game object is complete: every pass over the components asks these, and the
// physics sync the world pose of every collider that moved.
inline Transform& Component::transform() const {
    return owner_->transform();
}
inline bool Component::isActiveAndEnabled() const {
    return enabled_ && owner_->activeInHierarchy();
}

inline Vec3 Transform::position() const {
    const GameObject* up = owner_.parent();
    return up ? up->transform().TransformPoint(localPosition_) : localPosition_;
}
inline float Transform::rotationZ() const {
    const GameObject* up = owner_.parent();
    return up ? RotationUnder(up->transform()) : localEuler_.z;
}
inline Vec3 Transform::lossyScale() const {
    const Vec3 own = OwnScale();
    const GameObject* up = owner_.parent();
    if (!up)
        return own;
    const Vec3 above = up->transform().lossyScale();
    return {own.x * above.x, own.y * above.y, own.z * above.z};
}

}  // namespace eng

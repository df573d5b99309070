#pragma once
// Base of every behaviour attached to a scene object.
//
// Lifecycle, driven by the scene (see Scene.h for the frame order):
//   Awake (creation call, once) -> OnEnable (each activation) -> Start (first frame it is active,
//   before its first Update) -> Update -> LateUpdate -> OnTriggerEnter2D; OnDisable, OnDestroy.
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Schema.h"

namespace eng {

class Collider2D;
class GameObject;
class Scene;
class Services;
class Transform;

class Component {
  public:
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    virtual std::string_view TypeName() const = 0;
    // Its type's fields and operations.
    virtual const TypeSchema& schema() const = 0;

    GameObject& gameObject() const { return *owner_; }
    inline Transform& transform() const;  // defined with GameObject
    Scene& scene() const;
    Services& services() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    inline bool isActiveAndEnabled() const;  // defined with GameObject
    Lifetime& lifetime() { return lifetime_; }
    const Lifetime& lifetime() const { return lifetime_; }

    // Timed routines bound to this component's object.
    int StartRoutine(Routine routine, std::string_view name = {});
    void StopRoutines(std::string_view name);
    void StopRoutine(int id);
    void StopAllRoutines();

    // How a reference to this component reads in another component's fields, in an inspection
    // (default: its object's path). Its own fields and operations are in its schema.
    virtual Json AsFieldValue() const;

    // Lifecycle calls, overridden by behaviours.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The defaults mark the component as one the per-frame passes may skip from then on: they
    // are the only calls that run every frame for every component.
    virtual void Update();
    virtual void LateUpdate();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter2D(Collider2D& other) { (void)other; }
    // The app is about to end (its window closed, the system quitting), or is sent to the
    // background (paused true) or back (false): after going to the background it may be ended
    // without another word. Delivered to the started, active and enabled components.
    virtual void OnApplicationQuit() {}
    virtual void OnApplicationPause(bool paused) { (void)paused; }
    // While the game is paused only components that answer true get their per-frame calls: the
    // pause screen itself and what keeps the interface and the sound responsive.
    virtual bool UpdatesWhilePaused() const { return false; }

    // Engine hooks: when the component joins and leaves its object (systems register here), and
    // when the object or an ancestor moved, for a system that watches the object.
    virtual void Attached() {}
    virtual void Detached() {}
    virtual void WatchedMove() {}

  protected:
    Component() = default;

  private:
    friend class GameObject;
    friend class Scene;
    GameObject* owner_ = nullptr;
    Lifetime lifetime_;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable delivered without a matching OnDisable
    bool hasUpdate_ = true;       // false once the default Update ran: the type has none
    bool hasLateUpdate_ = true;
    int rank_ = 0;            // position of its type in the execution order
    long long sequence_ = 0;  // scene order within a rank
};

}  // namespace eng

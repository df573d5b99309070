#include "engine/scene/Component.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace eng {

Scene& Component::scene() const {
    return owner_->scene();
}
Services& Component::services() const {
    return owner_->scene().services();
}

void Component::SetEnabled(bool on) {
    if (enabled_ == on)
        return;
    enabled_ = on;
    owner_->scene().EnabledChanged(*this);
}

int Component::StartRoutine(Routine routine, std::string_view name) {
    RoutineScheduler& routines = scene().routines();
    if (owner_->destroyed()) {
        // Freeing the object may already have stopped this component's routines: watch it.
        Ref<GameObject> object(owner_);
        auto alive = [object] { return object && object->activeInHierarchy(); };
        return routines.Start(std::move(routine), alive, this, name);
    }
    // A plain pointer keeps the binding small enough to be stored without an allocation; it
    // cannot dangle, as freeing an object stops the routines of its components.
    auto alive = [object = owner_] { return object->activeInHierarchy(); };
    return routines.Start(std::move(routine), alive, this, name);
}

void Component::StopRoutines(std::string_view name) {
    scene().routines().StopNamed(name, this);
}
void Component::StopRoutine(int id) {
    scene().routines().Stop(id);
}
void Component::StopAllRoutines() {
    scene().routines().StopOwned(this);
}

Json Component::AsFieldValue() const {
    return owner_->Path();
}

void Component::Update() {
    hasUpdate_ = false;
}

void Component::LateUpdate() {
    hasLateUpdate_ = false;
}

}  // namespace eng

#include "engine/scene/Component.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace eng {

Transform& Component::transform() const {
    return owner_->transform();
}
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

bool Component::isActiveAndEnabled() const {
    return enabled_ && owner_->activeInHierarchy();
}

int Component::StartRoutine(Routine routine, std::string name) {
    Ref<GameObject> object(owner_);
    auto alive = [object] {
        GameObject* o = object.get();
        return o && o->activeInHierarchy();
    };
    return scene().routines().Start(std::move(routine), alive, this, std::move(name));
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

#include "game/hazards/AirMovementBase.h"

#include "engine/scene/GameObject.h"
#include "game/camera/CameraFollow.h"
#include "game/core/Linker.h"
#include "game/player/CharacterController2D.h"

namespace game {

void AirMovementBase::EnableIndicator() {
    const Linker* registry = Linker::Instance.get();
    const CharacterController2D* player =
        registry ? registry->characterController2D.get() : nullptr;
    if (!player || !player->ReturnEnemyTracing())
        return;
    if (eng::GameObject* marker = gameObject().GetChild(0))
        marker->SetActive(true);
}

std::optional<eng::Vec3> AirMovementBase::ViewportPosition() const {
    const Linker* registry = Linker::Instance.get();
    const CameraFollow* view = registry ? registry->cameraFollow.get() : nullptr;
    if (!view)
        return std::nullopt;
    return view->ReturnWorldToViewPortPoint(transform().position());
}

void AirMovementBase::MoveBy(eng::Vec3 step) {
    transform().SetPosition(transform().position() + step);
}

void AirMovementBase::Reflect(eng::FieldWriter& out) const {
    out.Add("speed", speed);
}

}  // namespace game

/*
 * Looks up the player and the camera through Linker on each call, so a missing one leaves the
 * marker hidden or the position unset, and gives subclasses their position test and step.
 */
#include "game/hazards/AirMovementBase.h"

#include "engine/scene/GameObject.h"
#include "game/camera/CameraFollow.h"
#include "game/core/Linker.h"
#include "game/player/CharacterController2D.h"

namespace game {

void AirMovementBase::EnableIndicator() {
    const CharacterController2D* player = Linker::GetCharacterController2D();
    if (!player || !player->ReturnEnemyTracing())
        return;
    if (eng::GameObject* marker = gameObject().GetChild(0))
        marker->SetActive(true);
}

std::optional<eng::Vec3> AirMovementBase::ViewportPosition() const {
    const CameraFollow* view = Linker::GetCameraFollow();
    if (!view)
        return std::nullopt;
    return view->ReturnWorldToViewPortPoint(transform().position());
}

// The step is in world units, while the bounds that members test are in viewport units.
void AirMovementBase::MoveBy(eng::Vec3 step) {
    transform().SetPosition(transform().position() + step);
}

}  // namespace game

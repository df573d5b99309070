#include "game/world/ObjectRenderingBase.h"

#include "engine/scene/GameObject.h"
#include "game/camera/CameraFollow.h"
#include "game/core/Linker.h"

namespace game {

void ObjectRenderingBase::CullBehind(float threshold) {
    const CameraFollow* camera = Linker::GetCameraFollow();
    if (!camera)
        return;
    if (camera->ReturnWorldToViewPortPoint(transform().position()).x < threshold)
        gameObject().SetActive(false);
}

}  // namespace game

/*
 * Deactivates an object once its viewport x falls below a threshold; the member form forwards to
 * the free function. While there is no camera follow, nothing is culled.
 */
#include "game/world/ObjectRenderingBase.h"

#include "engine/scene/GameObject.h"
#include "game/camera/CameraFollow.h"
#include "game/core/Linker.h"

namespace game {

void ObjectRenderingBase::CullBehind(float threshold) {
    DeactivateBehindView(*this, threshold);
}

void DeactivateBehindView(eng::Component& self, float threshold) {
    const CameraFollow* camera = Linker::GetCameraFollow();
    if (!camera)
        return;
    if (camera->ReturnWorldToViewPortPoint(self.transform().position()).x < threshold)
        self.gameObject().SetActive(false);
}

}  // namespace game

#include "game/camera/AspectRatioFitter.h"

#include <cmath>

#include "engine/platform/Services.h"
#include "engine/render/Camera.h"
#include "game/camera/CameraFollow.h"
#include "game/core/Linker.h"

namespace game {

void AspectRatioFitter::Start() {
    ChangeCamAspect();
}

void AspectRatioFitter::ChangeCamAspect() {
    const CameraFollow* follow = Linker::GetCameraFollow();
    eng::Camera* camera = follow ? follow->ReturnCam() : nullptr;
    if (!camera)
        return;
    const eng::Rect& safe = services().screen.safeArea;
    const eng::Vec2 ratio = GetAspectRatio(safe.w, safe.h);
    camera->SetAspect(ratio.x / ratio.y);
}

eng::Vec2 AspectRatioFitter::GetAspectRatio(float x, float y) {
    // Both roundings send halves to the even neighbour (the default rounding mode); the two-place
    // rounding goes through double so that p * 100 carries no extra float error.
    const float r = x / y;
    for (int n = 1;; ++n) {
        const float p = r * static_cast<float>(n);
        const double twoPlaces = std::nearbyint(static_cast<double>(p) * 100.0) / 100.0;
        if (twoPlaces == static_cast<double>(std::nearbyintf(p)))
            return {static_cast<float>(twoPlaces), static_cast<float>(n)};
    }
}

}  // namespace game

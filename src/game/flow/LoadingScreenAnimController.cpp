/*
 * Adds a sine step of the time since the level loaded to the object's height on each update,
 * reading the position back first, so the transform alone holds the running sum.
 */
#include "game/flow/LoadingScreenAnimController.h"

#include <cmath>

#include "engine/platform/Services.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace game {

void LoadingScreenAnimController::Update() {
    const float t = services().time.TimeSinceLevelLoad();
    transform().SetPosition(transform().position() + eng::Vec3{0, std::sin(t * freq) * radius, 0});
}

void LoadingScreenAnimController::Describe(eng::Schema<LoadingScreenAnimController>& s) {
    s.Field("radius", &LoadingScreenAnimController::radius);
    s.Field("freq", &LoadingScreenAnimController::freq);
}

}  // namespace game

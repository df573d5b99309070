/*
 * Holds the camera still until the player crosses the middle of the view, then takes its x from
 * the player's. Start launches a routine that polls the player and sets canFollow. Update records
 * the farthest x in maxCamX and derives the left limit tempX from it, and LateUpdate reads
 * canFollow and tempX to place the camera. The conversion methods go through mainCam, so Awake
 * must have run before other components call them.
 */
#include "game/camera/CameraFollow.h"

#include <algorithm>

#include "engine/platform/Services.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "game/core/Linker.h"
#include "game/player/CharacterController2D.h"

namespace game {

namespace {
// How often the routine looks whether the player has passed the middle of the screen.
constexpr float kFollowCheckInterval = 0.1f;

}  // namespace

void CameraFollow::Awake() {
    mainCam = gameObject().GetComponent<eng::Camera>();
    cameraTransform = &gameObject();
}

void CameraFollow::Start() {
    StartRoutine(CalculateDistanceFromScreenCenter(), "CalculateDistanceFromScreenCenter");
}

// The threshold is converted once, before the loop, so it stays the world x of the middle of the
// view at the start. A crossing is noticed up to one interval late. The routine ends there, as
// nothing in this class clears canFollow again.
eng::Routine CameraFollow::CalculateDistanceFromScreenCenter() {
    // Integer division on purpose: the middle pixel column of an odd-width screen rounds down.
    const int halfWidth = services().screen.width / 2;
    const float screenBoundsX = ReturnScreenToWorldPos(static_cast<float>(halfWidth), 0).x;
    for (;;) {
        const CharacterController2D* player = Linker::GetCharacterController2D();
        if (player && player->ReturnPlayerPosX() > screenBoundsX) {
            canFollow = true;
            co_return;
        }
        co_await eng::WaitSeconds(kFollowCheckInterval);
    }
}

void CameraFollow::Update() {
    const CharacterController2D* player = Linker::GetCharacterController2D();
    if (!player)
        return;
    const float p = player->ReturnPlayerPosX();
    // The limit only moves right: a player reaching x = 25 sets tempX to 15. Up to x = 10 it keeps
    // its initial 0.
    if (p > maxCamX && p > kMaxLag) {
        maxCamX = p;
        tempX = p - kMaxLag;
    }
}

void CameraFollow::LateUpdate() {
    const CharacterController2D* player = Linker::GetCharacterController2D();
    if (!canFollow || !player || player->ReturnIsOver() || !cameraTransform)
        return;
    eng::Transform& t = cameraTransform->transform();
    eng::Vec3 position = t.position();
    // With tempX at 15, a player who falls back to 12 leaves the camera at 15. The y and z are
    // written back as read.
    position.x = std::max(player->ReturnPlayerPosX(), tempX);
    t.SetPosition(position);
}

eng::Vec3 CameraFollow::ReturnWorldToViewPortPoint(eng::Vec3 value) const {
    return mainCam->WorldToViewportPoint(value);
}

// The caller's z is ignored; the near clip plane's distance takes its place.
eng::Vec3 CameraFollow::ReturnViewportToWorldPoint(eng::Vec3 value) const {
    return mainCam->ViewportToWorldPoint({value.x, value.y, mainCam->nearClipPlane});
}

eng::Vec3 CameraFollow::ReturnScreenToWorldPos(float xPos, float yPos) const {
    return mainCam->ScreenToWorldPoint({xPos, yPos, mainCam->nearClipPlane});
}

eng::Vec3 CameraFollow::ReturnScreenToViewPortPos(eng::Vec3 value) const {
    return mainCam->ScreenToViewportPoint(value);
}

eng::Vec3 CameraFollow::ReturnMainCamPos() const {
    return cameraTransform->transform().position();
}

// Can be null, which AspectRatioFitter checks before setting the aspect.
eng::Camera* CameraFollow::ReturnCam() const {
    return mainCam.get();
}

void CameraFollow::Describe(eng::Schema<CameraFollow>& s) {
    s.Field("mainCam", &CameraFollow::mainCam);
    s.Field("canFollow", &CameraFollow::canFollow);
    s.Field("maxCamX", &CameraFollow::maxCamX);
    s.Field("tempX", &CameraFollow::tempX);
    s.Field("cameraTransform", &CameraFollow::cameraTransform);
    s.Operation("ReturnWorldToViewPortPoint", &CameraFollow::ReturnWorldToViewPortPoint);
    s.Operation("ReturnViewportToWorldPoint", &CameraFollow::ReturnViewportToWorldPoint);
    s.Operation("ReturnScreenToWorldPos", &CameraFollow::ReturnScreenToWorldPos);
    s.Operation("ReturnScreenToViewPortPos", &CameraFollow::ReturnScreenToViewPortPos);
    s.Operation("ReturnMainCamPos", &CameraFollow::ReturnMainCamPos);
    s.Operation("ReturnCam", &CameraFollow::ReturnCam);
}

// Points and vectors as numbers: ReturnWorldToViewPortPoint 3 1 0 prints [x, y, z].
}  // namespace game

/*
 * Scrolls the camera along x after the player and converts coordinates through that same camera.
 * Awake caches the camera and its object, which the other methods rely on; Start then launches a
 * routine that polls until the player passes mid-screen and sets canFollow. Update turns the
 * farthest x reached into the left limit tempX, and LateUpdate applies that limit when it moves
 * the object. Reflect and Operations expose the fields and conversions by name.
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

eng::Routine CameraFollow::CalculateDistanceFromScreenCenter() {
    // Integer division on purpose: the middle pixel column of an odd-width screen rounds down.
    const int halfWidth = services().screen.width / 2;
    // Sampled once, before the first wait, so the threshold stays a fixed world x for the whole
    // life of the routine.
    const float screenBoundsX = ReturnScreenToWorldPos(static_cast<float>(halfWidth), 0).x;
    for (;;) {
        const CharacterController2D* player = Linker::GetCharacterController2D();
        if (player && player->ReturnPlayerPosX() > screenBoundsX) {
            // Nothing here clears the flag again, so the routine can end and walking back does not
            // stop the following.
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
    // The limit can only grow, because maxCamX must be beaten first. A player at 25 sets tempX to
    // 15, and walking back to 12 leaves it there. Up to x = 10 it keeps its initial 0, so it never
    // turns negative.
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
    // With tempX at 15, a player at 18 puts the camera at 18, while one at 12 holds it at 15.
    position.x = std::max(player->ReturnPlayerPosX(), tempX);
    t.SetPosition(position);
}

eng::Vec3 CameraFollow::ReturnWorldToViewPortPoint(eng::Vec3 value) const {
    return mainCam->WorldToViewportPoint(value);
}

eng::Vec3 CameraFollow::ReturnViewportToWorldPoint(eng::Vec3 value) const {
    // The caller's z is ignored and replaced by the near clip plane's distance, so code placing
    // flat objects must set its own z afterwards.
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

eng::Camera* CameraFollow::ReturnCam() const {
    return mainCam.get();
}

void CameraFollow::Reflect(eng::FieldWriter& out) const {
    out.Add("mainCam", mainCam);
    out.Add("canFollow", canFollow);
    out.Add("maxCamX", maxCamX);
    out.Add("tempX", tempX);
    out.Add("cameraTransform", cameraTransform);
}

// Points and vectors as numbers: ReturnWorldToViewPortPoint 3 1 0 prints [x, y, z].
void CameraFollow::Operations(eng::OperationTable& ops) {
    ops.Add("ReturnWorldToViewPortPoint",
            [this](const eng::Args& a) { return ReturnWorldToViewPortPoint(a.Vector3(0)); });
    ops.Add("ReturnViewportToWorldPoint",
            [this](const eng::Args& a) { return ReturnViewportToWorldPoint(a.Vector3(0)); });
    ops.Add("ReturnScreenToWorldPos",
            [this](const eng::Args& a) { return ReturnScreenToWorldPos(a.Float(0), a.Float(1)); });
    ops.Add("ReturnScreenToViewPortPos",
            [this](const eng::Args& a) { return ReturnScreenToViewPortPos(a.Vector3(0)); });
    ops.Add("ReturnMainCamPos", [this](const eng::Args&) { return ReturnMainCamPos(); });
    ops.Add("ReturnCam", [this](const eng::Args&) { return ReturnCam(); });
}

}  // namespace game

#pragma once
// Moves the camera with the player once the player has passed the middle of the screen, never
// lets the view slide back more than 10 units behind the farthest point reached, keeps its
// height; and is the one place other components convert world, viewport and screen coordinates.
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace eng {
class Camera;
class GameObject;
}  // namespace eng

namespace game {

class CameraFollow final : public eng::Component {
    QUILL_COMPONENT(CameraFollow)

    static constexpr float kMaxLag = 10;

    eng::Ref<eng::Camera> mainCam;
    bool canFollow = false;
    float maxCamX = 0;
    float tempX = 0;
    eng::Ref<eng::GameObject> cameraTransform;

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;

    eng::Vec3 ReturnWorldToViewPortPoint(eng::Vec3 value) const;
    eng::Vec3 ReturnViewportToWorldPoint(eng::Vec3 value) const;
    eng::Vec3 ReturnScreenToWorldPos(float xPos, float yPos) const;
    eng::Vec3 ReturnScreenToViewPortPos(eng::Vec3 value) const;
    eng::Vec3 ReturnMainCamPos() const;
    eng::Camera* ReturnCam() const;

    static void Describe(eng::Schema<CameraFollow>& s);

  private:
    eng::Routine CalculateDistanceFromScreenCenter();
};

}  // namespace game

#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "game/art/Palette.h"
#include "game/core/Linker.h"
#include "game/scenes/Scenes.h"

namespace game {

namespace {
// Which component types run first, in order: the registry before everything (others read it in
// their creation calls), the camera before what is placed relative to its view.
const std::vector<std::string> kExecutionOrder = {
    "Linker",
    "Camera",
    "CameraFollow",
    "ObjectPositionInitializer",
    "CharacterController2D",
    "UpgradeManager",
    "WeaponPurchaseManager",
    "GameManager",
};
}  // namespace

void BuildGameScene(eng::Scene& scene) {
    scene.SetExecutionOrder(kExecutionOrder);

    scene.CreateObject("Linker").AddComponent<Linker>();

    auto& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.transform().SetPosition({0, 0, -10});
    auto& camera = cameraObject.AddComponent<eng::Camera>();
    camera.backgroundColor = palette::kNightBottom;
}

}  // namespace game

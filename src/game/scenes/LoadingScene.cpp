#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "game/art/LoadingArt.h"
#include "game/art/Palette.h"
#include "game/art/Sounds.h"
#include "game/flow/LoadingScreenAnimController.h"
#include "game/flow/SceneLoader.h"
#include "game/scenes/SceneBuild.h"
#include "game/scenes/Scenes.h"

namespace game {

namespace {
// Tuning: the per-frame step swings between -radius and +radius, so a small radius keeps the
// picture's drift to about a third of a unit at 60 frames per second.
constexpr float kPictureRadius = 0.006f;
constexpr float kPictureFreq = 2.2f;
// Draw order: the picture in front of its background.
constexpr int kBackgroundOrder = -10;
constexpr int kPictureOrder = 0;
}  // namespace

void BuildLoadingScene(eng::Scene& scene) {
    scene.SetExecutionOrder(
        {eng::Camera::kTypeName, SceneLoader::kTypeName, LoadingScreenAnimController::kTypeName});

    auto& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.transform().SetPosition({0, 0, -10});
    auto& camera = cameraObject.AddComponent<eng::Camera>();
    camera.backgroundColor = palette::kNightTop;

    auto& background = scene.CreateObject("Background");
    AddSprite(background, art::LoadingBackground(), kBackgroundOrder);

    auto& picture = scene.CreateObject("LoadingPicture");
    picture.transform().SetPosition({0, 0.3f, 0});
    AddSprite(picture, art::LoadingPicture(), kPictureOrder);
    auto& anim = picture.AddComponent<LoadingScreenAnimController>();
    anim.radius = kPictureRadius;
    anim.freq = kPictureFreq;

    scene.CreateObject("SceneLoader").AddComponent<SceneLoader>();

    // The game scene's sounds take longer to synthesize than the scene takes to build: start
    // them now, while the loading picture shows.
    art::Sounds(scene.services());
}

}  // namespace game

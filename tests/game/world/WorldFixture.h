#pragma once
// A headless game scene holding the registry, the world part (camera, start layout, ceiling,
// background) and a player whose position the test sets by hand: its controller is disabled, so
// only its accessors run, and nothing moves it but the test.
#include <optional>

#include "engine/app/Harness.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/camera/AspectRatioFitter.h"
#include "game/camera/CameraFollow.h"
#include "game/camera/ObjectPositionInitializer.h"
#include "game/core/Linker.h"
#include "game/player/CharacterController2D.h"
#include "game/scenes/GameSceneParts.h"
#include "game/scenes/Scenes.h"
#include "game/world/TileSpawner.h"
#include "support/TempDir.h"

namespace world_testing {

struct WorldOptions {
    int width = 1920;
    int height = 1080;
    std::optional<eng::Rect> safeArea;
    unsigned seed = 1;

    WorldOptions& Screen(int w, int h) {
        width = w;
        height = h;
        return *this;
    }
    WorldOptions& SafeArea(std::optional<eng::Rect> area) {
        safeArea = area;
        return *this;
    }
    WorldOptions& Seed(unsigned s) {
        seed = s;
        return *this;
    }
};

inline void BuildWorldTestScene(eng::Scene& scene) {
    scene.SetExecutionOrder(
        {game::Linker::kTypeName, eng::Camera::kTypeName, game::CameraFollow::kTypeName,
         game::ObjectPositionInitializer::kTypeName, game::AspectRatioFitter::kTypeName,
         game::CharacterController2D::kTypeName, game::TileSpawner::kTypeName});
    game::GameSceneRefs refs{scene};
    refs.linker = &scene.CreateObject("Linker").AddComponent<game::Linker>();
    game::BuildWorld(refs);

    eng::GameObject& player = scene.CreateObject("Player");
    auto& controller = player.AddComponent<game::CharacterController2D>();
    controller.playerTransform = &player;
    controller.SetEnabled(false);
    refs.player = &player;
    refs.characterController2D = &controller;

    game::WireWorld(refs);
    refs.linker->cameraFollow = refs.cameraFollow;
    refs.linker->tileSpawner = refs.tileSpawner;
    refs.linker->characterController2D = refs.characterController2D;
}

class WorldHarness {
  public:
    explicit WorldHarness(WorldOptions o = {}) : harness_(Definition(), Options(o)) {}

    eng::Harness& h() { return harness_; }
    eng::Scene& scene() { return harness_.scene(); }
    game::CameraFollow& follow() { return *scene().FindComponent<game::CameraFollow>(); }
    eng::Camera& camera() { return *follow().ReturnCam(); }
    game::TileSpawner& spawner() { return *scene().FindComponent<game::TileSpawner>(); }
    game::CharacterController2D& player() {
        return *scene().FindComponent<game::CharacterController2D>();
    }
    eng::Transform& playerTransform() { return scene().Find("Player")->transform(); }
    eng::Transform& cameraTransform() { return follow().gameObject().transform(); }

    void SetPlayerX(float x) {
        eng::Vec3 p = playerTransform().position();
        p.x = x;
        playerTransform().SetPosition(p);
    }
    void Frames(int n) { harness_.Frames(n); }

  private:
    static eng::GameDefinition Definition() {
        eng::GameDefinition d = game::Definition();
        d.addScenes = [](eng::SceneManager& scenes) { scenes.Add("World", BuildWorldTestScene); };
        return d;
    }
    eng::Options Options(const WorldOptions& o) {
        eng::Options options;
        options.dataDir = dir_.path().string();
        options.seed = o.seed;
        options.screen = std::pair{o.width, o.height};
        options.safeArea = o.safeArea;
        return options;
    }

    testing_support::TempDir dir_;
    eng::Harness harness_;
};

}  // namespace world_testing

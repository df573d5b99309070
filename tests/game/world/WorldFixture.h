/*
 * Supplies the scene and harness that the world tests share. The scene builder passes one set of
 * references through the game's own build and wiring functions, adding the player in between, and
 * at the end hands the results to the registry. The harness loads that scene through the game's
 * normal definition, with the scene list swapped, and gives tests typed access to the camera, the
 * spawner and the player.
 */
#pragma once
// A headless game scene holding the registry, the world part (camera, start layout, ceiling,
// background) and a player whose position the test sets by hand: its controller is disabled, so
// only its accessors run, and nothing moves it but the test.
#include <utility>

#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/camera/AspectRatioFitter.h"
#include "game/camera/CameraFollow.h"
#include "game/camera/ObjectPositionInitializer.h"
#include "game/core/Linker.h"
#include "game/hazards/EnemyIndicatorController.h"
#include "game/player/CharacterController2D.h"
#include "game/scenes/GameHarness.h"
#include "game/scenes/GameSceneParts.h"
#include "game/scenes/Scenes.h"
#include "game/world/TileSpawner.h"

namespace world_testing {

// The order matters: the registry is created first, the world is built, the player joins refs, and
// WireWorld then works on refs that include the player. The registry's fields are copied last,
// once refs holds all four.
inline void BuildWorldTestScene(eng::Scene& scene) {
    // The registry comes first, the camera and what moves or fits it next, and the spawner last,
    // after the camera and controller it is listed with.
    scene.SetExecutionOrder(
        {game::Linker::kTypeName, eng::Camera::kTypeName, game::CameraFollow::kTypeName,
         game::ObjectPositionInitializer::kTypeName, game::AspectRatioFitter::kTypeName,
         game::CharacterController2D::kTypeName, game::TileSpawner::kTypeName});
    game::GameSceneRefs refs{scene};
    refs.linker = &scene.CreateObject("Linker").AddComponent<game::Linker>();
    game::BuildWorld(refs);

    eng::GameObject& player = scene.CreateObject("Player");
    auto& controller = player.AddComponent<game::CharacterController2D>();
    // The controller's accessors read the player through this field, so it is set although the
    // controller is disabled.
    controller.playerTransform = &player;
    controller.SetEnabled(false);
    refs.player = &player;
    refs.characterController2D = &controller;

    game::WireWorld(refs);
    refs.linker->cameraFollow = refs.cameraFollow;
    refs.linker->tileSpawner = refs.tileSpawner;
    refs.linker->characterController2D = refs.characterController2D;
    refs.linker->enemyIndicatorController = refs.enemyIndicatorController;
}

// Runs the test scene in place of the game's. Its accessors look the component up on each call, so
// they hold no pointer that a scene load could leave behind.
class WorldHarness : public game_testing::SceneHarness {
  public:
    explicit WorldHarness(game_testing::Setup setup = {})
        : SceneHarness(Definition(), 0, std::move(setup)) {}

    game::CameraFollow& follow() { return Find<game::CameraFollow>(); }
    eng::Camera& camera() { return game_testing::Required(follow().ReturnCam(), "the camera"); }
    game::TileSpawner& spawner() { return Find<game::TileSpawner>(); }
    eng::Transform& playerTransform() {
        return game_testing::Required(scene().Find("Player"), "Player").transform();
    }
    eng::Transform& cameraTransform() { return follow().gameObject().transform(); }

    // Keeps y and z, so a test can move the player along the run without lifting it.
    void SetPlayerX(float x) {
        eng::Vec3 p = playerTransform().position();
        p.x = x;
        playerTransform().SetPosition(p);
    }

  private:
    // Static, because it is called to build the base class's argument, before this object exists.
    // Assigning addScenes replaces the game's scene list, so "World" is the one scene added and
    // has index 0, which the constructor asks for.
    static eng::GameDefinition Definition() {
        eng::GameDefinition d = game::Definition();
        d.addScenes = [](eng::SceneManager& scenes) { scenes.Add("World", BuildWorldTestScene); };
        return d;
    }
};

}  // namespace world_testing

#pragma once
// A headless scene holding the registry, a camera with its follower, the player part of the game
// scene (archer, hook, hand hooks, platforms, effects) and, when asked for, one terrain slab
// across the throw direction. Tests Step: every frame makes exactly one physics step, so a force
// added between two frames shows whole in the velocity after the next one.
#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/DistanceJoint2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/camera/CameraFollow.h"
#include "game/core/Linker.h"
#include "game/hook/GrapplingHook.h"
#include "game/hook/SwingingHookController.h"
#include "game/player/CharacterController2D.h"
#include "game/scenes/GameHarness.h"
#include "game/scenes/GameSceneParts.h"
#include "game/scenes/Scenes.h"
#include "support/TempDir.h"

namespace player_testing {

using game_testing::kGravityStep;
using game_testing::kStep;

struct PlayerSetup {
    int width = 1920;
    int height = 1080;
    std::optional<eng::Rect> safeArea;
    eng::Vec3 start{-5, -2, 0};
    float jumpForce = 400;
    // A wide terrain slab whose underside the throw from the start meets this far along its
    // direction; none when unset.
    std::optional<float> ceilingAlongThrow;

    PlayerSetup& Ceiling(float along) {
        ceilingAlongThrow = along;
        return *this;
    }
    PlayerSetup& JumpForce(float force) {
        jumpForce = force;
        return *this;
    }

    // The unit throw direction for a player at the start.
    eng::Vec2 ThrowDirection() const {
        const eng::Rect area = safeArea.value_or(
            eng::Rect{0, 0, static_cast<float>(width), static_cast<float>(height)});
        const float s = 6 * area.w / area.h;
        return eng::Vec2{s + start.x, s + start.y}.Normalized();
    }
};

inline void BuildPlayerTestScene(eng::Scene& scene, const PlayerSetup& setup) {
    scene.SetExecutionOrder({game::Linker::kTypeName, eng::Camera::kTypeName,
                             game::CameraFollow::kTypeName, game::CharacterController2D::kTypeName,
                             game::GrapplingHook::kTypeName,
                             game::SwingingHookController::kTypeName});
    game::GameSceneRefs refs{scene};
    refs.linker = &scene.CreateObject("Linker").AddComponent<game::Linker>();

    eng::GameObject& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.transform().SetPosition({0, 0, -10});
    cameraObject.AddComponent<eng::Camera>();
    refs.cameraFollow = &cameraObject.AddComponent<game::CameraFollow>();

    game::BuildPlayer(refs);
    refs.player->transform().SetPosition(setup.start);
    refs.characterController2D->m_JumpForce = setup.jumpForce;
    game::WirePlayer(refs);

    if (setup.ceilingAlongThrow) {
        const eng::Vec2 hitAt = eng::Vec2{setup.start.x, setup.start.y} +
                                setup.ThrowDirection() * *setup.ceilingAlongThrow;
        eng::GameObject& slab = scene.CreateObject("Ceiling");
        slab.layer = game::kTerrainLayer;
        slab.transform().SetPosition({hitAt.x, hitAt.y + 0.5f, 0});
        slab.AddComponent<eng::BoxCollider2D>().size = {200, 1};
    }

    game::Linker& l = *refs.linker;
    l.cameraFollow = refs.cameraFollow;
    l.characterController2D = refs.characterController2D;
    l.grapplingHook = refs.grapplingHook;
    l.hookController = refs.hookController;
}

class PlayerHarness : public game_testing::SceneHarness {
  public:
    explicit PlayerHarness(PlayerSetup setup = {},
                           std::shared_ptr<testing_support::TempDir> dir = {},
                           std::function<void(eng::Engine&)> prepare = {})
        : SceneHarness(Definition(setup, std::move(prepare)), 0,
                       game_testing::Setup()
                           .Screen(setup.width, setup.height)
                           .SafeArea(setup.safeArea)
                           .Dir(std::move(dir))),
          setup_(setup) {
        Step();  // every first-frame call
    }

    game::GrapplingHook& hook() { return Find<game::GrapplingHook>(); }
    game::SwingingHookController& hand() { return Find<game::SwingingHookController>(); }
    eng::DistanceJoint2D& joint() {
        return game_testing::Required(hook().joint, "GrapplingHook.joint");
    }
    eng::Animator& archer() {
        return game_testing::Required(player().animator, "CharacterController2D.animator");
    }
    eng::Vec3 position() { return player().gameObject().transform().position(); }

    // The velocity change that one step makes after `action`.
    template <class Action>
    eng::Vec2 DeltaV(Action action) {
        const eng::Vec2 before = body().velocity();
        action();
        Step();
        return body().velocity() - before;
    }
    // In the air as after a launch, exactly at the start: jumps and throws behave as airborne.
    void Airborne() {
        player().isFirst = true;
        player().m_Grounded = false;
        player().SetPlayerPos(setup_.start);
    }

  private:
    static eng::GameDefinition Definition(PlayerSetup setup,
                                          std::function<void(eng::Engine&)> prepare) {
        eng::GameDefinition d = game::Definition();
        d.addScenes = [setup](eng::SceneManager& scenes) {
            scenes.Add("Player",
                       [setup](eng::Scene& scene) { BuildPlayerTestScene(scene, setup); });
        };
        d.prepare = std::move(prepare);
        return d;
    }

    PlayerSetup setup_;
};

}  // namespace player_testing

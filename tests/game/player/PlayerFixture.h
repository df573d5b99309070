#pragma once
// A headless scene holding the registry, a camera with its follower, the player part of the game
// scene (archer, hook, hand hooks, platforms, effects) and, when asked for, one terrain slab
// across the throw direction. Frames run 0.02 s each, so every frame makes exactly one physics
// step: a force added between two frames shows whole in the velocity after the next one.
#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/app/Harness.h"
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
#include "game/scenes/GameSceneParts.h"
#include "game/scenes/Scenes.h"
#include "support/FixedStep.h"
#include "support/TempDir.h"

namespace player_testing {

using testing_support::kStep;
constexpr float kGravityStep = 3 * 9.81f * kStep;  // what gravity takes off the rise per step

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

class PlayerHarness {
  public:
    explicit PlayerHarness(PlayerSetup setup = {},
                           std::shared_ptr<testing_support::TempDir> dir = {},
                           std::function<void(eng::Engine&)> prepare = {})
        : setup_(setup),
          dir_(dir ? std::move(dir) : std::make_shared<testing_support::TempDir>()),
          harness_(Definition(setup, std::move(prepare)), Options(setup)) {
        harness_.engine().Frame(kStep);  // every first-frame call
    }

    eng::Harness& h() { return harness_; }
    eng::Scene& scene() { return harness_.scene(); }
    game::CharacterController2D& player() {
        return *scene().FindComponent<game::CharacterController2D>();
    }
    game::GrapplingHook& hook() { return *scene().FindComponent<game::GrapplingHook>(); }
    game::SwingingHookController& hand() {
        return *scene().FindComponent<game::SwingingHookController>();
    }
    eng::Rigidbody2D& body() { return *player().gameObject().GetComponent<eng::Rigidbody2D>(); }
    eng::DistanceJoint2D& joint() { return *hook().joint; }
    eng::Animator& archer() { return *player().animator; }
    eng::Vec3 position() { return player().gameObject().transform().position(); }

    // Frames of exactly one physics step each.
    void Step(int n = 1) {
        for (int i = 0; i < n; ++i)
            harness_.engine().Frame(kStep);
    }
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
    eng::Options Options(const PlayerSetup& s) const {
        eng::Options options;
        options.dataDir = dir_->path().string();
        options.seed = 7;
        options.screen = std::pair{s.width, s.height};
        options.safeArea = s.safeArea;
        return options;
    }

    PlayerSetup setup_;
    std::shared_ptr<testing_support::TempDir> dir_;
    eng::Harness harness_;
};

}  // namespace player_testing

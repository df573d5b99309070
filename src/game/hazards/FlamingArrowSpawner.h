#pragma once
// Sends flaming arrows and bats at the player from beyond the right edge of the view: one attempt
// every 201 frames of play once the player is past x = 50, from pools of five of each.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"

namespace eng {
class GameObject;
}

namespace game {

class FlamingArrowSpawner final : public eng::Component {
    QUILL_COMPONENT(FlamingArrowSpawner)

    static constexpr int kPoolSize = 5;
    static constexpr float kCountdown = 4;
    static constexpr float kCountdownStep = 0.02f;
    static constexpr float kMinPlayerX = 50;
    static constexpr int kRows = 8;
    static constexpr float kTopRowY = 2.5f;  // world height of row 0; each row 1 lower
    static constexpr float kBeyondView = 5;  // world units right of the view's right edge

    // Set in the scene.
    eng::Template flamingArrow;
    eng::Template bat;
    // Played as a hazard sets off, so the player hears it coming before it shows.
    eng::ClipRef flamingArrowSfx;
    eng::ClipRef batSfx;

    // Run-time state.
    std::vector<eng::Ref<eng::GameObject>> arrowList;
    std::vector<eng::Ref<eng::GameObject>> batList;
    float timeSpan = kCountdown;

    FlamingArrowSpawner();

    void Start() override;
    void Update() override { SpawnArrow(); }

    // The countdown and spawn step of one frame.
    void SpawnArrow();
    // Spawns one hazard of a drawn kind, if one of that kind is free.
    void FindInactiveEnemy();
    eng::Vec3 GenerateSpawnPoint();
    void EnableDelegateIndicator(eng::GameObject& targetTransform, float targetPosY);

    void Reflect(eng::FieldWriter& out) const override;
    void Operations(eng::OperationTable& ops) override;

  private:
    bool IsEligibleFrame() const;
};

}  // namespace game

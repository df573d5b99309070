#pragma once
// Sends flaming arrows and bats at the player from beyond the right edge of the view: one attempt
// every 201 frames of play once the player is past x = 50, from pools of five of each. Its tuning
// (data/tuning.json) lists the kinds it draws from; each needs a pool whose objects carry the
// kind's tag, which the first frame checks.
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "game/data/Tuning.h"

namespace eng {
class GameObject;
}

namespace game {

class FlamingArrowSpawner final : public eng::Component {
    QUILL_COMPONENT(FlamingArrowSpawner)

    static constexpr int kPoolSize = 5;

    // Set in the scene.
    eng::Template flamingArrow;
    eng::Template bat;
    // Played as a hazard sets off, so the player hears it coming before it shows.
    eng::ClipRef flamingArrowSfx;
    eng::ClipRef batSfx;

    // Run-time state.
    std::vector<eng::Ref<eng::GameObject>> arrowList;
    std::vector<eng::Ref<eng::GameObject>> batList;
    float timeSpan = Tuning::Game().flamingArrowSpawner.countdown;

    FlamingArrowSpawner();

    void Start() override;
    void Update() override { SpawnArrow(); }

    // The countdown and spawn step of one frame.
    void SpawnArrow();
    // Spawns one hazard of a drawn kind, if one of that kind is free.
    void FindInactiveEnemy();
    eng::Vec3 GenerateSpawnPoint();
    void EnableDelegateIndicator(eng::GameObject& targetTransform, float targetPosY);

    static void Describe(eng::Schema<FlamingArrowSpawner>& s);

  private:
    struct Pool {
        std::vector<eng::Ref<eng::GameObject>>* list;
        eng::ClipRef* sfx;
    };

    bool IsEligibleFrame() const;
    // The pool of a kind of the tuning's list, by the kind's tag (nullptr: none has it).
    const Pool* PoolOf(const std::string& kind) const;
    // Whether a kind of the tuning's list draws this pool.
    bool DrawnKindOf(const Pool& pool) const;

    std::vector<Pool> pools_;
};

}  // namespace game

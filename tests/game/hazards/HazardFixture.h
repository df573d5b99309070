#pragma once
// The world part of the game scene with its flying hazards: the spawner's pools, the edge
// indicators and a hand-placed player. The camera stays at x = 0 unless a test moves it, so the
// 16:9 view spans x from -8.89 to 8.89 and y from -5 to 5: viewport x -0.1 is world x -10.67,
// viewport x 1 is 8.89, viewport y -0.1 is world y -6.
#include <vector>

#include "engine/scene/GameObject.h"
#include "game/hazards/EnemyIndicatorController.h"
#include "game/hazards/FlamingArrowSpawner.h"
#include "game/world/WorldFixture.h"

namespace hazard_testing {

inline constexpr float kViewHalfWidth = 5.0f * 16 / 9;
inline constexpr float kViewWidth = 2 * kViewHalfWidth;

class HazardHarness : public world_testing::WorldHarness {
  public:
    // The pools fill on the first frame. The camera holds still wherever the test puts the
    // player: hazards are placed and measured against a view that does not move.
    HazardHarness() {
        follow().SetEnabled(false);
        Frames(1);
    }

    game::FlamingArrowSpawner& hazards() { return Find<game::FlamingArrowSpawner>(); }
    game::EnemyIndicatorController& indicators() { return Find<game::EnemyIndicatorController>(); }
    eng::GameObject& arrow(int i) { return *hazards().arrowList.at(static_cast<size_t>(i)); }
    eng::GameObject& bat(int i) { return *hazards().batList.at(static_cast<size_t>(i)); }
    eng::GameObject& spider(int i) { return *spawner().spiders.at(static_cast<size_t>(i)); }

    // A player under way (or not), past x = 50 (or not): the spawner's eligibility.
    void PlayerUnderWay(float x = 60) {
        player().isFirst = true;
        SetPlayerX(x);
    }

    int ActiveIndicators() {
        int n = 0;
        for (const auto& i : indicators().enemyIndicators)
            n += i->activeSelf() ? 1 : 0;
        return n;
    }
    std::vector<eng::GameObject*> ActiveHazards() {
        std::vector<eng::GameObject*> out;
        for (auto* pool : {&hazards().arrowList, &hazards().batList})
            for (const auto& h : *pool)
                if (h->activeSelf())
                    out.push_back(h.get());
        return out;
    }
};

// As the spawners do: placed, then made active.
inline void Place(eng::GameObject& object, eng::Vec3 at) {
    object.transform().SetPosition(at);
    object.SetActive(true);
}

inline eng::Vec3 Position(eng::GameObject& object) {
    return object.transform().position();
}

}  // namespace hazard_testing

// A long headless run of the game scene with a scripted swinging player: the cost of each frame
// over 10,000 frames, its growth (pools, no allocation creep) and the memory the run holds.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <numeric>

#include "engine/app/Harness.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Scene.h"
#include "game/core/Linker.h"
#include "game/flow/GameManager.h"
#include "game/hook/GrapplingHook.h"
#include "game/player/CharacterController2D.h"
#include "game/scenes/Scenes.h"

namespace {

using Clock = std::chrono::steady_clock;

// Swings as a player would: throws the hook while falling free, lets go past the anchor, and
// restarts when the run ends.
class SwingBot {
  public:
    void Act(eng::Harness& h) {
        game::Linker* l = game::Linker::Instance.get();
        if (!l || !l->characterController2D || !l->grapplingHook)
            return;
        game::CharacterController2D& player = *l->characterController2D;
        game::GrapplingHook& hook = *l->grapplingHook;
        ++framesInState_;
        if (player.ReturnIsOver() || !player.IsPlayerActive()) {
            if (framesInState_ > 90) {
                ++restarts;
                l->gameManager->RestartLevel();
                framesInState_ = 0;
            }
            return;
        }
        if (!player.IsFirst()) {
            if (framesInState_ > 40)
                Jump(player);
            return;
        }
        const eng::Vec2 v = player.m_Rigidbody2D ? player.m_Rigidbody2D->velocity() : eng::Vec2{};
        if (hook.ReturnHolding()) {
            // Let go on the upswing, ahead of the anchor.
            const bool pastAnchor = player.ReturnPlayerPosX() > hook.hit.point.x + 0.5f;
            if ((pastAnchor && v.x > 0 && v.y > 0) || framesInState_ > 120)
                Jump(player);
        } else if (v.y < 0 && player.transform().position().y < 1.0f) {
            // Well below the ceiling, so the rope gets some length.
            hook.ThrowHook();
            if (hook.ReturnHolding())
                framesInState_ = 0;
        }
        (void)h;
    }

  private:
    void Jump(game::CharacterController2D& player) {
        player.ApplyJump();
        framesInState_ = 0;
    }
    int framesInState_ = 0;

  public:
    int restarts = 0;
};

long ResidentKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

void SwingingRun(benchmark::State& state) {
    constexpr int kFrames = 10000;
    // Four levels down, so that the shared store (the fourth ancestor) stays inside too.
    const auto top = std::filesystem::temp_directory_path() / "quill-bench-run";
    const auto dir = top / "Android" / "data" / "quillmoor" / "files";
    std::filesystem::remove_all(top);
    std::filesystem::create_directories(dir);
    for (auto _ : state) {
        eng::Options options = eng::Harness::OptionsFor(dir);
        options.seed = 7;
        options.screen = std::pair{1920, 1080};
        eng::Harness h(game::Definition(), options, game::kGameSceneIndex);
        game::GameManager::isFirst = true;  // straight into a run, as after a restart
        h.engine().scenes().LoadScene(game::kGameSceneIndex);
        h.Frames(2);

        SwingBot bot;
        std::vector<double> micros(kFrames);
        float farthest = 0;
        for (int i = 0; i < kFrames; ++i) {
            bot.Act(h);
            const auto start = Clock::now();
            h.engine().Frame(eng::Engine::kHeadlessFrame);
            micros[static_cast<size_t>(i)] =
                std::chrono::duration<double, std::micro>(Clock::now() - start).count();
            if (auto* l = game::Linker::Instance.get(); l && l->characterController2D)
                farthest = std::max(farthest, l->characterController2D->ReturnPlayerPosX());
        }
        auto windowMean = [&](int at) {
            const auto from = micros.begin() + at - 500, to = micros.begin() + at;
            return std::accumulate(from, to, 0.0) / 500.0;
        };
        state.counters["mean_us"] = std::accumulate(micros.begin(), micros.end(), 0.0) / kFrames;
        state.counters["worst_us"] = *std::max_element(micros.begin() + 10, micros.end());
        state.counters["around_1000_us"] = windowMean(1000);
        state.counters["around_10000_us"] = windowMean(kFrames);
        state.counters["farthest_x"] = farthest;
        state.counters["restarts"] = bot.restarts;
        state.counters["max_rss_MB"] = static_cast<double>(ResidentKilobytes()) / 1024.0;
    }
    std::filesystem::remove_all(top);
}
BENCHMARK(SwingingRun)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

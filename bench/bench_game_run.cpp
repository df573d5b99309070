// A long headless run of the game scene with a scripted swinging player: the cost of each frame
// over 10,000 frames, its growth (pools, no allocation creep), the heap allocations a steady frame
// makes (counted by this binary's operator new) and the memory the run holds; and
// 20,000 frames with every hazard and gem in play beside the same run without them.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <numeric>
#include <vector>

#include "engine/app/Harness.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Scene.h"
#include "game/art/Sounds.h"
#include "game/camera/CameraFollow.h"
#include "game/core/Linker.h"
#include "game/flow/GameManager.h"
#include "game/hazards/FlamingArrowSpawner.h"
#include "game/hook/GrapplingHook.h"
#include "game/player/CharacterController2D.h"
#include "game/scenes/Scenes.h"
#include "game/world/ParallaxBackground.h"
#include "game/world/TileSpawner.h"

namespace {
// Per thread: a frame's allocations are those of the thread that runs it, not those of a worker
// (the sound synthesis) that happens to run meanwhile.
thread_local long long allocations = 0;

void* Allocate(std::size_t size) {
    ++allocations;
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
}  // namespace

// Every allocation of the process goes through these; the runs read the count of their own thread
// around each frame.
void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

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

// The time this thread has run: unlike the wall clock, it leaves out the slices another process
// took from the core meanwhile.
double ThreadCpuMicros() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

long ResidentKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// A data folder four levels inside a temporary folder of its own, so that the shared store (the
// fourth ancestor) stays inside too; removed with the folder.
struct BenchData {
    explicit BenchData(const char* name)
        : top(std::filesystem::temp_directory_path() / name),
          dir(top / "Android" / "data" / "quillmoor" / "files") {
        std::filesystem::remove_all(top);
        std::filesystem::create_directories(dir);
    }
    ~BenchData() { std::filesystem::remove_all(top); }
    BenchData(const BenchData&) = delete;
    BenchData& operator=(const BenchData&) = delete;

    std::filesystem::path top, dir;
};

// The game scene on a 16:9 screen, straight into a run as after a restart.
std::unique_ptr<eng::Harness> StartRun(const std::filesystem::path& dir) {
    eng::Options options = eng::Harness::OptionsFor(dir);
    options.seed = 7;
    options.screen = std::pair{1920, 1080};
    auto h = std::make_unique<eng::Harness>(game::Definition(), options, game::kGameSceneIndex);
    game::GameManager::isFirst = true;
    h->engine().scenes().LoadScene(game::kGameSceneIndex);
    // The scene's sounds are synthesised on a worker while the loading picture shows; on one core
    // that worker would take whole time slices from the first seconds of frames, which is
    // start-up, not a steady run.
    game::art::AwaitSounds(h->engine().services());
    return h;
}

void SwingingRun(benchmark::State& state) {
    constexpr int kFrames = 10000;
    const BenchData data("quill-bench-run");
    for (auto _ : state) {
        const std::unique_ptr<eng::Harness> run = StartRun(data.dir);
        eng::Harness& h = *run;
        h.Frames(2);

        SwingBot bot;
        std::vector<double> micros(kFrames), cpuMicros(kFrames);
        std::vector<bool> steady(kFrames, true);
        long long steadyAllocations = 0;
        float farthest = 0;
        const eng::Time& time = h.engine().services().time;
        for (int i = 0; i < kFrames; ++i) {
            bot.Act(h);
            const double loadedAt = time.sceneLoadTime;
            const long long allocatedBefore = allocations;
            const auto start = Clock::now();
            const double cpuStart = ThreadCpuMicros();
            h.engine().Frame(eng::Engine::kHeadlessFrame);
            cpuMicros[static_cast<size_t>(i)] = ThreadCpuMicros() - cpuStart;
            micros[static_cast<size_t>(i)] =
                std::chrono::duration<double, std::micro>(Clock::now() - start).count();
            const long long allocated = allocations - allocatedBefore;
            // A frame that loads a scene, and the first frames of the new one (its first-frame
            // calls), are not steady.
            if (time.sceneLoadTime != loadedAt || i < 10)
                for (int k = i; k < std::min(i + 3, kFrames); ++k)
                    steady[static_cast<size_t>(k)] = false;
            if (steady[static_cast<size_t>(i)])
                steadyAllocations += allocated;
            if (auto* l = game::Linker::Instance.get(); l && l->characterController2D)
                farthest = std::max(farthest, l->characterController2D->ReturnPlayerPosX());
        }
        auto windowMean = [&](int at) {
            const auto from = micros.begin() + at - 500, to = micros.begin() + at;
            return std::accumulate(from, to, 0.0) / 500.0;
        };
        state.counters["mean_us"] = std::accumulate(micros.begin(), micros.end(), 0.0) / kFrames;
        state.counters["worst_us"] = *std::max_element(micros.begin() + 10, micros.end());
        int worstSteady = -1;
        int steadyFrames = 0;
        double worstSteadyCpu = 0;
        for (int i = 0; i < kFrames; ++i)
            if (steady[static_cast<size_t>(i)]) {
                worstSteadyCpu = std::max(worstSteadyCpu, cpuMicros[static_cast<size_t>(i)]);
                if (worstSteady < 0 ||
                    micros[static_cast<size_t>(i)] > micros[static_cast<size_t>(worstSteady)])
                    worstSteady = i;
                ++steadyFrames;
            }
        state.counters["worst_steady_us"] =
            worstSteady < 0 ? 0 : micros[static_cast<size_t>(worstSteady)];
        // Where it fell, to tell a one-off (a first use, a write) from noise of the machine.
        state.counters["worst_steady_frame"] = worstSteady;
        // The same on this thread's own clock: a worst frame far above it was preempted.
        state.counters["worst_steady_cpu_us"] = worstSteadyCpu;
        state.counters["allocs_per_frame"] =
            static_cast<double>(steadyAllocations) / std::max(1, steadyFrames);
        state.counters["around_1000_us"] = windowMean(1000);
        state.counters["around_10000_us"] = windowMean(kFrames);
        state.counters["farthest_x"] = farthest;
        state.counters["restarts"] = bot.restarts;
        state.counters["max_rss_MB"] = static_cast<double>(ResidentKilobytes()) / 1024.0;
    }
}
BENCHMARK(SwingingRun)->Unit(benchmark::kMillisecond)->Iterations(1);

// Keeps every flying hazard, spider and gem of the scene in play, placed just ahead of the view
// through the pools the scene filled on its first frame, and keeps the player alive: contacts do
// not kill (as right after a protection took a hit) and a player falling out of the view is put
// back under the ceiling. With `hazards` off it keeps them all out of play instead.
class HazardStage {
  public:
    explicit HazardStage(bool hazards) : hazards_(hazards) {}

    void Act(eng::Harness& h) {
        game::Linker* l = game::Linker::Instance.get();
        if (!l || !l->characterController2D || !l->cameraFollow)
            return;
        game::CharacterController2D& player = *l->characterController2D;
        player.dodged = true;
        const eng::Vec3 cam = l->cameraFollow->ReturnMainCamPos();
        const float x = player.ReturnPlayerPosX();
        if (player.playerTransform && player.IsFirst() &&
            player.playerTransform->transform().position().y < -3.5f)
            player.SetPlayerPos({x, 1, 0});
        eng::Scene& scene = h.scene();
        auto* spawner = scene.FindComponent<game::FlamingArrowSpawner>();
        auto* background = scene.FindComponent<game::ParallaxBackground>();
        auto* tiles = scene.FindComponent<game::TileSpawner>();
        if (!spawner || !background || !tiles)
            return;
        // Right of the view, at the spawner's heights; spiders and gems inside the view ahead.
        for (auto* pool : {&spawner->arrowList, &spawner->batList})
            for (auto& hazard : *pool)
                Keep(*hazard, {cam.x + 10 + Next(6), 2.5f - static_cast<float>(next_ % 8), 0});
        for (auto& spider : tiles->spiders)
            Keep(*spider, {cam.x + Next(8), 0.5f + Next(1.5f), 0});
        for (auto& gem : background->gemList)
            Keep(*gem, {cam.x + Next(8), -4 + Next(6), 0});
    }

  private:
    void Keep(eng::GameObject& object, eng::Vec3 at) {
        if (object.activeSelf() == hazards_)
            return;
        if (hazards_)
            object.transform().SetPosition(at);
        object.SetActive(hazards_);
    }
    // A fixed sequence in [0, range): the same placements on every run.
    float Next(float range) {
        next_ = next_ * 1103515245u + 12345u;
        return static_cast<float>((next_ >> 16) & 0x7fff) / 32768.0f * range;
    }

    bool hazards_;
    unsigned next_ = 1;
};

int ObjectCount(const eng::Scene& scene) {
    int n = 0;
    scene.ForEachObject([&n](eng::GameObject&) { ++n; });
    return n;
}

// 20,000 frames of a swinging run with every hazard and gem in play (argument 1) or none of them
// (argument 0), in one scene: the bot never restarts. Reports the mean and the worst frame cost
// after the scene's first frame, and how many objects appeared after it (none should).
void HazardRun(benchmark::State& state) {
    constexpr int kFrames = 20000;
    const bool hazards = state.range(0) != 0;
    const BenchData data("quill-bench-hazards");
    for (auto _ : state) {
        const std::unique_ptr<eng::Harness> run = StartRun(data.dir);
        eng::Harness& h = *run;
        h.Frames(2);
        const game::Linker* scene = game::Linker::Instance.get();
        const int objects = ObjectCount(h.scene());

        SwingBot bot;
        HazardStage stage(hazards);
        std::vector<double> micros(kFrames);
        float farthest = 0;
        for (int i = 0; i < kFrames; ++i) {
            bot.Act(h);
            stage.Act(h);
            const auto start = Clock::now();
            h.engine().Frame(eng::Engine::kHeadlessFrame);
            micros[static_cast<size_t>(i)] =
                std::chrono::duration<double, std::micro>(Clock::now() - start).count();
            if (auto* l = game::Linker::Instance.get(); l && l->characterController2D)
                farthest = std::max(farthest, l->characterController2D->ReturnPlayerPosX());
        }
        state.counters["mean_us"] = std::accumulate(micros.begin(), micros.end(), 0.0) / kFrames;
        state.counters["worst_us"] = *std::max_element(micros.begin(), micros.end());
        state.counters["farthest_x"] = farthest;
        state.counters["restarts"] = bot.restarts;
        state.counters["same_scene"] = game::Linker::Instance.get() == scene ? 1 : 0;
        state.counters["objects_created"] = ObjectCount(h.scene()) - objects;
    }
}
BENCHMARK(HazardRun)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

// The menu at 1280x720 as the headless automation sees it: one `shot` (the frame drawn by SDL's
// software renderer, then written as PNG), and the software-drawn frame alone, which is what a
// window without an accelerated driver pays every frame. The scene moves a frame between
// iterations, so each one draws afresh; the art is drawn before timing starts.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "engine/app/Harness.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "game/core/SceneIndices.h"
#include "game/scenes/Scenes.h"

namespace {

namespace fs = std::filesystem;

struct Menu {
    Menu() : dir(fs::temp_directory_path() / "quill-bench-shot") {
        fs::remove_all(dir);
        eng::Options options = eng::Harness::OptionsFor(dir);
        options.headless = true;
        options.seed = 1;
        options.screen = std::pair{1280, 720};
        harness =
            std::make_unique<eng::Harness>(game::Definition(), options, game::kGameSceneIndex);
        harness->Frames(10);
        harness->Run("shot " + (dir / "warm.png").string());
    }
    ~Menu() {
        harness.reset();
        fs::remove_all(dir);
    }
    eng::HeadlessBackend& backend() {
        return static_cast<eng::HeadlessBackend&>(harness->engine().backend());
    }

    fs::path dir;
    std::unique_ptr<eng::Harness> harness;
};

void MenuShot(benchmark::State& state) {
    Menu menu;
    const std::string command = "shot " + (menu.dir / "menu.png").string();
    for (auto _ : state) {
        state.PauseTiming();
        menu.harness->Frames(1);
        state.ResumeTiming();
        menu.harness->Run(command);
    }
}
BENCHMARK(MenuShot)->Unit(benchmark::kMillisecond);

void MenuSoftwareFrame(benchmark::State& state) {
    Menu menu;
    for (auto _ : state) {
        state.PauseTiming();
        menu.harness->Frames(1);
        state.ResumeTiming();
        benchmark::DoNotOptimize(menu.backend().frame());
    }
}
BENCHMARK(MenuSoftwareFrame)->Unit(benchmark::kMillisecond);

}  // namespace

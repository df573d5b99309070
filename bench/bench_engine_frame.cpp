// One headless frame of a busy scene: 300 active objects, each with a per-frame component, 100 of
// them trigger colliders moved by setting their positions, and 50 running routines.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>

#include "engine/app/Harness.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Scene.h"

namespace {

// Moves its object along a small circle, as hazards and pickups move, by setting its position.
class Drifter final : public eng::Component {
    QUILL_COMPONENT(Drifter)
    explicit Drifter(float phase) : phase_(phase) {}
    void Update() override {
        phase_ += 0.05f;
        transform().SetLocalPosition({base_.x + std::cos(phase_), base_.y + std::sin(phase_), 0});
    }
    void Start() override { base_ = transform().localPosition(); }

  private:
    float phase_;
    eng::Vec3 base_;
};

eng::Routine Blink(eng::GameObject* target) {
    for (;;) {
        co_await eng::WaitSeconds(0.25f);
        target->transform().SetLocalEulerAngles(
            {0, 0, target->transform().localEulerAngles().z + 1});
        co_await eng::NextFrame();
    }
}

// Keeps 50 routines running, each turning one of the objects now and then.
class RoutineHost final : public eng::Component {
    QUILL_COMPONENT(RoutineHost)
    void Start() override {
        for (int i = 0; i < 50; ++i) {
            eng::GameObject* target = scene().Find("Object" + std::to_string(i * 6));
            StartRoutine(Blink(target));
        }
    }
};

void BuildBusyScene(eng::Scene& scene) {
    for (int i = 0; i < 300; ++i) {
        auto& o = scene.CreateObject("Object" + std::to_string(i));
        o.transform().SetPosition(
            {static_cast<float>(i % 30) * 0.7f, static_cast<float>(i / 30) * 0.7f, 0});
        o.AddComponent<Drifter>(static_cast<float>(i));
        if (i < 100) {
            auto& box = o.AddComponent<eng::BoxCollider2D>();
            box.isTrigger = true;
            box.size = {0.5f, 0.5f};
            if (i % 10 == 0)
                o.AddComponent<eng::Rigidbody2D>().SetKinematic(true);
        }
    }
    auto& runner = scene.CreateObject("Runner");
    runner.AddComponent<RoutineHost>();
}

void HeadlessFrame(benchmark::State& state) {
    // Four levels down, so that the shared store (the fourth ancestor) stays inside too.
    const auto top = std::filesystem::temp_directory_path() / "quill-bench-frame";
    const auto dir = top / "Android" / "data" / "quillmoor" / "files";
    std::filesystem::create_directories(dir);
    eng::GameDefinition game;
    game.addScenes = [](eng::SceneManager& scenes) { scenes.Add("Busy", BuildBusyScene); };
    eng::Harness h(game, dir);
    h.Frames(10);  // past the first-frame calls
    for (auto _ : state)
        h.Frames(1);
    state.counters["routines"] = static_cast<double>(h.scene().routines().Count());
    std::filesystem::remove_all(top);
}
BENCHMARK(HeadlessFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

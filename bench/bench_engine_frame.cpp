// One headless frame of a busy scene: 300 active objects, each with a per-frame component, 100 of
// them trigger colliders moved by setting their positions, and 50 running routines. Beside it, the
// same work written straight against Box2D (RawBox2dFrame): the engine's frame reports its cost
// over that baseline as `engine_over_raw`, from thread CPU time so that a loaded machine skews
// both sides alike.
#include <benchmark/benchmark.h>

#include <box2d/box2d.h>
#include <time.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/app/Harness.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Scene.h"

namespace {

constexpr int kObjects = 300;
constexpr int kColliders = 100;
constexpr int kRoutines = 50;
constexpr float kFrameTime = 1.0f / 60.0f;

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
        for (int i = 0; i < kRoutines; ++i) {
            eng::GameObject* target = scene().Find("Object" + std::to_string(i * 6));
            StartRoutine(Blink(target));
        }
    }
};

void BuildBusyScene(eng::Scene& scene) {
    for (int i = 0; i < kObjects; ++i) {
        auto& o = scene.CreateObject("Object" + std::to_string(i));
        o.transform().SetPosition(
            {static_cast<float>(i % 30) * 0.7f, static_cast<float>(i / 30) * 0.7f, 0});
        o.AddComponent<Drifter>(static_cast<float>(i));
        if (i < kColliders) {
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

// The busy scene without the engine: the same bodies and sensor boxes stepped by Box2D at the
// same fixed step, the same number of per-frame calls through a plain virtual call, the same
// timers turning objects, and the sensor pairs found by a sweep along x and Box2D's shape test.
class RawScene {
  public:
    struct Mover {
        virtual ~Mover() = default;
        virtual void Update(b2Vec2& position) = 0;
    };

    RawScene() : world_(b2Vec2(0, -9.81f)) {
        for (int i = 0; i < kObjects; ++i) {
            const b2Vec2 base{static_cast<float>(i % 30) * 0.7f, static_cast<float>(i / 30) * 0.7f};
            movers_.push_back(std::make_unique<Drift>(static_cast<float>(i), base));
            positions_.push_back(base);
            angles_.push_back(0);
        }
        b2PolygonShape box;
        box.SetAsBox(0.25f, 0.25f);
        for (int i = 0; i < kColliders; ++i) {
            b2BodyDef def;
            def.type = i % 10 == 0 ? b2_kinematicBody : b2_staticBody;
            def.position = positions_[static_cast<size_t>(i)];
            b2Body* body = world_.CreateBody(&def);
            b2FixtureDef fixture;
            fixture.shape = &box;
            fixture.isSensor = true;
            fixture.filter.maskBits = 0;
            fixtures_.push_back(body->CreateFixture(&fixture));
        }
        timers_.fill(0.25f);
    }

    void Frame() {
        accumulator_ += kFrameTime;
        while (accumulator_ >= kFixedStep - 1e-6f) {
            accumulator_ -= kFixedStep;
            Step();
        }
        for (size_t i = 0; i < movers_.size(); ++i)
            movers_[i]->Update(positions_[i]);
        for (size_t r = 0; r < timers_.size(); ++r) {
            timers_[r] -= kFrameTime;
            if (timers_[r] <= 0) {
                timers_[r] += 0.25f + kFrameTime;  // the wait, then one frame
                angles_[r * 6] += 1;
            }
        }
    }
    size_t touching() const { return touching_.size(); }

  private:
    static constexpr float kFixedStep = 0.02f;

    struct Drift final : Mover {
        Drift(float phase, b2Vec2 base) : phase(phase), base(base) {}
        void Update(b2Vec2& position) override {
            phase += 0.05f;
            position = {base.x + std::cos(phase), base.y + std::sin(phase)};
        }
        float phase;
        b2Vec2 base;
    };

    void Step() {
        for (size_t i = 0; i < fixtures_.size(); ++i)
            fixtures_[i]->GetBody()->SetTransform(positions_[i], angles_[i] * (b2_pi / 180.0f));
        world_.Step(kFixedStep, 8, 3);
        std::array<b2AABB, kColliders> boxes;
        for (size_t i = 0; i < fixtures_.size(); ++i) {
            fixtures_[i]->GetShape()->ComputeAABB(&boxes[i],
                                                  fixtures_[i]->GetBody()->GetTransform(), 0);
            order_[i] = static_cast<int>(i);
        }
        std::sort(order_.begin(), order_.end(), [&](int a, int b) {
            return boxes[static_cast<size_t>(a)].lowerBound.x <
                   boxes[static_cast<size_t>(b)].lowerBound.x;
        });
        touching_.clear();
        for (size_t i = 0; i < order_.size(); ++i) {
            const auto a = static_cast<size_t>(order_[i]);
            for (size_t j = i + 1; j < order_.size(); ++j) {
                const auto b = static_cast<size_t>(order_[j]);
                if (boxes[b].lowerBound.x > boxes[a].upperBound.x)
                    break;
                if (boxes[a].upperBound.y < boxes[b].lowerBound.y ||
                    boxes[b].upperBound.y < boxes[a].lowerBound.y)
                    continue;
                const b2Fixture* fa = fixtures_[a];
                const b2Fixture* fb = fixtures_[b];
                if (b2TestOverlap(fa->GetShape(), 0, fb->GetShape(), 0,
                                  fa->GetBody()->GetTransform(), fb->GetBody()->GetTransform()))
                    touching_.push_back(static_cast<int>(a * kColliders + b));
            }
        }
    }

    b2World world_;
    std::vector<std::unique_ptr<Mover>> movers_;
    std::vector<b2Vec2> positions_;
    std::vector<float> angles_;
    std::vector<b2Fixture*> fixtures_;
    std::array<float, kRoutines> timers_{};
    std::array<int, kColliders> order_{};
    std::vector<int> touching_;
    float accumulator_ = 0;
};

double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

template <class Run>
double CpuSecondsOf(int frames, Run&& run) {
    const double start = ThreadCpuSeconds();
    for (int i = 0; i < frames; ++i)
        run();
    return ThreadCpuSeconds() - start;
}

double Median(std::vector<double> values) {
    std::nth_element(values.begin(), values.begin() + static_cast<long>(values.size() / 2),
                     values.end());
    return values[values.size() / 2];
}

void RawBox2dFrame(benchmark::State& state) {
    RawScene raw;
    for (int i = 0; i < 10; ++i)
        raw.Frame();
    for (auto _ : state)
        raw.Frame();
    state.counters["touching_pairs"] = static_cast<double>(raw.touching());
}
BENCHMARK(RawBox2dFrame)->Unit(benchmark::kMicrosecond);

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

    // Alternating batches of both, so that a change in the machine's load reaches both sides.
    RawScene raw;
    constexpr int kBatch = 300, kRounds = 9;
    std::vector<double> engineCpu, rawCpu;
    for (int round = 0; round < kRounds; ++round) {
        engineCpu.push_back(CpuSecondsOf(kBatch, [&] { h.Frames(1); }));
        rawCpu.push_back(CpuSecondsOf(kBatch, [&] { raw.Frame(); }));
    }
    state.counters["engine_over_raw"] = Median(engineCpu) / Median(rawCpu);
    std::filesystem::remove_all(top);
}
BENCHMARK(HeadlessFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

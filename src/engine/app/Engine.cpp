#include "engine/app/Engine.h"

#include <algorithm>
#include <cstdio>

#include "engine/anim/ControllerLibrary.h"
#include "engine/app/FramePacer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Log.h"
#include "engine/render/Assets.h"
#include "engine/scene/Scene.h"
#include "engine/ui/LocalAds.h"
#include "engine/ui/TurnScreenHint.h"
#include "engine/ui/UiSystem.h"
#include "engine/web/Web.h"

namespace eng {

namespace {

// Presented frames and the work they took, logged every few seconds of real time.
class FrameStats final {
  public:
    explicit FrameStats(double now) : since_(now) {}
    void Count(double now, double frameSeconds) {
        ++frames_;
        busy_ += frameSeconds;
        const double span = now - since_;
        if (span < kSpan)
            return;
        char line[128];
        std::snprintf(line, sizeof line,
                      "frames: %d presented in %.2f s (%.1f a second), %.2f ms of work each",
                      frames_, span, frames_ / span, busy_ / frames_ * 1000.0);
        LogLine(line);
        frames_ = 0;
        busy_ = 0;
        since_ = now;
    }

  private:
    static constexpr double kSpan = 5.0;
    double since_;
    int frames_ = 0;
    double busy_ = 0;
};

}  // namespace

Engine::Engine(std::unique_ptr<Backend> backend)
    : scenes_(services_), backend_(std::move(backend)) {
    services_.Provide(std::make_unique<Web>());
    localAds_ =
        &static_cast<LocalAds&>(services_.Provide<Ads>(std::make_unique<LocalAds>(services_)));
    turnScreenHint_ = std::make_unique<TurnScreenHint>(services_);
}

Engine::~Engine() = default;

bool Engine::Init(std::string* error) {
    if (!backend_->Init(services_, error))
        return false;
    // A window run plays on the audio device; headless runs, and a machine without a device that
    // opens, get the silent output, which keeps the same channel states and the play record.
    const AudioSystem& audio = AudioSystem::Install(services_);
    if (!audio.fallbackReason().empty())
        LogLine("no sound, " + audio.fallbackReason());
    return true;
}

void Engine::Start(int sceneIndex) {
    scenes_.LoadNow(sceneIndex);
    NameSceneArt();
}

void Engine::NameSceneArt() {
    if (Scene* s = scenes_.Current()) {
        Assets::Of(services_).AddSpritesOf(*s);
        TemplateLibrary::Of(services_).AddTemplatesOf(*s);
        ControllerLibrary::Of(services_).AddControllersOf(*s);
    }
}

void Engine::Frame(float dt) {
    Time& time = services_.time;
    const float frameTime = std::clamp(dt, 0.0f, kMaxFrame);

    services_.input.BeginFrame();
    if (replayed_) {
        replayed_(services_);
        replayed_ = nullptr;
    } else {
        backend_->PollEvents(services_);
        for (auto& change : queuedInput_)
            change(services_.input);
    }
    queuedInput_.clear();
    if (recording_)
        recording_(dt);
    if (services_.input.KeyPressed(WindowMode::kToggleKey))
        services_.windowMode.Toggle();
    if (scenes_.QuitRequested())
        localAds_->Lose();
    localAds_->Update(frameTime, services_.input);
    turnScreenHint_->Update();

    // While paused no frame of play passes: game time stands, the scene neither runs nor takes
    // input, and the sound holds; only the picture (with whatever paused it) is drawn.
    AudioSystem::In(services_).HoldOutput(time.paused());
    Scene* scene = scenes_.Current();
    if (scene && time.paused()) {
        backend_->Present(*scene);
        return;
    }
    time.deltaTime = time.gamePaused ? 0.0f : frameTime;
    time.unscaledDeltaTime = frameTime;
    time.time += time.deltaTime;
    ++time.frameCount;

    if (scene) {
        scene->RunStarts();

        physicsAccumulator_ += time.deltaTime;
        while (physicsAccumulator_ >= Time::kFixedStep - 1e-6f) {
            physicsAccumulator_ -= Time::kFixedStep;
            if (auto* physics = scene->FindSystem<PhysicsWorld>()) {
                physics->Step(Time::kFixedStep);
                physics->DeliverTriggers();
            }
        }

        if (auto* ui = scene->FindSystem<UiSystem>()) {
            ui->DispatchPointer(services_.input);
            ui->DispatchNavigation(services_.input);
        }
        scene->RunUpdates();
        if (Web* web = services_.Get<Web>())
            web->Poll();
        for (auto& hook : beforeRoutines_)
            hook(*this);
        scene->TickRoutines();
        scene->RunLateUpdates();
        backend_->Present(*scene);
        // A window opens the web library while its first pictures show, never before the first,
        // which it would only delay; its frames leave the processor idle between them. A
        // headless run never idles, so it opens the library at its first request.
        if (time.frameCount == 1 && !services_.headless)
            Web::OpenInBackground();
        scene->FlushDestroys();
    }
    if (!loadsBetweenFrames_)
        ApplyPendingLoad();
}

bool Engine::ApplyPendingLoad() {
    // An ad shown over this scene cannot outlive it; the hint goes over the next one.
    if (scenes_.LoadPending()) {
        localAds_->Lose();
        turnScreenHint_->LeaveScene();
    }
    if (!scenes_.ApplyPendingLoad())
        return false;
    NameSceneArt();
    return true;
}

void Engine::RunRealTime(int fps, bool frameStats) {
    const WaitClock clock = SystemWaitClock();
    auto rate = [&] {
        if (fps > 0)
            return static_cast<double>(fps);
        const double display = backend_->refreshRate();
        return display > 0 ? display : 60.0;
    };
    FramePacer pacer(rate());
    double last = clock.now();
    FrameStats stats(last);
    while (!scenes_.QuitRequested()) {
        const double start = clock.now();
        Frame(static_cast<float>(start - last));
        last = start;
        const double end = clock.now();
        if (frameStats)
            stats.Count(end, end - start);
        // A window moved to another display takes up that display's rate.
        pacer.SetRate(rate());
        WaitUntil(clock, pacer.NextStart(end));
    }
}

}  // namespace eng

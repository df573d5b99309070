#pragma once
// The frame loop: one Engine per run, owning the services, the scenes and the backend.
//
// One frame, in this order:
//   clock -> poll input (the full-screen key switches the window's mode) -> first-frame calls ->
//   fixed physics steps (0.02 s, accumulated from the frame time, which is clamped to 0.1 s), each
//   followed by trigger delivery -> UI pointer and focus dispatch -> per-frame calls -> web polling
//   and routine resumption -> late per-frame calls -> render -> deferred destroys and a pending
//   scene load.
#include <functional>
#include <memory>
#include <string>

#include "engine/backend/Backend.h"
#include "engine/platform/Services.h"
#include "engine/scene/SceneManager.h"

namespace eng {

class LocalAds;
class TurnScreenHint;

class Engine final {
  public:
    // Per-frame work that lives outside the scene (web polling, the advertisement overlay).
    using Hook = std::function<void(Engine&)>;

    explicit Engine(std::unique_ptr<Backend> backend);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    Services& services() { return services_; }
    SceneManager& scenes() { return scenes_; }
    Backend& backend() { return *backend_; }
    LocalAds& localAds() { return *localAds_; }
    TurnScreenHint& turnScreenHint() { return *turnScreenHint_; }
    Scene* scene() { return scenes_.Current(); }

    // Opens the backend and the sound output (the audio device for a window run, silence when
    // headless or when no device opens, logged once); false with a reason.
    bool Init(std::string* error);
    // Loads the first scene (index 0) at once.
    void Start(int sceneIndex = 0);
    // Runs one frame of `dt` seconds of game time.
    void Frame(float dt);
    // A scene load asked for in a frame is made at the end of that frame, unless the caller makes
    // it itself between frames (ApplyPendingLoad), where a frame of its own has room for it.
    void SetLoadsBetweenFrames(bool between) { loadsBetweenFrames_ = between; }
    // Makes the pending scene load, if any; true when a scene was loaded.
    bool ApplyPendingLoad();
    // Window play until quit. Frames are paced to `fps` frames a second (0: the display's refresh
    // rate, 60 when that is unknown) wherever the display does not pace them itself; with
    // `frameStats`, standard error gets the presented frames and their drawing time every 5 s.
    void RunRealTime(int fps = 0, bool frameStats = false);

    void AddBeforeRoutinesHook(Hook hook) { beforeRoutines_.push_back(std::move(hook)); }
    // Input for the next frame, applied after the backend's own events (automation, tests).
    void QueueInput(std::function<void(Input&)> change) {
        queuedInput_.push_back(std::move(change));
    }

    // Replays. A recording sees each frame's input once it is in, before anything reads it, with
    // the frame's time step (none: no recording).
    void RecordFrames(std::function<void(float dt)> frameInput) {
        recording_ = std::move(frameInput);
    }
    // The next frame takes its input from `fill` instead of the backend's events and the queued
    // input: a replayed frame reads only what the recorded one read.
    void ReplayNextFrame(std::function<void(Services&)> fill) { replayed_ = std::move(fill); }

    static constexpr float kMaxFrame = 0.1f;
    static constexpr float kHeadlessFrame = 1.0f / 60.0f;

  private:
    // The run's Assets, TemplateLibrary and ControllerLibrary learn the names of the art, the
    // templates and the animator controllers the current scene holds.
    void NameSceneArt();
    Services services_;
    SceneManager scenes_;
    std::unique_ptr<Backend> backend_;
    LocalAds* localAds_ = nullptr;  // the run's advertising service, provided as Ads
    std::unique_ptr<TurnScreenHint> turnScreenHint_;
    float physicsAccumulator_ = 0;
    bool loadsBetweenFrames_ = false;
    std::vector<Hook> beforeRoutines_;
    std::vector<std::function<void(Input&)>> queuedInput_;
    std::function<void(float dt)> recording_;
    std::function<void(Services&)> replayed_;
};

}  // namespace eng

/*
 * Runs a scene through one frame at a time in a fixed order and logs the lifecycle calls its
 * components receive. A test adds objects, calls Build on the scene itself, then calls Frame as
 * often as it needs. The recorders write to a log the test owns, so the order of entries is the
 * order of calls.
 */
#pragma once
// A scene with a hand-driven clock for engine tests that need no backend.
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Services.h"
#include "engine/scene/Scene.h"

namespace testing_support {

// Records lifecycle calls as "name:Call" into a shared log.
class Recorder : public eng::Component {
    QUILL_COMPONENT(Recorder)
    Recorder(std::vector<std::string>* log, std::string name) : log_(log), name_(std::move(name)) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationQuit() override { Note("OnApplicationQuit"); }
    void OnApplicationPause(bool paused) override {
        Note(paused ? "OnApplicationPause(true)" : "OnApplicationPause(false)");
    }

  private:
    // The log is borrowed and is also written while the scene is torn down, so it must be declared
    // before the fixture that holds the scene.
    void Note(const char* call) { log_->push_back(name_ + ":" + call); }
    std::vector<std::string>* log_;
    std::string name_;
};

// A second component type, so that tests can rank one type against another. It logs just Awake and
// Start.
class OtherRecorder : public eng::Component {
    QUILL_COMPONENT(OtherRecorder)
    OtherRecorder(std::vector<std::string>* log, std::string name)
        : log_(log), name_(std::move(name)) {}
    void Awake() override { log_->push_back(name_ + ":Awake"); }
    void Start() override { log_->push_back(name_ + ":Start"); }

  private:
    std::vector<std::string>* log_;
    std::string name_;
};

// The order of the members matters: services is built before the scene that is given it and
// destroyed after it.
struct SceneFixture {
    eng::Services services;
    std::unique_ptr<eng::Scene> scene = std::make_unique<eng::Scene>(services, 0, "test");

    // One frame without physics or rendering: clock, starts, updates, routines, late, destroys.
    void Frame(float dt = 1.0f / 60.0f) {
        // The clock moves first so that everything below sees this frame's time. Destroys come
        // last, so an object destroyed during an update lasts until the frame ends.
        services.time.deltaTime = dt;
        services.time.time += dt;
        ++services.time.frameCount;
        scene->RunStarts();
        scene->RunUpdates();
        scene->TickRoutines();
        scene->RunLateUpdates();
        scene->FlushDestroys();
    }
};

}  // namespace testing_support

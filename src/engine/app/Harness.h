#pragma once
// In-process harness for tests: boots the game headless, exactly as the automation does, in a
// data directory of the test's own, and steps frames.
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "engine/app/Automation.h"
#include "engine/app/CommandLine.h"
#include "engine/app/Engine.h"

namespace eng {

class Harness final {
  public:
    // Throws std::runtime_error with the start-up error line if the game cannot start.
    Harness(const GameDefinition& game, Options options, int firstScene = 0);
    // The usual case: defaults but for the data directory.
    Harness(const GameDefinition& game, const std::filesystem::path& dataDir, int firstScene = 0)
        : Harness(game, OptionsFor(dataDir), firstScene) {}
    static Options OptionsFor(const std::filesystem::path& dataDir) {
        Options o;
        o.dataDir = dataDir.string();
        return o;
    }

    Engine& engine() { return engine_; }
    Services& services() { return engine_.services(); }
    Automation& automation() { return *automation_; }
    Scene& scene();

    void Frames(int n) { automation_->Frames(n); }
    void Run(const std::string& line) { automation_->Run(line); }
    Json Inspect(const std::string& what) { return automation_->Inspect(what); }
    // What the commands printed so far (and clears it).
    std::string TakeOutput();

  private:
    std::ostringstream out_;
    Engine engine_;
    std::unique_ptr<Automation> automation_;
};

}  // namespace eng

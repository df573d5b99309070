#pragma once
// Writes a run's replay as it goes (see ReplayFormat.h): each frame's record is flushed once the
// frame's input is in, and each window event and web request's end as it happens, so a crash
// leaves every frame before it.
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/app/ReplayFormat.h"

namespace eng {

class Engine;
class Services;
struct StorageOptions;

// The start of a run as its replay keeps it: the game's version and the seed, the screen and the
// clock now, the settings file without its secret entries, every file of the data folder and the
// shared store's `shared` files (paths under its root).
ReplayHeader StartOfRun(const Services& services, const StorageOptions& storage,
                        const std::string& gameVersion, unsigned seed,
                        const std::vector<std::filesystem::path>& shared);

class ReplayRecorder final {
  public:
    // Writes the header and pins the run's clock to it; throws ReplayError naming the file when
    // it cannot be written. From now on the engine's frames are recorded.
    ReplayRecorder(Engine& engine, const std::filesystem::path& file, const ReplayHeader& header);
    ~ReplayRecorder();
    ReplayRecorder(const ReplayRecorder&) = delete;
    ReplayRecorder& operator=(const ReplayRecorder&) = delete;

    // An automation command about to run: kept when it acts on the game itself rather than
    // through input (click, press, type, scroll, invoke, ad), for the replay to run again.
    void Command(const std::string& name, const std::string& line);
    // After the last frame: the end line (the frame count and the hash of the scene's dump).
    // Nothing is recorded after it.
    void Finish();

  private:
    void FrameInput(float dt);
    void Detach();
    void Write(const std::string& line);

    Engine& engine_;
    std::filesystem::path file_;
    std::ofstream out_;
    LocalDateTime start_;
    Json lastFrame_ = Json::object();
    bool failed_ = false;
    long long frames_ = 0;
};

}  // namespace eng

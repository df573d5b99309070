#pragma once
// Reads a replay (see ReplayFormat.h) and plays it back into an engine: each frame gets the input,
// time step, clock, screen and window events its recorded frame got, and the automation commands
// that acted on the game run again between the same frames. No web request is sent: each ends with
// its recorded answer where the recorded one ended.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/ReplayFormat.h"

namespace eng {

class Automation;
class Engine;

struct ReplayStep {
    enum class Kind { Frame, Command, Background, Close, WebEnd } kind = Kind::Frame;
    ReplayFrame frame;  // Frame
    // Frame: the web requests that ended at its Poll.
    std::vector<std::pair<uint64_t, WebEnding>> pollEndings;
    std::string line;         // Command
    bool background = false;  // Background
    uint64_t request = 0;     // WebEnd, for one that ended during a Wait between frames
    WebEnding ending;
};

struct Replay {
    ReplayHeader header;
    std::vector<ReplayStep> steps;
    // The web requests that ended inside the Get that started them, by number.
    std::map<uint64_t, WebEnding> endedAtOnce;
    long long frames = 0;
    // The end line's: missing where the run stopped without one (a crash).
    std::optional<long long> endFrames;
    std::string endHash;
};

// Reads the whole file first, so that nothing plays from a file that turns out bad. Throws
// ReplayError with one line naming the file and what is wrong: not a replay, another format
// version, another game version, a cut or corrupt line (by its number), an end line that does not
// count the frames before it.
Replay ReadReplay(const std::filesystem::path& file, const std::string& gameVersion);

// The files a replay starts from, in a folder of its own (the data folder and the shared store's
// root under it), so that a replay never reads or writes the player's own; removed with it.
class ReplayFolder final {
  public:
    // Throws ReplayError when the folder or a file cannot be made.
    explicit ReplayFolder(const ReplayHeader& header);
    ~ReplayFolder();
    ReplayFolder(const ReplayFolder&) = delete;
    ReplayFolder& operator=(const ReplayFolder&) = delete;

    std::filesystem::path dataDir() const { return root_ / "data"; }
    std::filesystem::path sharedDir() const { return root_ / "shared"; }
    std::filesystem::path settingsFile() const { return dataDir() / "settings.json"; }

  private:
    std::filesystem::path root_;
};

class ReplayPlayer final {
  public:
    // `automation` runs the recorded commands (what they print is dropped: it was the run's).
    // Pins the clock to the header's.
    ReplayPlayer(Engine& engine, Automation& automation, const Replay& replay);

    // Plays up to and including the next frame; false once every step has been played.
    bool Step();
    bool done() const { return next_ >= replay_.steps.size(); }
    // Whether the scene ends as the recorded one did; true when the file has no end to compare.
    bool MatchesEnd() const;
    // The time step of the next frame, for a window replay's pace (0 when none is left).
    float NextFrameTime() const;

  private:
    Engine& engine_;
    Automation& automation_;
    const Replay& replay_;
    size_t next_ = 0;
};

}  // namespace eng

#pragma once
// A replay file: the start a run needs to happen again, then what each frame received. Text, one
// record a line, written as the run goes:
//   quillmoor-replay VERSION
//   {header: game version, seed, screen, safe area, clock, the settings file, the data files}
//   F {frame: what changed since the last frame: input, time step, clock, screen}
//   C LINE           an automation command that acts on the game itself (click, invoke, ...),
//                    run between two frames
//   B 0|1, Q         the app went to the background or came back, or was closed (by the window,
//                    the system or automation), played before the next frame
//   W {ending}       a web request ended: its number, where (in the Get, the frame's Poll or a
//                    Wait between frames) and its answer; a replay sends no request
//   end FRAMES HASH  the frame count and the hash of the final scene dump
// A run that stopped before its end line (a crash) leaves every whole line before it.
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Reflect.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Time.h"
#include "engine/web/Web.h"

namespace eng {

inline constexpr int kReplayFormatVersion = 1;
inline constexpr const char* kReplayMagic = "quillmoor-replay";

// What is wrong with a replay file, naming the file.
class ReplayError final : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct ReplayHeader {
    std::string gameVersion;
    unsigned seed = 0;
    Screen screen;
    LocalDateTime clock;                      // the wall clock as the run started
    std::optional<std::string> settingsFile;  // its text; none when the run had no file
    // The secret entries (pass phrases, keys) the settings file had, left out of its text: a
    // replay is something to hand on, and takes them from the settings of whoever plays it.
    std::vector<std::string> withheldSettings;
    // The files the run started from, by name: the data folder's, and the shared store's (paths
    // under its root).
    std::map<std::string, std::string> dataFiles, sharedFiles;
};

// One frame as the engine received it, whole (the file holds only its changes).
struct ReplayFrame {
    float dt = 0;
    LocalDateTime clock;  // in whole milliseconds from the header's

    Input::State input;
    Screen screen;
};

Json HeaderToJson(const ReplayHeader& header);
// Throws ReplayError("what is wrong") on a header that does not read.
ReplayHeader HeaderFromJson(const Json& json);

Json InputToJson(const Input::State& state);
Input::State InputFromJson(const Json& json);  // throws nlohmann's errors on a bad shape
Json FrameToJson(const ReplayFrame& frame, const LocalDateTime& start);
ReplayFrame FrameFromJson(const Json& json, const LocalDateTime& start);

Json EndingToJson(uint64_t number, const WebEnding& ending);
// Throws nlohmann's errors on a bad shape.
std::pair<uint64_t, WebEnding> EndingFromJson(const Json& json);

// The entries of `now` that differ from `before` (both objects); applied to `before` by
// JsonPatched they give `now` back.
Json JsonChanges(const Json& before, const Json& now);
Json JsonPatched(Json before, const Json& changes);

// The settings file's text without the entries named in `secrets`, whose names go to `withheld`;
// the text as it was when it holds none (or does not read as a JSON object).
std::string WithoutSecrets(const std::string& settingsText, const std::set<std::string>& secrets,
                           std::vector<std::string>& withheld);
// The recorded settings' text with the withheld entries that `ownSettingsText` (the settings of
// whoever plays the replay, when there are any) holds put back.
std::string WithOwnSecrets(const std::string& settingsText,
                           const std::vector<std::string>& withheld,
                           const std::optional<std::string>& ownSettingsText);

// FNV-1a over the text, as 16 hex digits: the fingerprint of a scene dump.
std::string TextHash(const std::string& text);

std::string ToHex(const std::string& bytes);
std::optional<std::string> FromHex(const std::string& hex);

}  // namespace eng

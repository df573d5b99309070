#pragma once
// The game executable's command line:
//   quillmoor [--headless] [--data-dir D] [--shared-dir R] [--seed N] [--screen WxH]
//             [--safe-area X,Y,W,H] [--settings F] [--script F|-]
//             [--fps N] [--no-vsync] [--frame-stats] [--renderer auto|gpu|software]
//             [--record FILE] [--replay FILE]
// Every option with a value takes it as `--name value` or `--name=value`.
// A bad flag prints usage and exits 2; a bad script line names the line and exits 2; a missing
// asset or font, or a malformed settings file, is one line and a non-zero exit.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/backend/sdl/RendererChoice.h"
#include "engine/core/Math.h"
#include "engine/platform/StorageOptions.h"

namespace eng {

class Automation;
class Engine;
class SceneManager;
class Services;
class Settings;

// dataDir, sharedDir and settingsFile come from StorageOptions.
struct Options : StorageOptions {
    bool headless = false;
    std::optional<unsigned> seed;
    std::optional<std::pair<int, int>> screen;
    std::optional<Rect> safeArea;
    std::string script;     // empty: none; "-": standard input
    std::string record;     // empty: none; else the replay file to write
    std::string replay;     // empty: none; else the replay file to play
    std::string dumpScene;  // empty: play; else the scene whose data to print, by name
    // The window's pacing: frames a second (0: the display's refresh), vsync, and a log line of
    // the presented frames every few seconds.
    int fps = 0;
    bool vsync = true;
    bool frameStats = false;
    RendererMode renderer = RendererMode::Auto;  // the window's
};

// The range of --fps. Below 10 a frame would last longer than the 0.1 s of game time one frame
// may take, and play would slow down.
inline constexpr int kMinFps = 10;
inline constexpr int kMaxFps = 1000;

// What the game adds to the engine.
struct GameDefinition {
    std::function<void(Settings&)> declareSettings;
    std::function<void(SceneManager&)> addScenes;
    // After the services are ready and before the first scene loads.
    std::function<void(Engine&)> prepare;
    std::function<void(Automation&)> addCommands;
    // Checks the game's own content before anything starts: one line naming what is wrong, or
    // nothing.
    std::function<std::optional<std::string>()> checkData;
    // What a replay records and must find again: the game's version, and the files of the shared
    // store a run reads (paths under its root).
    std::string version;
    std::function<std::vector<std::filesystem::path>(const Services&)> sharedFiles;
};

// The settings the engine itself reads (the desktop's answer to permission requests).
void DeclareEngineSettings(Settings& settings);

// Declares the engine's and the game's settings and loads them from the settings file the options
// name. 0, or an exit status after one line on `err`.
int LoadSettings(const StorageOptions& o, const Paths& paths,
                 const std::function<void(Settings&)>& declareGameSettings, Settings& settings,
                 std::ostream& err);

// Parses; on error returns nullopt and writes the reason to `err`.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::ostream& err);
void PrintUsage(std::ostream& out);
// The usage and what each option does (`--help`).
void PrintHelp(std::ostream& out);
// Why `--script` names nothing a script can be read from (a folder, a missing file), if it does.
std::optional<std::string> CheckScript(const std::string& script);

// Checks the game's content, sets up the engine's services from the options (data directory,
// settings, prefs, seed, screen), opens the backend and adds the game's scenes. Returns 0 or an
// exit status, having written one line to `err`. A settings error of a window start is also shown
// through the services' dialogs (installed beforehand: the backend is not open yet).
int PrepareEngine(Engine& engine, const Options& options, const GameDefinition& game,
                  std::ostream& err);
std::unique_ptr<class Backend> MakeBackend(bool headless, bool vsync = true,
                                           RendererMode renderer = RendererMode::Auto);

int AppMain(const std::vector<std::string>& args, const GameDefinition& game);

}  // namespace eng

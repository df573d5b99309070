/*
 * Turns command line words into an Options value and readies an Engine from it. ParseOptions reads
 * the words one by one, then refuses combinations that contradict each other; PrepareEngine
 * applies what is left to the engine's services, using LoadSettings on the way, and registers the
 * game's scenes last. Parsing reports failure by an empty optional and the preparing steps by a
 * nonzero code, with the message on the stream the caller passes in. MakeBackend and CheckScript
 * work from plain values and need no Engine.
 */
#include "engine/app/CommandLine.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "engine/app/Automation.h"
#include "engine/app/Engine.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/backend/sdl/SdlWindowBackend.h"
#include "engine/render/Assets.h"
#include "engine/scene/Scene.h"
#include "engine/ui/LocalAds.h"

namespace eng {

void PrintUsage(std::ostream& out) {
    out << "usage: quillmoor [--headless] [--data-dir DIR] [--shared-dir DIR] [--seed N]\n"
           "                 [--screen WxH] [--safe-area X,Y,W,H] [--settings FILE]\n"
           "                 [--script FILE|-] [--fps N] [--no-vsync] [--frame-stats]\n"
           "                 [--renderer auto|gpu|software] [--record FILE] [--replay FILE]\n"
           "                 [--dump-scene NAME]\n"
           "       quillmoor save show|write [--store internal|external] [--data-dir DIR]\n"
           "                 [--shared-dir DIR] [--settings FILE] [FILE]\n";
}

// The fps range is written out in this text, while ParseOptions takes it from kMinFps and kMaxFps,
// so a change to those constants needs a change here too.
void PrintHelp(std::ostream& out) {
    PrintUsage(out);
    out << "\n"
           "  --headless          no window: 60 frames a second of game time as fast as the CPU\n"
           "                      allows, deterministic for a seed; needs --script or --replay\n"
           "  --data-dir DIR      where prefs, settings and the private save are kept\n"
           "  --shared-dir DIR    the shared-storage root (default: four folders above DIR)\n"
           "  --settings FILE     the settings file (default: settings.json in the data folder)\n"
           "  --seed N            the seed of the game's random numbers\n"
           "  --screen WxH        the screen size in pixels (headless)\n"
           "  --safe-area X,Y,W,H the part of the screen not covered by notches or bars\n"
           "  --script FILE|-     automation commands, one a line (- reads standard input)\n"
           "  --fps N             frames a second in a window, 10 to 1000 (default: the\n"
           "                      display's refresh rate, 60 when unknown)\n"
           "  --no-vsync          do not wait for the display's refresh (the rate still holds)\n"
           "  --frame-stats       log the presented frames every 5 s to standard error\n"
           "  --renderer MODE     what draws the window: gpu (OpenGL), software (SDL's own),\n"
           "                      or auto (the default): gpu, unless its OpenGL itself draws\n"
           "                      on the processor (llvmpipe and the like), then software\n"
           "  --record FILE       write a replay of the run: its start and every frame's input\n"
           "  --replay FILE       play a replay back (in a window at its own pace, Escape\n"
           "                      leaves); --script then runs after it\n"
           "  --dump-scene NAME   print the scene of that name (loading, game) as data, as it\n"
           "                      is built, and exit\n"
           "  --help              this text\n";
}

namespace {
// Splits text at sep and succeeds only when exactly count whole numbers come out: "1280x720" with
// 'x' and 2 gives {1280, 720}. On failure out may hold the parts read so far, so callers look at
// it only after true.
bool ParseInts(const std::string& text, char sep, std::vector<int>& out, size_t count) {
    out.clear();
    std::stringstream ss(text);
    std::string part;
    while (std::getline(ss, part, sep)) {
        // Only digits pass, so a sign, a space or a decimal point is refused and no result is ever
        // negative. An empty part, as in "1,,2", is refused too.
        if (part.empty() || part.find_first_not_of("0123456789") != std::string::npos)
            return false;
        // Six digits cap a part at 999999, which keeps std::stoi from throwing on a number too
        // large for int.
        if (part.size() > 6)
            return false;
        out.push_back(std::stoi(part));
    }
    // Empty text yields no parts at all and so fails here for the counts of one or more that
    // callers ask for.
    return out.size() == count;
}
// What a message box tells the player about the settings error line LoadSettings wrote.
std::string StartStoppedBySettings(std::string line) {
    constexpr std::string_view kPrefix = "quillmoor: ";
    if (line.starts_with(kPrefix))
        line.erase(0, kPrefix.size());
    // The line ends in a newline meant for a terminal; the text below adds its own spacing after
    // it.
    while (!line.empty() && line.back() == '\n')
        line.pop_back();
    return "Quillmoor cannot start: its settings file has a fault.\n\n" + line +
           "\n\nThe file is left as it is. Mend the entry (or remove it for its default) and "
           "start the game again.";
}
}  // namespace

// Gives the engine's own settings their defaults. The storagePermission value is what the
// permission callback in PrepareEngine later parses.
void DeclareEngineSettings(Settings& settings) {
    settings.Declare("storagePermission", "denied");
    LocalAds::DeclareSettings(settings);
}

// Returns the options, or nothing once a message has been written to err. Single values are
// checked as they are read; rules between options wait until after the loop, so the order of the
// words does not matter to them. When an option handled here is repeated, the last value wins.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::ostream& err) {
    Options o;
    bool rendererGiven = false;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string problem;
        // Storage options are tried first. Here continue moves on to the next word of the loop,
        // while break only leaves the switch and lets the chain below try the same word.
        switch (ReadStorageOption(args, i, o, problem)) {
            case OptionRead::Taken:
                continue;
            case OptionRead::Refused:
                err << "quillmoor: " << problem << "\n";
                return std::nullopt;
            case OptionRead::NotThis:
                break;
        }
        const OptionAt option = SplitOption(args[i]);
        const std::string& a = option.name;
        // Fetches the current option's value and writes the message itself when there is none, so
        // each caller only has to return.
        auto value = [&](const char*) {
            auto v = TakeOptionValue(args, i, option, problem);
            if (!v)
                err << "quillmoor: " << problem << "\n";
            return v;
        };
        std::vector<int> n;
        // A flag takes no value: written with an inline one it fails this test and ends at the
        // unknown option branch.
        if (a == "--headless" && !option.inlineValue) {
            o.headless = true;
        } else if (a == "--seed") {
            auto v = value("--seed");
            if (!v)
                return std::nullopt;
            // Asking for a count of 1 makes "1,2" fail, since it splits into two parts. Seeds
            // therefore run from 0 to 999999.
            if (!ParseInts(*v, ',', n, 1)) {
                err << "quillmoor: --seed needs a whole number, not " << *v << "\n";
                return std::nullopt;
            }
            o.seed = static_cast<unsigned>(n[0]);
        } else if (a == "--screen") {
            auto v = value("--screen");
            if (!v)
                return std::nullopt;
            if (!ParseInts(*v, 'x', n, 2) || n[0] < 16 || n[1] < 16) {
                err << "quillmoor: --screen needs WxH, not " << *v << "\n";
                return std::nullopt;
            }
            o.screen = std::pair{n[0], n[1]};
        } else if (a == "--safe-area") {
            auto v = value("--safe-area");
            if (!v)
                return std::nullopt;
            // X and Y may be 0, but an area without width or height is refused.
            if (!ParseInts(*v, ',', n, 4) || n[2] <= 0 || n[3] <= 0) {
                err << "quillmoor: --safe-area needs X,Y,W,H, not " << *v << "\n";
                return std::nullopt;
            }
            o.safeArea = Rect{static_cast<float>(n[0]), static_cast<float>(n[1]),
                              static_cast<float>(n[2]), static_cast<float>(n[3])};
        } else if (a == "--fps") {
            auto v = value("--fps");
            if (!v)
                return std::nullopt;
            if (!ParseInts(*v, ',', n, 1) || n[0] < kMinFps || n[0] > kMaxFps) {
                err << "quillmoor: --fps needs a whole number from " << kMinFps << " to " << kMaxFps
                    << ", not " << *v << "\n";
                return std::nullopt;
            }
            o.fps = n[0];
        } else if (a == "--no-vsync" && !option.inlineValue) {
            o.vsync = false;
        } else if (a == "--frame-stats" && !option.inlineValue) {
            o.frameStats = true;
        } else if (a == "--renderer") {
            auto v = value("--renderer");
            if (!v)
                return std::nullopt;
            const auto mode = ParseRendererMode(*v);
            if (!mode) {
                err << "quillmoor: --renderer needs auto, gpu or software, not " << *v << "\n";
                return std::nullopt;
            }
            o.renderer = *mode;
            // Remembered apart from the mode, because an explicit "auto" could not be told from
            // the default afterwards.
            rendererGiven = true;
        } else if (a == "--script") {
            auto v = value("--script");
            if (!v)
                return std::nullopt;
            o.script = *v;
        } else if (a == "--dump-scene") {
            auto v = value("--dump-scene");
            if (!v)
                return std::nullopt;
            o.dumpScene = *v;
        } else if (a == "--record" || a == "--replay") {
            auto v = value(a.c_str());
            if (!v)
                return std::nullopt;
            (a == "--record" ? o.record : o.replay) = *v;
        } else {
            err << "quillmoor: unknown option " << args[i] << "\n";
            return std::nullopt;
        }
    }
    // Without a window something has to drive the run: a script, a replay, or a scene to dump.
    if (o.headless && o.script.empty() && o.replay.empty() && o.dumpScene.empty()) {
        err << "quillmoor: --headless needs --script FILE|- or --replay FILE\n";
        return std::nullopt;
    }
    if (!o.record.empty() && !o.replay.empty()) {
        err << "quillmoor: --record and --replay go one at a time\n";
        return std::nullopt;
    }
    // Seed, screen and safe area are tested for being given, not for their value, so even --seed 0
    // clashes with a replay.
    if (!o.replay.empty() && (o.seed || o.screen || o.safeArea || !o.dataDir.empty() ||
                              !o.sharedDir.empty() || !o.settingsFile.empty())) {
        err << "quillmoor: --replay brings its run's seed, screen, safe area, settings and "
               "files\n";
        return std::nullopt;
    }
    if (o.headless && (o.fps || !o.vsync || o.frameStats)) {
        err << "quillmoor: --fps, --no-vsync and --frame-stats pace a window; --headless runs 60 "
               "frames a second of game time\n";
        return std::nullopt;
    }
    if (o.headless && rendererGiven) {
        err << "quillmoor: --renderer chooses the window's renderer; --headless draws in "
               "software\n";
        return std::nullopt;
    }
    return o;
}

// Returns 0 on success and 2 for a settings fault, with one message on err. Engine and game
// settings are both declared before the file is read; the game's callback may be empty.
int LoadSettings(const StorageOptions& o, const Paths& paths,
                 const std::function<void(Settings&)>& declareGameSettings, Settings& settings,
                 std::ostream& err) {
    DeclareEngineSettings(settings);
    if (declareGameSettings)
        declareGameSettings(settings);
    const std::filesystem::path settingsFile = SettingsFileFor(o, paths);
    // Only a file named with --settings has to exist already. The default path goes to Load
    // without this test.
    if (!o.settingsFile.empty() && !std::filesystem::exists(settingsFile)) {
        err << "quillmoor: settings file not found: " << settingsFile.string() << "\n";
        return 2;
    }
    if (auto error = settings.Load(settingsFile)) {
        err << "quillmoor: " << *error << "\n";
        return 2;
    }
    return 0;
}

// Brings the engine to the point where it can run, stopping at the first failure. Returns 0 when
// ready, 2 for faulty game data or settings, and 1 when the data directory or the engine's Init
// fails. Each of the game's callbacks is optional.
int PrepareEngine(Engine& engine, const Options& o, const GameDefinition& game, std::ostream& err) {
    Services& s = engine.services();
    // The game's data is checked before the data directory is created, so a fault here ends the
    // start without touching it.
    if (game.checkData)
        if (const auto fault = game.checkData()) {
            err << "quillmoor: " << *fault << "\n";
            if (!o.headless)
                s.dialogs.ShowError("Quillmoor", *fault);
            return 2;
        }
    s.headless = o.headless;
    s.paths = PathsFor(o);
    if (!s.paths.EnsureDataDir()) {
        err << "quillmoor: cannot create the data directory " << s.paths.DataDir().string() << "\n";
        return 1;
    }
    // Collected in a string first, because the same text goes to err and, for a window run, into a
    // message box.
    std::ostringstream settingsError;
    if (int code = LoadSettings(o, s.paths, game.declareSettings, s.settings, settingsError)) {
        err << settingsError.str();
        // A window start may come from a desktop menu, where nobody reads standard error.
        if (!o.headless)
            s.dialogs.ShowError("Quillmoor", StartStoppedBySettings(settingsError.str()));
        return code;
    }
    // The file lies in the data directory, so this follows EnsureDataDir.
    s.prefs = Prefs(s.paths.DataDir() / "prefs.json");
    // The callback ignores which permission is asked about and answers from the one setting, read
    // at the time of the call. It holds a reference to the engine's services, so it must not
    // outlive them.
    s.permissions = Permissions([&s](const std::string&) {
        return Permissions::Parse(s.settings.GetString("storagePermission"));
    });
    // Seed, screen size and safe area are put in place before Init, so Init already runs with
    // them. Those not given leave the services as they were.
    if (o.seed)
        s.random.Seed(*o.seed);
    if (o.screen)
        s.screen.Resize(o.screen->first, o.screen->second);
    if (o.safeArea) {
        s.screen.safeArea = *o.safeArea;
        s.screen.safeAreaOverridden = true;
    }
    std::string error;
    if (!engine.Init(&error)) {
        err << "quillmoor: " << error << "\n";
        return 1;
    }
    // Scenes are added only after Init has succeeded, and before prepare, which can therefore
    // count on them being registered.
    if (game.addScenes)
        game.addScenes(engine.scenes());
    if (game.prepare)
        game.prepare(engine);
    return 0;
}

// The vsync and renderer arguments matter only for a window; a headless backend is made without
// them.
std::unique_ptr<Backend> MakeBackend(bool headless, bool vsync, RendererMode renderer) {
    if (headless)
        return std::make_unique<HeadlessBackend>();
    WindowOptions window;
    window.vsync = vsync;
    window.renderer = renderer;
    return std::make_unique<SdlWindowBackend>(window);
}

// Returns what is wrong with the script's path, or nothing when it can be used. An empty name
// means no script and "-" means standard input, so neither is looked up on disk.
std::optional<std::string> CheckScript(const std::string& script) {
    if (script.empty() || script == "-")
        return std::nullopt;
    // With an error code passed in, a failed lookup does not throw. The one status serves both
    // tests below, and it follows links, so a link to a folder counts as a folder.
    std::error_code ec;
    const auto status = std::filesystem::status(script, ec);
    if (!std::filesystem::exists(status))
        return "script not found: " + script;
    if (std::filesystem::is_directory(status))
        return "script is a folder, not a file: " + script;
    // Opening would block on a pipe nobody writes to yet, so only the permission is asked here.
    if (::access(script.c_str(), R_OK) != 0)
        return "cannot read script " + script;
    return std::nullopt;
}

}  // namespace eng

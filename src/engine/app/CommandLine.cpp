#include "engine/app/CommandLine.h"

#include <unistd.h>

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
#include "engine/web/Web.h"

namespace eng {

void PrintUsage(std::ostream& out) {
    out << "usage: quillmoor [--headless] [--data-dir DIR] [--shared-dir DIR] [--seed N]\n"
           "                 [--screen WxH] [--safe-area X,Y,W,H] [--settings FILE]\n"
           "                 [--script FILE|-]\n"
           "       quillmoor save show|write [--store internal|external] [--data-dir DIR]\n"
           "                 [--shared-dir DIR] [--settings FILE] [FILE]\n";
}

namespace {
bool ParseInts(const std::string& text, char sep, std::vector<int>& out, size_t count) {
    out.clear();
    std::stringstream ss(text);
    std::string part;
    while (std::getline(ss, part, sep)) {
        if (part.empty() || part.find_first_not_of("0123456789") != std::string::npos)
            return false;
        if (part.size() > 6)
            return false;
        out.push_back(std::stoi(part));
    }
    return out.size() == count;
}
}  // namespace

void DeclareEngineSettings(Settings& settings) {
    settings.Declare("storagePermission", "denied");
    LocalAds::DeclareSettings(settings);
}

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::ostream& err) {
    Options o;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string problem;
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
        auto value = [&](const char*) {
            auto v = TakeOptionValue(args, i, option, problem);
            if (!v)
                err << "quillmoor: " << problem << "\n";
            return v;
        };
        std::vector<int> n;
        if (a == "--headless" && !option.inlineValue) {
            o.headless = true;
        } else if (a == "--seed") {
            auto v = value("--seed");
            if (!v)
                return std::nullopt;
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
            if (!ParseInts(*v, ',', n, 4) || n[2] <= 0 || n[3] <= 0) {
                err << "quillmoor: --safe-area needs X,Y,W,H, not " << *v << "\n";
                return std::nullopt;
            }
            o.safeArea = Rect{static_cast<float>(n[0]), static_cast<float>(n[1]),
                              static_cast<float>(n[2]), static_cast<float>(n[3])};
        } else if (a == "--script") {
            auto v = value("--script");
            if (!v)
                return std::nullopt;
            o.script = *v;
        } else {
            err << "quillmoor: unknown option " << args[i] << "\n";
            return std::nullopt;
        }
    }
    if (o.headless && o.script.empty()) {
        err << "quillmoor: --headless needs --script FILE|-\n";
        return std::nullopt;
    }
    return o;
}

int LoadSettings(const StorageOptions& o, const Paths& paths,
                 const std::function<void(Settings&)>& declareGameSettings, Settings& settings,
                 std::ostream& err) {
    DeclareEngineSettings(settings);
    if (declareGameSettings)
        declareGameSettings(settings);
    const std::filesystem::path settingsFile = SettingsFileFor(o, paths);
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

int PrepareEngine(Engine& engine, const Options& o, const GameDefinition& game, std::ostream& err) {
    Services& s = engine.services();
    s.headless = o.headless;
    s.paths = PathsFor(o);
    if (!s.paths.EnsureDataDir()) {
        err << "quillmoor: cannot create the data directory " << s.paths.DataDir().string() << "\n";
        return 1;
    }
    if (int code = LoadSettings(o, s.paths, game.declareSettings, s.settings, err))
        return code;
    s.prefs = Prefs(s.paths.DataDir() / "prefs.json");
    s.permissions = Permissions([&s](const std::string&) {
        return Permissions::Parse(s.settings.GetString("storagePermission"));
    });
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
    if (!Web::ResolvesAsynchronously())
        err << "quillmoor: warning: this libcurl resolves host names synchronously, so a slow "
               "name server can stall frames\n";
    if (game.addScenes)
        game.addScenes(engine.scenes());
    if (game.prepare)
        game.prepare(engine);
    return 0;
}

std::unique_ptr<Backend> MakeBackend(bool headless) {
    if (headless)
        return std::make_unique<HeadlessBackend>();
    return std::make_unique<SdlWindowBackend>();
}

namespace {
int Run(const Options& o, const GameDefinition& game) {
    Engine engine(MakeBackend(o.headless));
    if (int code = PrepareEngine(engine, o, game, std::cerr))
        return code;
    engine.Start(0);
    if (o.script.empty()) {
        engine.RunRealTime();
        return 0;
    }
    Automation automation(engine, std::cout);
    if (game.addCommands)
        game.addCommands(automation);
    try {
        if (o.script == "-") {
            automation.RunScript(std::cin, "-");
        } else {
            std::ifstream in(o.script);
            if (!in) {
                std::cerr << "quillmoor: cannot read script " << o.script << "\n";
                return 2;
            }
            automation.RunScript(in, o.script);
        }
    } catch (const ScriptError& e) {
        std::cerr << "quillmoor: " << e.what() << "\n";
        return 2;
    }
    // A window run with a script stays open for the player afterwards.
    if (!o.headless)
        engine.RunRealTime();
    return 0;
}
}  // namespace

std::optional<std::string> CheckScript(const std::string& script) {
    if (script.empty() || script == "-")
        return std::nullopt;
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

int AppMain(const std::vector<std::string>& args, const GameDefinition& game) {
    auto options = ParseOptions(args, std::cerr);
    if (!options) {
        PrintUsage(std::cerr);
        return 2;
    }
    if (auto problem = CheckScript(options->script)) {
        std::cerr << "quillmoor: " << *problem << "\n";
        return 2;
    }
    try {
        return Run(*options, game);
    } catch (const AssetError& e) {
        std::cerr << "quillmoor: " << e.what() << "\n";
        return 1;
    } catch (const SceneError& e) {
        std::cerr << "quillmoor: " << e.what() << "\n";
        return 1;
    }
}

}  // namespace eng

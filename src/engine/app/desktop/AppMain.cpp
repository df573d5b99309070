#include <algorithm>
#include <fstream>
#include <iostream>
#include <optional>

#include "engine/app/Automation.h"
#include "engine/app/CommandLine.h"
#include "engine/app/Engine.h"
#include "engine/app/Harness.h"
#include "engine/app/ReplayPlayer.h"
#include "engine/app/ReplayRecorder.h"
#include "engine/app/SceneData.h"
#include "engine/backend/sdl/SdlWindowBackend.h"
#include "engine/render/AssetError.h"
#include "engine/scene/Scene.h"

// The desktop's start: options from the command line, then window play until quit, or a script,
// or a replay; any of them recorded.
namespace eng {

namespace {

// Runs the script the options name; 0, or 2 after its one line on standard error.
int RunScript(Automation& automation, const Options& o) {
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
    return 0;
}

// A window's replay plays at the pace it was recorded at, and its last frame stays until the
// player leaves; headless, as fast as it can. 0, or 1 when the run ended otherwise than
// recorded.
int PlayReplay(Engine& engine, Automation& automation, const Replay& replay, const Options& o) {
    ReplayPlayer player(engine, automation, replay);
    const bool window = !o.headless;
    const WaitClock clock = SystemWaitClock();
    bool left = false;
    double start = clock.now();
    while (!player.done()) {
        if (window && engine.backend().LeaveAsked()) {
            left = true;
            break;
        }
        const double dt = player.NextFrameTime();
        player.Step();
        if (window)
            WaitUntil(clock, start += dt);
    }
    if (!left && !player.MatchesEnd()) {
        std::cerr << "quillmoor: replay " << o.replay
                  << ": the run ends otherwise than it was recorded\n";
        return 1;
    }
    if (window && !left && o.script.empty()) {
        while (!engine.backend().LeaveAsked()) {
            if (Scene* scene = engine.scene())
                engine.backend().Present(*scene);
            WaitUntil(clock, clock.now() + Engine::kHeadlessFrame);
        }
    }
    return 0;
}

int Run(Options o, const GameDefinition& game) {
    std::optional<Replay> replay;
    std::optional<ReplayFolder> replayFiles;
    if (!o.replay.empty()) {
        try {
            replay = ReadReplay(o.replay, game.version);
            replayFiles.emplace(replay->header);
        } catch (const ReplayError& e) {
            std::cerr << "quillmoor: " << e.what() << "\n";
            return 2;
        }
        const ReplayHeader& h = replay->header;
        o.seed = h.seed;
        o.screen = std::pair{h.screen.width, h.screen.height};
        if (h.screen.safeAreaOverridden)
            o.safeArea = h.screen.safeArea;
        o.dataDir = replayFiles->dataDir().string();
        o.sharedDir = replayFiles->sharedDir().string();
        o.settingsFile = h.settingsFile ? replayFiles->settingsFile().string() : "";
    }
    Engine engine(MakeBackend(o.headless, o.vsync, o.renderer));
    // Until the window opens, a message box stands on its own (SDL shows one before its video
    // starts); the window then puts its own presenter in place.
    if (!o.headless)
        engine.services().dialogs.SetPresenter(
            [](const std::string& title, const std::string& text) {
                return SdlWindowBackend::ShowMessageBox(title, text);
            });
    if (int code = PrepareEngine(engine, o, game, std::cerr))
        return code;
    if (replay)
        engine.services().screen = replay->header.screen;  // a window's own size aside

    std::optional<ReplayRecorder> recorder;
    if (!o.record.empty()) {
        try {
            std::vector<std::filesystem::path> shared;
            if (game.sharedFiles)
                shared = game.sharedFiles(engine.services());
            recorder.emplace(engine, o.record,
                             StartOfRun(engine.services(), o, game.version,
                                        o.seed.value_or(Random::kDefaultSeed), shared));
        } catch (const ReplayError& e) {
            std::cerr << "quillmoor: " << e.what() << "\n";
            return 2;
        }
    }
    engine.Start(0);

    int code = 0;
    if (replay) {
        std::ostream dropped(nullptr);  // the run printed it already
        Automation replaying(engine, dropped);
        if (game.addCommands)
            game.addCommands(replaying);
        code = PlayReplay(engine, replaying, *replay, o);
    }
    if (o.script.empty()) {
        if (!replay)
            engine.RunRealTime(o.fps, o.frameStats);
    } else if (code == 0) {
        Automation automation(engine, std::cout);
        if (game.addCommands)
            game.addCommands(automation);
        if (recorder)
            automation.OnCommand([&recorder](const std::string& name, const std::string& line) {
                recorder->Command(name, line);
            });
        // A window's display need not pace its frames (a software renderer has no vsync).
        if (!o.headless)
            automation.PaceFrames(SystemWaitClock());
        code = RunScript(automation, o);
        // A window run with a script stays open for the player afterwards.
        if (code == 0 && !o.headless && !replay)
            engine.RunRealTime(o.fps, o.frameStats);
    }
    if (recorder)
        recorder->Finish();
    return code;
}

// --dump-scene NAME: the scene built headless, printed as data before its first frame.
int DumpSceneData(const Options& o, const GameDefinition& game) {
    Harness h(game, o);
    const std::optional<int> index = h.engine().scenes().IndexOf(o.dumpScene);
    if (!index) {
        std::cerr << "quillmoor: no scene named " << o.dumpScene << "\n";
        return 2;
    }
    h.engine().scenes().LoadScene(*index);
    h.engine().ApplyPendingLoad();
    std::cout << SceneData(h.scene()).dump() << "\n";
    return 0;
}
}  // namespace

int AppMain(const std::vector<std::string>& args, const GameDefinition& game) {
    if (std::find(args.begin(), args.end(), "--help") != args.end()) {
        PrintHelp(std::cout);
        return 0;
    }
    auto options = ParseOptions(args, std::cerr);
    if (!options) {
        PrintUsage(std::cerr);
        return 2;
    }
    if (!options->dumpScene.empty())
        return DumpSceneData(*options, game);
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

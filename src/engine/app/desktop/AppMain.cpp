#include <algorithm>
#include <fstream>
#include <iostream>

#include "engine/app/Automation.h"
#include "engine/app/CommandLine.h"
#include "engine/app/Engine.h"
#include "engine/backend/sdl/SdlWindowBackend.h"
#include "engine/render/AssetError.h"
#include "engine/scene/Scene.h"

// The desktop's start: options from the command line, then window play until quit, or a script.
namespace eng {

namespace {
int Run(const Options& o, const GameDefinition& game) {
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
    engine.Start(0);
    if (o.script.empty()) {
        engine.RunRealTime(o.fps, o.frameStats);
        return 0;
    }
    Automation automation(engine, std::cout);
    if (game.addCommands)
        game.addCommands(automation);
    // A window's display need not pace its frames (a software renderer has no vsync).
    if (!o.headless)
        automation.PaceFrames(SystemWaitClock());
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
        engine.RunRealTime(o.fps, o.frameStats);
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

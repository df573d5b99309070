// The browser's start. The page passes its query as options (?seed=N becomes --seed N, and so on),
// storage is read back from IndexedDB before the game starts, and the browser calls one frame per
// animation frame instead of a loop that would never return to it. With --automation only the
// page's commands (window.quillmoor.command) advance frames, as a headless script does.
#include <emscripten.h>

#include <algorithm>
#include <iostream>
#include <memory>
#include <sstream>

#include "engine/app/Automation.h"
#include "engine/app/CommandLine.h"
#include "engine/app/Engine.h"
#include "engine/backend/sdl/SdlWindowBackend.h"
#include "engine/platform/BackgroundJobs.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/render/AssetError.h"
#include "engine/scene/Scene.h"

namespace eng {

namespace {

struct Page {
    Options options;
    GameDefinition game;
    bool automation = false;
    std::unique_ptr<Engine> engine;
    std::ostringstream out;
    std::unique_ptr<Automation> commands;
    double lastFrame = 0;
    std::string answer;  // what the last command printed, kept for the page to read
};

Page& ThePage() {
    static Page page;
    return page;
}

void Tick() {
    Page& page = ThePage();
    if (page.engine && !page.automation) {
        const double now = emscripten_get_now() / 1000.0;
        page.engine->Frame(static_cast<float>(now - page.lastFrame));
        page.lastFrame = now;
    }
    // Work that a desktop does on a worker thread takes the time between two frames here.
    RunBackgroundJobBetweenFrames();
}

void Start() {
    Page& page = ThePage();
    WindowOptions window;
    window.firstFrameInSoftware = false;  // the canvas has one context, WebGL's
    page.engine = std::make_unique<Engine>(std::make_unique<SdlWindowBackend>(window));
    std::ostringstream err;
    if (PrepareEngine(*page.engine, page.options, page.game, err) != 0) {
        // The page shows what stopped the start; the game does not run.
        LogLine(err.str());
        EM_ASM({ Module.quillmoorFailed(UTF8ToString($0)); }, err.str().c_str());
        page.engine.reset();
        return;
    }
    try {
        page.engine->Start(0);
    } catch (const std::exception& e) {
        LogLine(e.what());
        EM_ASM({ Module.quillmoorFailed(UTF8ToString($0)); }, e.what());
        page.engine.reset();
        return;
    }
    page.commands = std::make_unique<Automation>(*page.engine, page.out);
    if (page.game.addCommands)
        page.game.addCommands(*page.commands);
    page.lastFrame = emscripten_get_now() / 1000.0;
    EM_ASM({ Module.quillmoorStarted(); });
}

}  // namespace

int AppMain(const std::vector<std::string>& args, const GameDefinition& game) {
    Page& page = ThePage();
    std::vector<std::string> rest;
    for (const std::string& arg : args) {
        if (arg == "--automation")
            page.automation = true;
        else
            rest.push_back(arg);
    }
    std::ostringstream err;
    auto options = ParseOptions(rest, err);
    if (!options) {
        EM_ASM({ Module.quillmoorFailed(UTF8ToString($0)); }, err.str().c_str());
        return 2;
    }
    page.options = *options;
    page.game = game;
    // Progress lives in IndexedDB: the storage root is mounted and read back before the game
    // looks for its files; each write is flushed to it again (PersistStorage).
    const std::string root = Paths(Paths::DefaultDataDir()).SharedStorageRoot().string();
    EM_ASM(
        {
            const root = UTF8ToString($0);
            FS.mkdirTree(root);
            FS.mount(IDBFS, {}, root);
            FS.syncfs(
                true, function(err) {
                    if (err)
                        console.warn("quillmoor: stored progress could not be read: " + err);
                    Module.ccall("quillmoor_start", null, [], []);
                });
        },
        root.c_str());
    emscripten_set_main_loop(Tick, 0, false);
    return 0;
}

}  // namespace eng

extern "C" {

EMSCRIPTEN_KEEPALIVE void quillmoor_start() {
    eng::Start();
}

// One automation command; returns what the desktop prints for it, or its error line.
EMSCRIPTEN_KEEPALIVE const char* quillmoor_command(const char* line) {
    eng::Page& page = eng::ThePage();
    if (!page.commands) {
        page.answer = "quillmoor: the game has not started";
        return page.answer.c_str();
    }
    page.out.str({});
    try {
        page.commands->Run(line);
        page.answer = page.out.str();
    } catch (const std::exception& e) {
        page.answer = page.out.str() + "quillmoor: " + e.what() + "\n";
    }
    return page.answer.c_str();
}
}

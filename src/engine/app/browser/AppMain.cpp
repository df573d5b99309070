// The browser's start. The page passes its query as options (?seed=N becomes --seed N, and so on),
// storage is read back from IndexedDB before the game starts, and the browser calls one frame per
// animation frame instead of a loop that would never return to it. With --automation only the
// page's commands (window.quillmoor.command) advance frames, as a headless script does.
#include <emscripten.h>

#include <algorithm>
#include <memory>
#include <sstream>

#include "engine/app/Automation.h"
#include "engine/app/CommandLine.h"
#include "engine/app/Engine.h"
#include "engine/backend/sdl/SdlWindowBackend.h"
#include "engine/platform/BackgroundJobs.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Storage.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Schema.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace eng {

namespace {

// The safe area's insets from the page's CSS (env(safe-area-inset-*)), in screen pixels.
struct Insets {
    float left = 0, top = 0, right = 0, bottom = 0;
};

struct Page {
    Options options;
    Insets insets;
    const InputField* typingInto = nullptr;  // the field the page's text entry stands under
    GameDefinition game;
    bool automation = false;
    std::unique_ptr<Engine> engine;
    std::ostringstream out;
    std::unique_ptr<Automation> commands;
    double lastFrame = 0;
    // A scene change takes frames of its own: the load, then drawing the new scene's pictures
    // while the last frame stays on the canvas, so that no frame of play runs long.
    enum class Change { None, Load, DrawArt } change = Change::None;
    std::string answer;  // what the last command printed, kept for the page to read
};

Page& ThePage() {
    static Page page;
    return page;
}

// Unless the address named one, the safe area follows the page's insets on the screen as it is.
void ApplySafeArea(Page& page) {
    Screen& screen = page.engine->services().screen;
    if (page.options.safeArea)
        return;
    const Insets& i = page.insets;
    const float w = static_cast<float>(screen.width), h = static_cast<float>(screen.height);
    screen.safeArea = Rect{i.left, i.bottom, std::max(0.0f, w - i.left - i.right),
                           std::max(0.0f, h - i.top - i.bottom)};
    screen.safeAreaOverridden = true;
}

// A focused text field has the page's own text entry under it, which brings up a phone's
// keyboard; the page hides it again when no field is focused.
void SyncTextEntry(Page& page) {
    Scene* scene = page.engine->scene();
    UiSystem* ui = scene ? scene->FindSystem<UiSystem>() : nullptr;
    const InputField* field = ui ? ui->focusedField() : nullptr;
    if (field == page.typingInto)
        return;
    page.typingInto = field;
    if (!field) {
        EM_ASM({ Module.quillmoorTextEntry(null); });
        return;
    }
    const auto* rect = field->gameObject().GetComponent<RectTransform>();
    const Rect at = rect ? rect->screenRect() : Rect{};
    const float screenHeight = static_cast<float>(page.engine->services().screen.height);
    EM_ASM(
        { Module.quillmoorTextEntry({x : $0, y : $1, w : $2, h : $3, text : UTF8ToString($4)}); },
        at.x, screenHeight - at.y - at.h, at.w, at.h, field->text().c_str());
}

// Draws the pictures that the scene's active sprites and images show and that are not drawn yet,
// for as long as `budgetMs` allows; true once none is left.
bool DrawSceneArt(Scene& scene, double budgetMs) {
    const double until = emscripten_get_now() + budgetMs;
    bool done = true;
    scene.ForEachObject([&](GameObject& object) {
        if (!done || !object.activeInHierarchy())
            return;
        const Sprite* sprites[] = {nullptr, nullptr};
        if (const auto* renderer = object.GetComponent<SpriteRenderer>();
            renderer && renderer->enabled())
            sprites[0] = &renderer->sprite;
        if (const auto* image = object.GetComponent<Image>(); image && image->enabled())
            sprites[1] = &image->sprite;
        for (const Sprite* sprite : sprites) {
            if (!sprite || !sprite->texture || sprite->texture->drawn())
                continue;
            if (emscripten_get_now() > until) {
                done = false;
                return;
            }
            sprite->texture->surface();
        }
    });
    return done;
}

// Frames of play at the browser's animation frames, and a scene change spread over frames of
// its own (see Page::change).
void RunRealTime(Page& page) {
    constexpr double kArtBudgetMs = 20;
    Engine& engine = *page.engine;
    const double now = emscripten_get_now() / 1000.0;
    switch (page.change) {
        case Page::Change::Load:
            engine.ApplyPendingLoad();
            page.change = Page::Change::DrawArt;
            return;
        case Page::Change::DrawArt:
            if (engine.scene() && !DrawSceneArt(*engine.scene(), kArtBudgetMs))
                return;
            page.change = Page::Change::None;
            page.lastFrame = now;  // the change is no time of play
            return;
        case Page::Change::None:
            break;
    }
    engine.Frame(static_cast<float>(now - page.lastFrame));
    page.lastFrame = now;
    if (engine.scenes().LoadPending())
        page.change = Page::Change::Load;
}

void Tick() {
    Page& page = ThePage();
    if (page.engine)
        ApplySafeArea(page);
    if (page.engine && !page.automation)
        RunRealTime(page);
    if (page.engine)
        SyncTextEntry(page);
    // Jobs posted later (the component types' descriptions) take the time between two frames.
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
    // What the desktop hands to a worker (the sounds) is done before the first frame: a page has
    // no worker, and a job between two frames would make one of them long.
    while (RunBackgroundJobBetweenFrames()) {
    }
    // Describing every component type costs the page some 18 ms, which the first scene change
    // would otherwise pay in its one frame; a type between two frames of the loading picture
    // spreads it out.
    for (const std::string& type : TypeRegistry::Names())
        PostBackgroundJob([type] { TypeRegistry::Find(type); });
    page.commands = std::make_unique<Automation>(*page.engine, page.out);
    if (page.game.addCommands)
        page.game.addCommands(*page.commands);
    page.lastFrame = emscripten_get_now() / 1000.0;
    // Commands run frames as a headless script does, loads and all; the page's own frames leave
    // a load to a frame of its own.
    page.engine->SetLoadsBetweenFrames(!page.automation);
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
    // looks for its files; each write is flushed to it again (PersistStorage). What the page
    // wrote as it went away, when no copy to IndexedDB could finish, comes back from its journal.
    const std::string root = Paths(Paths::DefaultDataDir()).SharedStorageRoot().string();
    EM_ASM(
        {
            const root = UTF8ToString($0);
            Module.quillmoorStorageRoot = root;
            FS.mkdirTree(root);
            FS.mount(IDBFS, {}, root);
            FS.syncfs(
                true, function(err) {
                    if (err)
                        console.warn("quillmoor: stored progress could not be read: " + err);
                    Module.quillmoorRestoreJournal(root);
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

// Copies the files to IndexedDB as a write does (the page's journal, put back at a start).
EMSCRIPTEN_KEEPALIVE void quillmoor_persist() {
    eng::PersistStorage();
}

// The page's safe-area insets changed (a rotation, a resize), in screen pixels.
EMSCRIPTEN_KEEPALIVE void quillmoor_set_insets(float left, float top, float right, float bottom) {
    eng::ThePage().insets = {left, top, right, bottom};
}

// What happens to the page, as a window's events on the desktop: hidden (another tab, the home
// screen, the page going away: the run pauses, the sound mutes, progress is saved at once, since no
// further frame may come), shown again, and full screen left during play (the run pauses).
EMSCRIPTEN_KEEPALIVE void quillmoor_page_event(int what) {
    eng::Page& page = eng::ThePage();
    if (!page.engine)
        return;
    eng::Engine& engine = *page.engine;
    enum { kHidden = 0, kShown = 1, kFullscreenLeft = 2 };
    if (what == kHidden) {
        engine.scenes().SetInBackground(true);
        engine.QueueInput([](eng::Input& in) { in.LoseFocus(); });
        engine.Frame(0);
    } else if (what == kShown) {
        engine.scenes().SetInBackground(false);
        engine.QueueInput([](eng::Input& in) { in.GainFocus(); });
    } else if (what == kFullscreenLeft) {
        engine.QueueInput([](eng::Input& in) { in.LoseFocus(); });
        engine.Frame(0);
        engine.QueueInput([](eng::Input& in) { in.GainFocus(); });
    }
}

// What the player typed in the page's text entry since the last call: `erased` characters taken
// away from the end, then `added`, as keys would have done, one change each.
EMSCRIPTEN_KEEPALIVE void quillmoor_text_typed(int erased, const char* added) {
    eng::Page& page = eng::ThePage();
    eng::Scene* scene = page.engine ? page.engine->scene() : nullptr;
    eng::UiSystem* ui = scene ? scene->FindSystem<eng::UiSystem>() : nullptr;
    eng::InputField* field = ui ? ui->focusedField() : nullptr;
    if (!field)
        return;
    for (int i = 0; i < erased; ++i)
        field->Backspace();
    field->AppendText(added);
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
        // A shot is the scene as it stands, as a headless shot is, even if no frame has shown
        // the commands since the last one.
        const std::vector<std::string> words = eng::SplitWords(line);
        if (!words.empty() && words[0] == "shot" && page.engine->scene())
            page.engine->backend().Present(*page.engine->scene());
        page.commands->Run(line);
        page.answer = page.out.str();
    } catch (const std::exception& e) {
        page.answer = page.out.str() + "quillmoor: " + e.what() + "\n";
    }
    // A command's frames may have focused or left a field, as the page's own frames do.
    eng::SyncTextEntry(page);
    return page.answer.c_str();
}
}

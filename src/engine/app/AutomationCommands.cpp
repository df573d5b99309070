// The engine's automation commands: time, input, UI actions, operations and inspection.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <thread>

#include "engine/app/Automation.h"
#include "engine/app/Engine.h"
#include "engine/app/Inspection.h"
#include "engine/core/Numbers.h"
#include "engine/platform/KeyNames.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/LocalAds.h"
#include "engine/ui/UiSystem.h"
#include "engine/web/Web.h"

namespace eng {

namespace {

using Words = std::vector<std::string>;

long long FrameCount(const std::string& word) {
    long long n = -1;
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), n);
    if (ec != std::errc() || end != word.data() + word.size() || n < 0 ||
        n > Automation::kMaxFrames)
        throw ScriptError("not a count of frames (0 to " + std::to_string(Automation::kMaxFrames) +
                          "): " + word);
    return n;
}

// Seconds of game time as whole frames, within the same bound as `frames`.
long long SecondsAsFrames(const std::string& word) {
    double seconds = -1;
    const bool read = ParseNumber(word, seconds);
    const double frames = seconds / Engine::kHeadlessFrame;
    if (!read || !std::isfinite(seconds) || seconds < 0 ||
        std::round(frames) > static_cast<double>(Automation::kMaxFrames)) {
        const long long most = static_cast<long long>(Automation::kMaxFrames *
                                                      static_cast<double>(Engine::kHeadlessFrame));
        throw ScriptError("not a duration (0 to " + std::to_string(most) + " seconds): " + word);
    }
    return std::llround(frames);
}

UiSystem& Ui(Automation& a) {
    auto* ui = a.scene().FindSystem<UiSystem>();
    if (!ui)
        throw ScriptError("this scene has no user interface");
    return *ui;
}

void Frames(Automation& a, const Words& w) {
    a.Frames(FrameCount(w[1]));
}

void Seconds(Automation& a, const Words& w) {
    a.Frames(SecondsAsFrames(w[1]));
}

// Real time passes and no frame runs: web requests go on in the background meanwhile, and their
// routines see the result on the next frame.
void Sleep(Automation& a, const Words& w) {
    constexpr long long kMaxMillis = 600'000;
    long long ms = -1;
    const std::string& word = w[1];
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), ms);
    if (ec != std::errc() || end != word.data() + word.size() || ms < 0 || ms > kMaxMillis)
        throw ScriptError("not a count of milliseconds (0 to " + std::to_string(kMaxMillis) +
                          "): " + word);
    if (Web* web = a.engine().services().Get<Web>())
        web->Wait(static_cast<double>(ms) / 1000.0);
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void Click(Automation& a, const Words& w) {
    Ui(a).Click(a.ResolveTarget(w[1]));
}

void Press(Automation& a, const Words& w) {
    Ui(a).Press(a.ResolveTarget(w[1]));
}

void Inspect(Automation& a, const Words& w) {
    a.out() << a.Inspect(w[1]).dump() << "\n";
}

void Dump(Automation& a, const Words&) {
    a.out() << DumpScene(a.scene()).dump() << "\n";
}

void Tap(Automation& a, const Words& w) {
    Args args({w[1], w[2]});
    const Vec2 at{args.Float(0), args.Float(1)};
    a.engine().QueueInput([at](Input& in) { in.PressPointer(at); });
    a.Frames(1);
    a.engine().QueueInput([at](Input& in) { in.ReleasePointer(at); });
    a.Frames(1);
}

// touch down|move|up ID X Y: one finger of several, by an id of the script's choosing, at screen
// pixel (X, Y), bottom-left origin; runs the frame that sees it. As on a phone, the first finger
// down is also the pointer until it lifts.
void Touch(Automation& a, const Words& w) {
    const std::string& action = w[1];
    if (action != "down" && action != "move" && action != "up")
        throw ScriptError("not a touch action (down, move, up): " + action);
    long long id = 0;
    const std::string& idWord = w[2];
    auto [end, ec] = std::from_chars(idWord.data(), idWord.data() + idWord.size(), id);
    if (ec != std::errc() || end != idWord.data() + idWord.size())
        throw ScriptError("not a finger id (a whole number): " + idWord);
    Args args({w[3], w[4]});
    const Vec2 at{args.Float(0), args.Float(1)};
    const bool down = a.engine().services().input.HeldTouch(id) != nullptr;
    if (action == "down" && down)
        throw ScriptError("finger " + idWord + " is already down");
    if (action != "down" && !down)
        throw ScriptError("finger " + idWord + " is not down");
    if (action == "down")
        a.engine().QueueInput([id, at](Input& in) { in.PressTouch(id, at); });
    else if (action == "move")
        a.engine().QueueInput([id, at](Input& in) { in.MoveTouch(id, at); });
    else
        a.engine().QueueInput([id, at](Input& in) { in.ReleaseTouch(id, at); });
    a.Frames(1);
}

void Key(Automation& a, const Words& w) {
    const auto name = KeyName(w[1]);
    if (!name)
        throw ScriptError("unknown key: " + w[1] + " (SDL key names: Space, J, Escape, ...)");
    a.engine().QueueInput([name = *name](Input& in) { in.PressKey(name); });
    a.Frames(1);
    a.engine().QueueInput([name = *name](Input& in) { in.ReleaseKey(name); });
}

// The automation's gamepad: through the backend's own pad path where it has one (a window run:
// SDL's virtual joystick), else straight into Input. `pad BUTTON [FRAMES]` holds the button for
// FRAMES frames (1 unless given) and lets go at the next; `pad stick X Y` pushes the left stick
// (each axis -1..1, y up) and runs a frame; `pad stick 0 0` lets it go.
void Pad(Automation& a, const Words& w) {
    Engine& engine = a.engine();
    VirtualPad* platform = engine.backend().virtualPad();
    const bool connected =
        platform ? platform->connected() : engine.services().input.padsConnected > 0;
    if (w[1] == "connect" || w[1] == "disconnect") {
        const bool connect = w[1] == "connect";
        if (connected == connect)
            throw ScriptError(connect ? "a pad is already connected" : "no pad is connected");
        std::string error;
        if (platform && connect && !platform->Connect(&error))
            throw ScriptError(error);
        if (platform && !connect)
            platform->Disconnect();
        if (!platform)
            engine.QueueInput([connect](Input& in) {
                in.padsConnected = connect ? 1 : 0;
                if (!connect) {
                    in.SetPadStick({});
                    in.padUsedLast = false;
                }
            });
        a.Frames(1);
        return;
    }
    if (!connected)
        throw ScriptError("no pad is connected (pad connect)");
    if (w[1] == "stick") {
        if (w.size() < 4)
            throw ScriptError("usage: pad stick X Y");
        Args args({w[2], w[3]});
        const Vec2 stick{std::clamp(args.Float(0), -1.0f, 1.0f),
                         std::clamp(args.Float(1), -1.0f, 1.0f)};
        if (platform)
            platform->SetStick(stick);
        else
            engine.QueueInput([stick](Input& in) { in.SetPadStick(stick); });
        a.Frames(1);
        return;
    }
    const auto button = ParsePadButton(w[1]);
    if (!button)
        throw ScriptError(
            "not a pad button or action (a, b, x, y, back, start, left-shoulder, "
            "right-shoulder, dpad-up|down|left|right, stick, connect, disconnect): " +
            w[1]);
    const long long frames = w.size() > 2 ? FrameCount(w[2]) : 1;
    if (platform) {
        platform->SetButton(*button, true);
        a.Frames(frames);
        platform->SetButton(*button, false);
        return;
    }
    engine.QueueInput([b = *button](Input& in) { in.PressPad(b); });
    a.Frames(frames);
    engine.QueueInput([b = *button](Input& in) { in.ReleasePad(b); });
}

// What the window manager or the system can do to the app: close it, send it to the background
// and bring it back (which takes and gives back the focus too, as a window does), or move the
// player's focus away from the window and back. A focus change arrives as input, so it runs the
// frame that sees it.
void Window(Automation& a, const Words& w) {
    SceneManager& scenes = a.engine().scenes();
    if (w[1] == "close") {
        scenes.CloseApplication();
    } else if (w[1] == "minimize") {
        scenes.SetInBackground(true);
        a.engine().QueueInput([](Input& in) { in.LoseFocus(); });
    } else if (w[1] == "restore") {
        scenes.SetInBackground(false);
        a.engine().QueueInput([](Input& in) { in.GainFocus(); });
    } else if (w[1] == "focus-lost") {
        a.engine().QueueInput([](Input& in) { in.LoseFocus(); });
        a.Frames(1);
    } else if (w[1] == "focus-gained") {
        a.engine().QueueInput([](Input& in) { in.GainFocus(); });
        a.Frames(1);
    } else {
        throw ScriptError(
            "not a window event (close, minimize, restore, focus-lost, "
            "focus-gained): " +
            w[1]);
    }
}

void Type(Automation& a, const Words& w) {
    std::string text = w[2];
    for (size_t i = 3; i < w.size(); ++i)
        text += " " + w[i];
    Ui(a).Type(a.ResolveTarget(w[1]), text);
}

void Scroll(Automation& a, const Words& w) {
    Args args({w[2], w[3]});
    const Vec2 delta{args.Float(0), args.Float(1)};
    if (!Ui(a).Scroll(a.ResolveTarget(w[1]), delta))
        throw ScriptError("no scroll view to scroll at " + w[1]);
}

// Arguments that name objects (TARGET) or fields ("Type.field"), looked up for one invocation.
class ScriptLookup final : public ArgLookup {
  public:
    explicit ScriptLookup(const Automation& automation) : automation_(automation) {}
    GameObject& Object(const std::string& target) const override {
        return automation_.ResolveTarget(target);
    }
    const void* Field(const std::string& target, const std::type_info& type) const override {
        return kept_.emplace_back(automation_.FieldValue(target, type)).get();
    }

  private:
    const Automation& automation_;
    mutable std::vector<std::shared_ptr<const void>> kept_;  // alive while the operation runs
};

// invoke Type.Operation [args...] | invoke PATH Type.Operation [args...]
void Invoke(Automation& a, const Words& w) {
    static const char* kUsage = "usage: invoke [PATH] Type.Operation [args...]";
    // The first word is the operation when what precedes its dot is a type, else a path.
    size_t opWord = 1;
    const std::string* path = nullptr;
    auto known = [&a](const std::string& type) {
        return TypeRegistry::Known(type) || a.StaticOperations(type);
    };
    if (auto dot = w[1].find('.'); dot == std::string::npos || !known(w[1].substr(0, dot))) {
        if (w.size() < 3)
            throw ScriptError(kUsage);
        path = &w[1];
        opWord = 2;
    }
    const std::string& name = w[opWord];
    const auto dot = name.find('.');
    if (dot == std::string::npos)
        throw ScriptError(kUsage);
    const std::string type = name.substr(0, dot), op = name.substr(dot + 1);
    const ScriptLookup lookup(a);
    const Args args(Words(w.begin() + static_cast<long>(opWord) + 1, w.end()), &lookup);
    std::optional<Json> result;
    if (const auto* described = a.StaticOperations(type); described && !path) {
        auto found = std::find_if(described->operations.begin(), described->operations.end(),
                                  [&op](const Operation& o) { return o.name == op; });
        if (found == described->operations.end())
            throw ScriptError(type + " has no operation " + op);
        const std::shared_ptr<void> instance = described->make();
        result = found->call(instance.get(), args);
    } else {
        Component& target = a.InvokeTarget(type, path);
        const TypeSchema& schema = target.schema();
        const Operation* operation = schema.FindOperation(op);
        if (!operation)
            throw ScriptError(type + " has no operation " + op);
        result = operation->call(schema.self(target), args);
    }
    if (result)
        a.out() << result->dump() << "\n";
}

// set [PATH] Type.field VALUE: writes the field of the type's first instance, or of the one on
// PATH, VALUE as `inspect` shows it (JSON: 3, true, "text", [1, 2], a path for a reference).
void Set(Automation& a, const Words& w) {
    // The first word is the field when what precedes its dot is a type, else a path.
    size_t fieldWord = 1;
    const std::string* path = nullptr;
    if (auto dot = w[1].find('.');
        dot == std::string::npos || !TypeRegistry::Known(w[1].substr(0, dot))) {
        if (w.size() < 4)
            throw ScriptError(dot == std::string::npos ? "usage: set [PATH] Type.field VALUE"
                                                       : "unknown type or path: " + w[1]);
        path = &w[1];
        fieldWord = 2;
    }
    std::string text = w[fieldWord + 1];
    for (size_t i = fieldWord + 2; i < w.size(); ++i)
        text += " " + w[i];
    Json value = Json::parse(text, nullptr, false);
    // A bare word is text: a name or a path needs no JSON quotes.
    if (value.is_discarded())
        value = text;
    a.SetField(w[fieldWord], value, path);
}

// Answers the advertisement on screen; the game hears the result at the next frame.
void Ad(Automation& a, const Words& w) {
    AdResult result = AdResult::Failed;
    if (w[1] == "finish")
        result = AdResult::Finished;
    else if (w[1] == "skip")
        result = AdResult::Skipped;
    else if (w[1] != "fail")
        throw ScriptError("not an answer to an ad (finish, skip, fail): " + w[1]);
    if (!a.engine().localAds().Answer(result))
        throw ScriptError("no ad on screen to " + w[1]);
}

void Shot(Automation& a, const Words& w) {
    std::string error;
    if (!a.engine().backend().SaveShot(w[1], &error))
        throw ScriptError(error);
}

}  // namespace

void AddEngineCommands(Automation& automation) {
    automation.AddCommand("frames", {"frames N", 1, Frames});
    automation.AddCommand("seconds", {"seconds S", 1, Seconds});
    automation.AddCommand("sleep", {"sleep MS", 1, Sleep});
    automation.AddCommand("tap", {"tap X Y", 2, Tap});
    automation.AddCommand("touch", {"touch down|move|up ID X Y", 4, Touch});
    automation.AddCommand("key", {"key NAME", 1, Key});
    automation.AddCommand("pad",
                          {"pad BUTTON [FRAMES] | pad stick X Y | pad connect|disconnect", 1, Pad});
    automation.AddCommand("window",
                          {"window close|minimize|restore|focus-lost|focus-gained", 1, Window});
    automation.AddCommand("click", {"click TARGET", 1, Click});
    automation.AddCommand("press", {"press TARGET", 1, Press});
    automation.AddCommand("type", {"type TARGET TEXT", 2, Type});
    automation.AddCommand("scroll", {"scroll TARGET DX DY", 3, Scroll});
    automation.AddCommand("invoke", {"invoke [PATH] Type.Operation [args...]", 1, Invoke});
    automation.AddCommand("inspect", {"inspect Type|PATH", 1, Inspect});
    automation.AddCommand("set", {"set [PATH] Type.field VALUE", 2, Set});
    automation.AddCommand("dump", {"dump", 0, Dump});
    automation.AddCommand("shot", {"shot FILE.png", 1, Shot});
    automation.AddCommand("ad", {"ad finish|skip|fail", 1, Ad});
}

}  // namespace eng

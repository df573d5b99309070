#include "engine/app/Automation.h"

#include <cmath>
#include <sstream>

#include "engine/app/Engine.h"
#include "engine/app/Inspection.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UiSystem.h"

namespace eng {

std::vector<std::string> SplitWords(const std::string& line) {
    std::vector<std::string> words;
    std::string cur;
    bool quoted = false, any = false;
    for (char ch : line) {
        if (ch == '"') {
            quoted = !quoted;
            any = true;
        } else if (!quoted && (ch == ' ' || ch == '\t')) {
            if (any)
                words.push_back(cur);
            cur.clear();
            any = false;
        } else {
            cur += ch;
            any = true;
        }
    }
    if (quoted)
        throw ScriptError("unterminated quote");
    if (any)
        words.push_back(cur);
    return words;
}

Automation::Automation(Engine& engine, std::ostream& out) : engine_(engine), out_(out) {}

void Automation::RunScript(std::istream& in, const std::string& sourceName) {
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        try {
            Run(line);
        } catch (const std::exception& e) {
            throw ScriptError(sourceName + ":" + std::to_string(number) + ": " + e.what());
        }
        if (engine_.scenes().QuitRequested())
            return;
    }
}

void Automation::Run(const std::string& line) {
    std::string text = line;
    if (auto hash = text.find('#'); hash != std::string::npos) {
        // A '#' inside quotes is text, not a comment.
        bool quoted = false;
        for (size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '"')
                quoted = !quoted;
            if (text[i] == '#' && !quoted) {
                text.resize(i);
                break;
            }
        }
    }
    std::vector<std::string> words = SplitWords(text);
    if (words.empty())
        return;
    Execute(words);
}

void Automation::Frames(int n) {
    for (int i = 0; i < n && !engine_.scenes().QuitRequested(); ++i)
        engine_.Frame(Engine::kHeadlessFrame);
}

namespace {
void NeedArgs(const std::vector<std::string>& w, size_t min, const char* usage) {
    if (w.size() < min)
        throw ScriptError(std::string("usage: ") + usage);
}

int ParseCount(const std::string& word) {
    Args a({word});
    int n = a.Int(0);
    if (n < 0)
        throw ScriptError("not a count: " + word);
    return n;
}

Scene& CurrentScene(Engine& engine) {
    Scene* s = engine.scene();
    if (!s)
        throw ScriptError("no scene is loaded");
    return *s;
}

UiSystem& Ui(Engine& engine) {
    auto* ui = CurrentScene(engine).FindSystem<UiSystem>();
    if (!ui)
        throw ScriptError("this scene has no user interface");
    return *ui;
}
}  // namespace

GameObject& Automation::ResolveTarget(const std::string& target) const {
    Scene& scene = CurrentScene(engine_);
    if (GameObject* o = scene.Find(target))
        return *o;
    if (auto dot = target.find('.'); dot != std::string::npos) {
        const std::string type = target.substr(0, dot), field = target.substr(dot + 1);
        if (!TypeRegistry::Known(type))
            throw ScriptError("unknown type or path: " + target);
        auto comps = scene.ComponentsOfType(type);
        if (comps.empty())
            throw ScriptError("no " + type + " in the scene");
        FieldWriter w;
        comps.front()->Reflect(w);
        if (!w.Result().contains(field))
            throw ScriptError(type + " has no field " + field);
        const GameObject* o = w.ObjectField(field);
        if (!o)
            throw ScriptError(target + " does not name an object");
        return const_cast<GameObject&>(*o);
    }
    throw ScriptError("no object at path: " + target);
}

Json Automation::Inspect(const std::string& what) const {
    Scene& scene = CurrentScene(engine_);
    if (TypeRegistry::Known(what))
        return InspectType(scene, what);
    Json j = InspectPath(scene, what);
    if (j.is_null())
        throw ScriptError("unknown type or path: " + what);
    return j;
}

void Automation::Execute(const std::vector<std::string>& w) {
    const std::string& cmd = w[0];
    if (cmd == "frames") {
        NeedArgs(w, 2, "frames N");
        Frames(ParseCount(w[1]));
    } else if (cmd == "seconds") {
        NeedArgs(w, 2, "seconds S");
        const float s = Args({w[1]}).Float(0);
        if (s < 0)
            throw ScriptError("not a duration: " + w[1]);
        Frames(static_cast<int>(std::lround(s / Engine::kHeadlessFrame)));
    } else if (cmd == "tap") {
        NeedArgs(w, 3, "tap X Y");
        Args a({w[1], w[2]});
        const Vec2 at{a.Float(0), a.Float(1)};
        engine_.QueueInput([at](Input& in) { in.PressPointer(at); });
        Frames(1);
        engine_.QueueInput([at](Input& in) { in.ReleasePointer(at); });
        Frames(1);
    } else if (cmd == "key") {
        NeedArgs(w, 2, "key NAME");
        const std::string name = w[1];
        engine_.QueueInput([name](Input& in) { in.PressKey(name); });
        Frames(1);
        engine_.QueueInput([name](Input& in) { in.ReleaseKey(name); });
    } else if (cmd == "click") {
        NeedArgs(w, 2, "click TARGET");
        Ui(engine_).Click(ResolveTarget(w[1]));
    } else if (cmd == "press") {
        NeedArgs(w, 2, "press TARGET");
        Ui(engine_).Press(ResolveTarget(w[1]));
    } else if (cmd == "type") {
        NeedArgs(w, 3, "type TARGET TEXT");
        std::string text = w[2];
        for (size_t i = 3; i < w.size(); ++i)
            text += " " + w[i];
        Ui(engine_).Type(ResolveTarget(w[1]), text);
    } else if (cmd == "invoke") {
        NeedArgs(w, 2, "invoke Type.Operation [args...]");
        auto dot = w[1].find('.');
        if (dot == std::string::npos)
            throw ScriptError("usage: invoke Type.Operation [args...]");
        const std::string type = w[1].substr(0, dot), op = w[1].substr(dot + 1);
        if (!TypeRegistry::Known(type))
            throw ScriptError("unknown type: " + type);
        auto comps = CurrentScene(engine_).ComponentsOfType(type);
        if (comps.empty())
            throw ScriptError("no " + type + " in the scene");
        OperationTable table;
        comps.front()->Operations(table);
        const auto* fn = table.Find(op);
        if (!fn)
            throw ScriptError(type + " has no operation " + op);
        (*fn)(Args(std::vector<std::string>(w.begin() + 2, w.end())));
    } else if (cmd == "inspect") {
        NeedArgs(w, 2, "inspect Type|PATH");
        out_ << Inspect(w[1]).dump() << "\n";
    } else if (cmd == "dump") {
        out_ << DumpScene(CurrentScene(engine_)).dump() << "\n";
    } else if (cmd == "shot") {
        NeedArgs(w, 2, "shot FILE.png");
        std::string error;
        if (!engine_.backend().SaveShot(w[1], &error))
            throw ScriptError(error);
    } else if (auto it = extra_.find(cmd); it != extra_.end()) {
        it->second(*this, w);
    } else {
        throw ScriptError("unknown command: " + cmd);
    }
    out_.flush();
}

}  // namespace eng

/*
 * Runs scripted commands against the engine, one line at a time. RunScript reads the lines and
 * puts the source name and line number on errors; Run strips the comment, splits the words, finds
 * the command in the table and calls its handler, which can call back into Frames and the target
 * lookups. Those lookups ask the engine for its current scene on each call, so they follow a scene
 * change between commands.
 */
#include "engine/app/Automation.h"

#include "engine/app/Engine.h"
#include "engine/app/Inspection.h"
#include "engine/scene/Scene.h"

namespace eng {

std::vector<std::string> SplitWords(const std::string& line) {
    std::vector<std::string> words;
    std::string cur;
    bool quoted = false, any = false;
    for (char ch : line) {
        if (ch == '"') {
            quoted = !quoted;
            // Marks a word as begun even with nothing between the quotes, so "" gives an empty
            // word. Quotes may also sit inside a word: a"b c"d is the single word ab cd.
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

Automation::Automation(Engine& engine, std::ostream& out) : engine_(engine), out_(out) {
    AddEngineCommands(*this);
    AddSoundsCommand(*this);
}

void Automation::AddCommand(const std::string& name, Command command) {
    if (!commands_.emplace(name, std::move(command)).second)
        throw std::logic_error("automation command added twice: " + name);
}

void Automation::AddStaticOperations(const std::string& type, StaticType described) {
    // Replaces an earlier entry of the same name, where AddCommand throws.
    staticOperations_[type] = std::move(described);
}

const Automation::StaticType* Automation::StaticOperations(const std::string& type) const {
    auto it = staticOperations_.find(type);
    return it == staticOperations_.end() ? nullptr : &it->second;
}

void Automation::RunScript(std::istream& in, const std::string& sourceName) {
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        // Scripts written on Windows end their lines with CR LF.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        try {
            Run(line);
        } catch (const std::exception& e) {
            throw ScriptError(sourceName + ":" + std::to_string(number) + ": " + e.what());
        }
        // A quit ends the script after the line that led to it; the lines left are neither run nor
        // checked.
        if (engine_.scenes().QuitRequested())
            return;
    }
}

void Automation::Run(const std::string& line) {
    std::string text = line;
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
    const std::vector<std::string> words = SplitWords(text);
    if (words.empty())
        return;
    auto it = commands_.find(words[0]);
    if (it == commands_.end())
        throw ScriptError("unknown command: " + words[0]);
    const Command& command = it->second;
    // words holds at least the command's name here, so the subtraction cannot wrap below zero.
    if (words.size() - 1 < command.words)
        throw ScriptError("usage: " + command.usage);
    // Called only once the name and word count have passed, but before the handler, so a command
    // that then throws has been reported too.
    if (onCommand_)
        onCommand_(words[0], text);
    command.run(*this, words);
    out_.flush();
}

void Automation::Frames(long long n) {
    for (long long i = 0; i < n && !engine_.scenes().QuitRequested(); ++i) {
        engine_.Frame(Engine::kHeadlessFrame);
        if (pacer_)
            WaitUntil(*paceClock_, pacer_->NextStart(paceClock_->now()));
    }
}

void Automation::PaceFrames(WaitClock clock) {
    paceClock_ = std::move(clock);
    // The frame's duration becomes a rate: 1/60 s gives 60 frames per second. The clock is set
    // along with the pacer, as Frames reads it whenever pacer_ is set.
    pacer_.emplace(1.0 / Engine::kHeadlessFrame);
}

Scene& Automation::scene() const {
    Scene* s = engine_.scene();
    if (!s)
        throw ScriptError("no scene is loaded");
    return *s;
}

Automation::NamedField Automation::FieldTarget(const std::string& target) const {
    // Splits at the first dot, so Door.a.b means field a.b of Door.
    const auto dot = target.find('.');
    if (dot == std::string::npos)
        throw ScriptError("not a Type.field: " + target);
    const std::string type = target.substr(0, dot), field = target.substr(dot + 1);
    const TypeSchema* schema = TypeRegistry::Find(type);
    if (!schema)
        throw ScriptError("unknown type or path: " + target);
    auto comps = scene().ComponentsOfType(type);
    if (comps.empty())
        throw ScriptError("no " + type + " in the scene");
    const FieldInfo* info = schema->FindField(field);
    if (!info)
        throw ScriptError(type + " has no field " + field);
    return {*comps.front(), *info};
}

GameObject& Automation::ResolveTarget(const std::string& target) const {
    Scene& scene = this->scene();
    // A path wins over Type.field, so an object with a dot in its name can still be reached.
    if (GameObject* o = scene.Find(target))
        return *o;
    if (target.find('.') == std::string::npos)
        throw ScriptError("no object at path: " + target);
    const NamedField named = FieldTarget(target);
    const GameObject* o = nullptr;
    if (named.field.kind == RefKind::Object || named.field.kind == RefKind::Component) {
        std::vector<FieldReference> refs;
        named.field.references(named.component.schema().self(named.component), refs);
        // Only a field that yields exactly one reference, under its own name, counts; none or
        // several end in the error below.
        if (refs.size() == 1 && refs.front().name == named.field.name)
            o = refs.front().object;
    }
    if (!o)
        throw ScriptError(target + " does not name an object");
    return const_cast<GameObject&>(*o);
}

std::shared_ptr<const void> Automation::FieldValue(const std::string& target,
                                                   const std::type_info& type) const {
    const NamedField named = FieldTarget(target);
    // The type must match exactly, without conversion, because the caller gets an untyped pointer
    // to cast: a float asked of an int field is refused.
    if (!named.field.copy || *named.field.type != type)
        throw ScriptError(target + " is not the kind of value this argument takes");
    return named.field.copy(named.component.schema().self(named.component));
}

void Automation::SetField(const std::string& target, const Json& value, const std::string* path) {
    const auto dot = target.find('.');
    const std::string type = target.substr(0, dot);
    // Tested before dot + 1 is used below: without a dot, npos + 1 would wrap to 0 and take the
    // whole target as the field.
    if (dot == std::string::npos || !TypeRegistry::Find(type))
        throw ScriptError("unknown type or path: " + target);
    Component& c = InvokeTarget(type, path);
    try {
        c.schema().Load(c, target.substr(dot + 1), value);
    } catch (const FieldError& e) {
        throw ScriptError(target + ": " + e.what());
    }
}

Json Automation::Inspect(const std::string& what) const {
    Scene& scene = this->scene();
    if (TypeRegistry::Known(what))
        return InspectType(scene, what);
    Json j = InspectPath(scene, what);
    if (j.is_null())
        throw ScriptError("unknown type or path: " + what);
    return j;
}

Component& Automation::InvokeTarget(const std::string& type, const std::string* path) const {
    if (!TypeRegistry::Known(type))
        throw ScriptError("unknown type: " + type);
    // With a path, only that object is searched, and a missing component is an error, not a reason
    // to fall back on the first one in the scene.
    if (path) {
        GameObject* o = scene().Find(*path);
        if (!o)
            throw ScriptError("no object at path: " + *path);
        for (auto& c : o->components())
            if (c->TypeName() == type)
                return *c;
        throw ScriptError("no " + type + " on " + *path);
    }
    auto comps = scene().ComponentsOfType(type);
    if (comps.empty())
        throw ScriptError("no " + type + " in the scene");
    return *comps.front();
}

}  // namespace eng

#pragma once
// Runs automation scripts, one command a line ('#' starts a comment, CRLF line ends are fine):
//   frames N | seconds S | tap X Y | touch down|move|up ID X Y | key NAME | pad BUTTON [FRAMES] |
//   pad stick X Y | pad connect|disconnect | click TARGET | press TARGET | type TARGET TEXT |
//   scroll TARGET DX DY | invoke [PATH] Type.Operation [args...] | inspect Type|PATH | dump |
//   shot FILE.png | ad finish|skip|fail | window close|minimize|restore|focus-lost|focus-gained,
//   and the commands the game adds: one table.
// TARGET is an object path ("Canvas/Menu/Play", "TileParent/Trap[3]" for the fourth sibling
// named Trap) or "Type.field" naming a reference field. tap, touch, key and pad feed the input of
// the next frame and run that frame (and, for tap, one more for the release). touch moves one of
// several fingers, named by an id of the script's: a finger stays down from its `touch down` to
// its `touch up`, so one can hold a button while another taps. Errors name the line and make the
// run fail with exit status 2.
#include <functional>
#include <istream>
#include <map>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/app/FramePacer.h"
#include "engine/scene/Schema.h"

namespace eng {

class Component;
class Engine;
class GameObject;
class Scene;

class ScriptError final : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class Automation final {
  public:
    using Handler = std::function<void(Automation&, const std::vector<std::string>& words)>;
    struct Command {
        std::string usage;  // "frames N": shown when words are missing
        size_t words = 0;   // the fewest words after the command's name
        Handler run;
    };

    // Every frame of a script run: at most what `frames N` can count.
    static constexpr long long kMaxFrames = 2147483647;

    Automation(Engine& engine, std::ostream& out);

    // Runs every line; throws ScriptError("NAME:LINE: message") at the first bad one.
    void RunScript(std::istream& in, const std::string& sourceName);
    // Runs one command line (no line number in errors).
    void Run(const std::string& line);
    // Hears of each command line, by its command's name, as it is about to run (a recording
    // keeps those that act on the game itself).
    using CommandListener = std::function<void(const std::string& name, const std::string& line)>;
    void OnCommand(CommandListener listener) { onCommand_ = std::move(listener); }
    // Adds a command to the one table; a name used twice is a programming error.
    void AddCommand(const std::string& name, Command command);
    // Operations of a type that is no component (the save stores), for `invoke Type.Operation`:
    // `make` gives the instance each invocation runs on.
    struct StaticType {
        std::function<std::shared_ptr<void>()> make;
        std::vector<Operation> operations;
    };
    void AddStaticOperations(const std::string& type, StaticType described);
    const StaticType* StaticOperations(const std::string& type) const;

    void Frames(long long n);
    // A window run's script plays at the pace of its game time, one frame each 1/60 s on
    // `clock`, as a player would see it; headless runs and a page's commands run as fast as they
    // can.
    void PaceFrames(WaitClock clock);
    GameObject& ResolveTarget(const std::string& target) const;
    // The field that "Type.field" names, on the type's first instance.
    struct NamedField {
        Component& component;
        const FieldInfo& field;
    };
    NamedField FieldTarget(const std::string& target) const;
    // A copy of that field's value, which must be of `type`.
    std::shared_ptr<const void> FieldValue(const std::string& target,
                                           const std::type_info& type) const;
    // Writes the field "Type.field" of the type's first instance, or of the one on the object at
    // `path`, from its JSON (as inspection shows it); a ScriptError names what is wrong.
    void SetField(const std::string& target, const Json& value, const std::string* path = nullptr);
    Json Inspect(const std::string& what) const;
    // The components that `invoke` would reach: the first instance of the type in tree order,
    // or the one on the object at `path` when it is given.
    Component& InvokeTarget(const std::string& type, const std::string* path) const;

    Engine& engine() { return engine_; }
    Scene& scene() const;
    std::ostream& out() { return out_; }

  private:
    Engine& engine_;
    std::ostream& out_;
    std::map<std::string, Command> commands_;
    std::map<std::string, StaticType> staticOperations_;
    CommandListener onCommand_;
    std::optional<WaitClock> paceClock_;
    std::optional<FramePacer> pacer_;
};

// Splits a script line into words; "quoted text" stays one word.
std::vector<std::string> SplitWords(const std::string& line);

// The engine's own commands (frames ... shot), added by every Automation.
void AddEngineCommands(Automation& automation);
// `sounds`, which reads the sound's play record.
void AddSoundsCommand(Automation& automation);

}  // namespace eng

#pragma once
// Runs automation scripts, one command a line ('#' starts a comment):
//   frames N | seconds S | tap X Y | click TARGET | press TARGET | type TARGET TEXT |
//   invoke Type.Operation [args...] | inspect Type|PATH | dump | shot FILE.png | key NAME |
//   and commands added by the game (e.g. "ad finish|skip|fail").
// TARGET is an object path ("Canvas/Menu/Play") or "Type.field" naming a reference field.
// tap and key feed the input of the next frame and run that frame (and, for tap, one more for
// the release). Errors name the line and make the run fail with exit status 2.
#include <functional>
#include <istream>
#include <map>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Reflect.h"

namespace eng {

class Engine;
class GameObject;

class ScriptError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class Automation {
  public:
    using Command = std::function<void(Automation&, const std::vector<std::string>& words)>;

    Automation(Engine& engine, std::ostream& out);

    // Runs every line; throws ScriptError("LINE: message") at the first bad one.
    void RunScript(std::istream& in, const std::string& sourceName);
    // Runs one command line (no line number in errors).
    void Run(const std::string& line);
    void AddCommand(const std::string& name, Command command) { extra_[name] = std::move(command); }

    void Frames(int n);
    GameObject& ResolveTarget(const std::string& target) const;
    Json Inspect(const std::string& what) const;

    Engine& engine() { return engine_; }

  private:
    void Execute(const std::vector<std::string>& words);
    Engine& engine_;
    std::ostream& out_;
    std::map<std::string, Command> extra_;
};

// Splits a script line into words; "quoted text" stays one word.
std::vector<std::string> SplitWords(const std::string& line);

}  // namespace eng

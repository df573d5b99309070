#pragma once
// Settings: a JSON object file. Every key has a declared default; the file overrides some.
// Loading reports a malformed file (with the position of the fault) instead of guessing, and never
// writes to it. The game changes entries through Save, which writes only those entries into the
// file as it stands and leaves the rest as the player wrote it.
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace eng {

class Settings final {
  public:
    // What makes a value of the right type acceptable: nothing when it is, else why not ("is not
    // a key name").
    using Validator = std::function<std::optional<std::string>(const nlohmann::json&)>;

    // Declares a key, its default and, optionally, what else a value must be. A file loaded
    // before or after is checked against it.
    void Declare(const std::string& key, nlohmann::json defaultValue, Validator validator = {});
    // A key whose value must never be copied out of the file (a pass phrase, a service's key):
    // a replay withholds it.
    void MarkSecret(const std::string& key) { secrets_.insert(key); }
    const std::set<std::string>& secrets() const { return secrets_; }

    // Returns an error line (naming the file and the fault's position) or nothing on success.
    // A missing file is not an error: every key keeps its default.
    std::optional<std::string> Load(const std::filesystem::path& file);

    std::string GetString(const std::string& key) const;
    bool GetBool(const std::string& key) const;
    double GetNumber(const std::string& key) const;
    const nlohmann::json& Get(const std::string& key) const;

    // For tests and the command line: in memory only.
    void Set(const std::string& key, nlohmann::json value) {
        overrides_[key] = std::move(value);
        ++revision_;
    }

    // Takes the values and writes them into the loaded file. A value that does not fit its
    // declaration changes nothing and is the error. Otherwise the values hold from now on, and the
    // file gets them as SetJsonEntries puts them: every other entry, and the file's spelling of
    // it, stays; an entry the file does not hold is added only where its value is not the
    // default. The file is never written where it could not be loaded (nor when it no longer
    // reads as a JSON object): it is the player's to mend. Returns an error line naming the file,
    // or nothing once the file holds the values.
    std::optional<std::string> Save(
        const std::vector<std::pair<std::string, nlohmann::json>>& values);

    // Changes with every Load, Set and Save, so that what reads a value once can tell when to read
    // it again.
    unsigned revision() const { return revision_; }

  private:
    std::optional<std::string> Check(const std::string& key, const nlohmann::json& value) const;
    std::map<std::string, nlohmann::json> defaults_;
    std::map<std::string, Validator> validators_;
    std::map<std::string, nlohmann::json> overrides_;
    std::set<std::string> secrets_;
    std::filesystem::path file_;
    bool loaded_ = false;  // the last Load succeeded: the file may be written
    unsigned revision_ = 0;
};

}  // namespace eng

#pragma once
// Settings: a JSON object file. Every key has a declared default; the file overrides some.
// Loading reports a malformed file (with the position of the fault) instead of guessing, and never
// writes to it.
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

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

    // Returns an error line (naming the file and the fault's position) or nothing on success.
    // A missing file is not an error: every key keeps its default.
    std::optional<std::string> Load(const std::filesystem::path& file);

    std::string GetString(const std::string& key) const;
    bool GetBool(const std::string& key) const;
    double GetNumber(const std::string& key) const;
    const nlohmann::json& Get(const std::string& key) const;

    // For tests and the command line.
    void Set(const std::string& key, nlohmann::json value) { overrides_[key] = std::move(value); }

  private:
    std::optional<std::string> Check(const std::string& key, const nlohmann::json& value) const;
    std::map<std::string, nlohmann::json> defaults_;
    std::map<std::string, Validator> validators_;
    std::map<std::string, nlohmann::json> overrides_;
    std::filesystem::path file_;
};

}  // namespace eng

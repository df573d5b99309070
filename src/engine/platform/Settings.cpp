/*
 * Resolves a setting from two layers, overrides on top of declared defaults, and moves overrides
 * from and to a JSON file. Keys must be declared before Load or Save meets them, because Check
 * refuses a key without a default. Both check every value before touching the overrides, so one
 * bad value leaves them all as they were. Load also records whether the file was taken in, and
 * Save writes to disk only if it was.
 */
#include "engine/platform/Settings.h"

#include <stdexcept>

#include "engine/core/JsonText.h"
#include "engine/platform/Files.h"

namespace eng {

void Settings::Declare(const std::string& key, nlohmann::json defaultValue, Validator validator) {
    defaults_[key] = std::move(defaultValue);
    if (validator)
        validators_[key] = std::move(validator);
}

std::optional<std::string> Settings::Check(const std::string& key,
                                           const nlohmann::json& value) const {
    auto it = defaults_.find(key);
    if (it == defaults_.end())
        return "unknown setting \"" + key + "\"";
    const auto& d = it->second;
    // Numbers count as one kind, so a default of 1 accepts 0.5. A default that is null, an array
    // or an object matches no value.
    const bool same = (d.is_string() && value.is_string()) ||
                      (d.is_boolean() && value.is_boolean()) ||
                      (d.is_number() && value.is_number());
    if (!same)
        return "setting \"" + key + "\" must be a " + std::string(d.type_name());
    if (auto v = validators_.find(key); v != validators_.end())
        if (auto why = v->second(value))
            return "setting \"" + key + "\" " + *why;
    return std::nullopt;
}

std::optional<std::string> Settings::Load(const std::filesystem::path& file) {
    file_ = file;
    // Cleared first, so that every early error return below leaves Save barred from writing the
    // file.
    loaded_ = false;
    ++revision_;
    FileRead read = ReadWholeFile(file);
    if (read.status == FileRead::Status::Missing) {
        loaded_ = true;
        return std::nullopt;
    }
    if (!read.ok())
        return file.string() + ": cannot be read";
    nlohmann::json j;
    if (auto fault = ParseJsonText(read.data, j))
        return fault->Describe(file.string());
    if (!j.is_object())
        return file.string() + ":1:1: settings must be a JSON object";
    std::map<std::string, nlohmann::json> loaded;
    for (auto& [key, value] : j.items()) {
        if (auto err = Check(key, value))
            return file.string() + ": " + *err;
        loaded[key] = value;
    }
    // Merged, not replaced: a key the file does not name keeps the override it had.
    for (auto& [k, v] : loaded)
        overrides_[k] = v;
    loaded_ = true;
    return std::nullopt;
}

std::optional<std::string> Settings::Save(
    const std::vector<std::pair<std::string, nlohmann::json>>& values) {
    for (const auto& [key, value] : values)
        if (auto error = Check(key, value))
            return *error;
    for (const auto& [key, value] : values)
        overrides_[key] = value;
    // Counted before any file work, since the values already hold in memory even if a return below
    // reports an error.
    ++revision_;
    if (file_.empty())
        return std::string("no settings file to write to");
    if (!loaded_)
        return file_.string() + ": could not be loaded, so it is left as it is";
    // Read afresh, so that entries edited on disk since Load are kept.
    FileRead read = ReadWholeFile(file_);
    if (!read.ok() && read.status != FileRead::Status::Missing)
        return file_.string() + ": cannot be read, so it is left as it is";
    const bool missing = read.status == FileRead::Status::Missing;
    nlohmann::json current = nlohmann::json::object();
    if (!missing && (ParseJsonText(read.data, current) || !current.is_object()))
        return file_.string() + ": is no longer a JSON object, so it is left as it is";
    // A default the file does not name stays out of it: the file holds the player's own choices.
    std::vector<std::pair<std::string, nlohmann::json>> written;
    // With a default of 5, saving 5 adds nothing to a file without the key, but replaces a 7 the
    // file holds. The lookup cannot throw, as Check has found each key declared.
    for (const auto& entry : values)
        if (current.contains(entry.first) || entry.second != defaults_.at(entry.first))
            written.push_back(entry);
    if (written.empty())
        return std::nullopt;
    const std::optional<std::string> text =
        SetJsonEntries(missing ? std::string_view("{}\n") : std::string_view(read.data), written);
    std::string error;
    // The error is still empty when no text could be made, hence the general message.
    if (!text || !WriteFileAtomic(file_, *text, &error))
        return error.empty() ? file_.string() + ": cannot be written" : error;
    return std::nullopt;
}

const nlohmann::json& Settings::Get(const std::string& key) const {
    if (auto it = overrides_.find(key); it != overrides_.end())
        return it->second;
    if (auto it = defaults_.find(key); it != defaults_.end())
        return it->second;
    throw std::out_of_range("undeclared setting " + key);
}

std::string Settings::GetString(const std::string& key) const {
    return Get(key).get<std::string>();
}
bool Settings::GetBool(const std::string& key) const {
    return Get(key).get<bool>();
}
double Settings::GetNumber(const std::string& key) const {
    return Get(key).get<double>();
}

}  // namespace eng

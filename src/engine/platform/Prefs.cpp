/*
 * Holds 32-bit integers in a map and mirrors them to one JSON file. The constructor fills the map;
 * after that reads use only the map, and a change rewrites the whole file from it.
 */
#include "engine/platform/Prefs.h"

#include <nlohmann/json.hpp>

#include "engine/core/JsonText.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"

namespace eng {

Prefs::Prefs(std::filesystem::path file) : file_(std::move(file)) {
    for (const auto& stale : RemoveStaleTemporaries(file_))
        LogLine("removed " + stale.string() + ", left by an interrupted write");
    FileRead read = ReadWholeFile(file_);
    if (!read.ok())
        return;
    nlohmann::json j;
    if (auto fault = ParseJsonText(read.data, j)) {
        LogLine(fault->Describe(file_.string()) + "; the prefs start empty");
        return;
    }
    if (!j.is_object())
        return;
    for (auto& [key, value] : j.items()) {
        if (!value.is_number_integer()) {
            values_.clear();  // half a file is no better than none
            return;
        }
        const auto v = value.get<int64_t>();
        // The value is taken as 64 bits first, so 2147483648 is seen to be out of range and
        // empties the map instead of wrapping to a negative number.
        if (v < INT32_MIN || v > INT32_MAX) {
            values_.clear();
            return;
        }
        values_[key] = static_cast<int32_t>(v);
    }
}

int32_t Prefs::GetInt(const std::string& key, int32_t fallback) const {
    auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
}

void Prefs::SetInt(const std::string& key, int32_t value) {
    values_[key] = value;
    Write();
}

void Prefs::DeleteKey(const std::string& key) {
    // Erasing an absent key returns 0, so the file is not rewritten for nothing.
    if (values_.erase(key))
        Write();
}

void Prefs::Write() const {
    // A default-constructed Prefs has no path and lives in memory only.
    if (file_.empty())
        return;
    nlohmann::json j = nlohmann::json::object();
    for (auto& [k, v] : values_)
        j[k] = v;
    // A failed write keeps the values in memory; the next change tries again.
    WriteFileAtomic(file_, j.dump(2) + "\n");
}

}  // namespace eng

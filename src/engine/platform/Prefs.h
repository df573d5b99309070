#pragma once
// 32-bit integers by key; an absent key reads 0. Stored as JSON in the data directory, written
// atomically on every change. A malformed file reads as empty and is left alone until the next
// preference is written.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

namespace eng {

class Prefs final {
  public:
    Prefs() = default;  // in memory only
    explicit Prefs(std::filesystem::path file);

    int32_t GetInt(const std::string& key, int32_t fallback = 0) const;
    bool HasKey(const std::string& key) const { return values_.count(key) > 0; }
    void SetInt(const std::string& key, int32_t value);
    void DeleteKey(const std::string& key);

  private:
    void Write() const;
    std::filesystem::path file_;
    std::map<std::string, int32_t> values_;
};

}  // namespace eng

#pragma once
// Reading one file of data/: every fault (malformed JSON, a missing or unknown key, a value of the
// wrong kind or out of range) is a DataError whose one line names the file and the entry, so that
// a bad entry stops the game's start saying where it is.
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace game::data {

class DataError final : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// One value of a file, with the keys that lead to it ("hazards[2].tag").
class Entry {
  public:
    Entry(const std::string& file, const nlohmann::json& value, std::string path)
        : file_(&file), value_(&value), path_(std::move(path)) {}

    // The object's value under `key`; the object holds exactly the keys of `Object`, if asked.
    Entry operator[](std::string_view key) const;
    // Checks that this is an object with exactly these keys.
    const Entry& Object(std::initializer_list<std::string_view> keys) const;
    // The items of a list, from `min` to `max` of them.
    std::vector<Entry> Items(std::size_t min = 1, std::size_t max = 1000) const;

    std::string String() const;  // not empty
    bool Bool() const;
    int Int(int min, int max) const;
    float Float(float min, float max) const;

    [[noreturn]] void Fail(const std::string& what) const;
    const std::string& path() const { return path_; }

  private:
    const std::string* file_;
    const nlohmann::json* value_;
    std::string path_;
};

// A file of data/, parsed.
class Table {
  public:
    // The compiled-in file of this name (a DataError if there is none).
    explicit Table(std::string file);
    // This text, as if it were that file (tests).
    Table(std::string file, std::string_view text);

    Entry root() const { return Entry(file_, json_, ""); }

  private:
    std::string file_;
    nlohmann::json json_;
};

}  // namespace game::data

/*
 * Turns the text of a data file into checked values. A Table parses the text once and owns the
 * JSON; an Entry is a view of one value in it, with the path that led there so that a failed check
 * can name the place. Entries point into their Table, so they must not outlive it. A check that
 * fails throws through Fail and does not return.
 */
#include "game/data/DataTable.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/core/JsonText.h"
#include "game/data/DataFiles.h"

namespace game::data {

namespace {

std::string_view CompiledIn(const std::string& file) {
    for (const File& f : Files())
        if (f.name == file)
            return f.text;
    throw DataError(file + ": not among the game's data files");
}

std::string Range(const char* what, float min, float max) {
    std::ostringstream text;
    text << what << min << " to " << max;
    return text.str();
}

// The root's path is empty and adds no dot: "" and "sizes" give "sizes", while "sizes[0]" and
// "hang" give "sizes[0].hang".
std::string Join(const std::string& path, std::string_view key) {
    return path.empty() ? std::string(key) : path + "." + std::string(key);
}

}  // namespace

void Entry::Fail(const std::string& what) const {
    if (path_.empty())
        throw DataError(*file_ + ": " + what);
    throw DataError(*file_ + ": entry \"" + path_ + "\": " + what);
}

Entry Entry::operator[](std::string_view key) const {
    if (!value_->is_object())
        Fail("must be an object");
    const auto it = value_->find(key);
    // A missing key has no value, so the enclosing object fills that place in a temporary entry
    // made only to report the key's full path.
    if (it == value_->end())
        Entry(*file_, *value_, Join(path_, key)).Fail("is missing");
    return Entry(*file_, *it, Join(path_, key));
}

const Entry& Entry::Object(std::initializer_list<std::string_view> keys) const {
    if (!value_->is_object())
        Fail("must be an object");
    // Unknown keys are looked for before missing ones, so a misspelt key is reported as it is
    // spelt in the file.
    for (const auto& [key, value] : value_->items())
        if (std::find(keys.begin(), keys.end(), key) == keys.end())
            Entry(*file_, value, Join(path_, key)).Fail("is not a known key");
    for (std::string_view key : keys)
        (void)(*this)[key];
    return *this;
}

std::vector<Entry> Entry::Items(std::size_t min, std::size_t max) const {
    if (!value_->is_array())
        Fail("must be a list");
    const std::size_t n = value_->size();
    if (n < min || n > max) {
        const std::size_t bound = n < min ? min : max;
        // Equal bounds ask for an exact count: Items(6, 6) on five items says "must hold 6 items".
        const std::string how = min == max ? "" : n < min ? "at least " : "at most ";
        Fail("must hold " + how + std::to_string(bound) + (bound == 1 ? " item" : " items"));
    }
    std::vector<Entry> items;
    for (std::size_t i = 0; i < value_->size(); ++i)
        items.emplace_back(*file_, (*value_)[i], path_ + "[" + std::to_string(i) + "]");
    return items;
}

std::string Entry::String() const {
    if (!value_->is_string() || value_->get_ref<const std::string&>().empty())
        Fail("must be a text that is not empty");
    return value_->get<std::string>();
}

bool Entry::Bool() const {
    if (!value_->is_boolean())
        Fail("must be true or false");
    return value_->get<bool>();
}

int Entry::Int(int min, int max) const {
    // Compared as long long, so 3000000000 is refused instead of being narrowed to int. A value
    // written 2.0 is refused too, as JSON parsing keeps it as a float.
    if (!value_->is_number_integer() || value_->get<long long>() < min ||
        value_->get<long long>() > max)
        Fail("must be a whole number from " + std::to_string(min) + " to " + std::to_string(max));
    return value_->get<int>();
}

float Entry::Float(float min, float max) const {
    // A value that is no number becomes NaN, which fails both comparisons; the negated test below
    // therefore refuses it, where v < min || v > max would let it through.
    const double v = value_->is_number() ? value_->get<double>() : std::nan("");
    if (!(v >= min && v <= max))
        Fail(Range("must be a number from ", min, max));
    return static_cast<float>(v);
}

Table::Table(std::string file) : Table(file, CompiledIn(file)) {}

Table::Table(std::string file, std::string_view text) : file_(std::move(file)) {
    if (const auto fault = eng::ParseJsonText(text, json_))
        throw DataError(fault->Describe(file_));
}

}  // namespace game::data

/*
 * Turns the words of a script line into typed arguments, throwing std::invalid_argument when a
 * word is missing or does not read as its type. The typed readers fetch their word through At,
 * which holds the bounds check, while Rest walks the words itself. Targets in the scene are passed
 * on to the lookup, which may be null.
 */
#include "engine/scene/Operations.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

#include "engine/core/Numbers.h"
#include "engine/scene/GameObject.h"

namespace eng {

const std::string& Args::At(size_t i) const {
    // The message counts from 1: At(1) on a single word reports "missing argument 2".
    if (i >= words_.size())
        throw std::invalid_argument("missing argument " + std::to_string(i + 1));
    return words_[i];
}

namespace {
template <class T>
T Whole(const std::string& w) {
    T v = 0;
    auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
    // Parsing stops at the first character that does not fit, so "12x" is refused by the end
    // check; a value too large for T sets ec.
    if (ec != std::errc() || end != w.data() + w.size())
        throw std::invalid_argument("not an integer: " + w);
    return v;
}
}  // namespace

int Args::Int(size_t i) const {
    return Whole<int>(At(i));
}

long long Args::Int64(size_t i) const {
    return Whole<long long>(At(i));
}

float Args::Float(size_t i) const {
    const std::string& w = At(i);
    float v = 0;
    if (!ParseNumber(w, v) || !std::isfinite(v))
        throw std::invalid_argument("not a finite number: " + w);
    return v;
}

bool Args::Bool(size_t i) const {
    const std::string& w = At(i);
    if (w == "true")
        return true;
    if (w == "false")
        return false;
    throw std::invalid_argument("not true or false: " + w);
}

const std::string& Args::Text(size_t i) const {
    return At(i);
}

std::string Args::Rest(size_t i) const {
    std::string text;
    // With i past the last word the result is empty and nothing is thrown, so a trailing text may
    // be left out.
    for (size_t k = i; k < words_.size(); ++k)
        text += (k > i ? " " : "") + words_[k];
    return text;
}

GameObject& Args::Object(size_t i) const {
    const std::string& w = At(i);
    if (!lookup_)
        throw std::invalid_argument("no scene to find " + w + " in");
    return lookup_->Object(w);
}

const void* Args::FieldOf(size_t i, const std::type_info& type) const {
    const std::string& w = At(i);
    if (!lookup_)
        throw std::invalid_argument("no scene to find " + w + " in");
    return lookup_->Field(w, type);
}

// The pointers are borrowed: the object keeps owning its components.
std::vector<Component*> Args::ComponentsOf(GameObject& o) {
    std::vector<Component*> out;
    for (auto& c : o.components())
        out.push_back(c.get());
    return out;
}

const OperationTable::Operation* OperationTable::Find(std::string_view name) const {
    auto it = ops_.find(name);
    return it == ops_.end() ? nullptr : &it->second;
}

void OperationTable::AddAll(std::string_view prefix, const OperationTable& other) {
    for (const auto& [name, op] : other.ops_)
        ops_[std::string(prefix) + name] = op;
}

}  // namespace eng

#include "engine/core/Reflect.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace eng {

Json ToJson(int v) {
    return v;
}
Json ToJson(long long v) {
    return v;
}
Json ToJson(unsigned v) {
    return v;
}
Json ToJson(float v) {
    return static_cast<double>(v);
}
Json ToJson(double v) {
    return v;
}
Json ToJson(bool v) {
    return v;
}
Json ToJson(const std::string& v) {
    return v;
}
Json ToJson(const char* v) {
    return v ? Json(v) : Json(nullptr);
}
Json ToJson(const std::optional<std::string>& v) {
    return v ? Json(*v) : Json(nullptr);
}
Json ToJson(Vec2 v) {
    return Json::array({v.x, v.y});
}
Json ToJson(Vec3 v) {
    return Json::array({v.x, v.y, v.z});
}
Json ToJson(Color v) {
    return Json::array({v.r, v.g, v.b, v.a});
}
const std::string& Args::At(size_t i) const {
    if (i >= words_.size())
        throw std::invalid_argument("missing argument " + std::to_string(i + 1));
    return words_[i];
}

int Args::Int(size_t i) const {
    const std::string& w = At(i);
    int v = 0;
    auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
    if (ec != std::errc() || end != w.data() + w.size())
        throw std::invalid_argument("not an integer: " + w);
    return v;
}

float Args::Float(size_t i) const {
    const std::string& w = At(i);
    size_t used = 0;
    float v = 0;
    try {
        v = std::stof(w, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used != w.size() || w.empty())
        throw std::invalid_argument("not a number: " + w);
    return v;
}

const std::string& Args::Text(size_t i) const {
    return At(i);
}

const OperationTable::Operation* OperationTable::Find(std::string_view name) const {
    auto it = ops_.find(name);
    return it == ops_.end() ? nullptr : &it->second;
}

namespace {
std::set<std::string, std::less<>>& KnownTypes() {
    static std::set<std::string, std::less<>> types;
    return types;
}
}  // namespace

bool TypeRegistry::Register(std::string_view name) {
    KnownTypes().emplace(name);
    return true;
}

bool TypeRegistry::Known(std::string_view name) {
    return KnownTypes().count(name) > 0;
}

std::vector<std::string> TypeRegistry::Names() {
    return {KnownTypes().begin(), KnownTypes().end()};
}

}  // namespace eng

#pragma once
// The value side of inspection: how plain values read as JSON. The fields and operations of the
// component types, and how their values are written, belong to the scene layer
// (engine/scene/Schema.h).
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"

namespace eng {

using Json = nlohmann::json;

// What a field value looks like in an inspection.
Json ToJson(int v);
Json ToJson(long long v);
Json ToJson(unsigned v);
Json ToJson(float v);
Json ToJson(double v);
Json ToJson(bool v);
Json ToJson(const std::string& v);
Json ToJson(const char* v);
Json ToJson(const std::optional<std::string>& v);
Json ToJson(Vec2 v);
Json ToJson(Vec3 v);
Json ToJson(Color v);
template <class T>
Json ToJson(const std::vector<T>& list) {
    Json out = Json::array();
    for (const auto& item : list)
        out.push_back(ToJson(item));
    return out;
}
template <class T>
Json ToJson(const std::optional<std::vector<T>>& list) {
    return list ? ToJson(*list) : Json(nullptr);
}

}  // namespace eng

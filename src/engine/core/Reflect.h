#pragma once
// The value side of inspection: how plain values read as JSON, and the names of the component
// types. Fields that refer to objects and components, the field list itself and the operations
// that controls or automation may invoke belong to the scene layer (engine/scene/FieldWriter.h,
// engine/scene/Operations.h).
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

// Every component type's name, so that automation can tell "no instances" from "no such type".
class TypeRegistry final {
  public:
    static bool Register(std::string_view name);
    static bool Known(std::string_view name);
    // Every known name, sorted.
    static std::vector<std::string> Names();
};

}  // namespace eng

// Inside a component class: names its type for inspection and registers it as known.
#define QUILL_COMPONENT(Type)                                                                      \
  public:                                                                                          \
    std::string_view TypeName() const override {                                                   \
        return #Type;                                                                              \
    }                                                                                              \
    static constexpr std::string_view kTypeName = #Type;                                           \
                                                                                                   \
  private:                                                                                         \
    [[maybe_unused]] inline static const bool kRegistered_ = ::eng::TypeRegistry::Register(#Type); \
                                                                                                   \
  public:

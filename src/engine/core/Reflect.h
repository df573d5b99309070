#pragma once
// The one inspection facility: every component lists its fields (under the names the game uses)
// and the operations that controls or automation may invoke. Automation prints it; tests read it.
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
#include "engine/core/Ref.h"

namespace eng {

class GameObject;
class Component;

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
Json ToJson(const GameObject* v);
Json ToJson(const Component* v);  // the component decides (path, or a UI group's state, ...)
// A component type other than GameObject, which has its own overload: that test comes first so
// that the trait never sees GameObject while it is only declared.
template <class T>
concept ComponentType = !std::is_same_v<T, GameObject> && std::is_base_of_v<Component, T>;
template <ComponentType T>
Json ToJson(const T* p) {
    return ToJson(static_cast<const Component*>(p));
}
template <class T>
Json ToJson(const Ref<T>& r) {
    return r.object() ? ToJson(r.object()) : ToJson(r.component());
}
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

const GameObject* ObjectOf(const Component* c);

class FieldWriter {
  public:
    template <class T>
    void Add(std::string_view name, const T& value) {
        fields_[std::string(name)] = ToJson(value);
        // Remember which object a reference field points at, so automation can resolve
        // "Type.field" targets, and which references point at nothing, for the wiring checks.
        if constexpr (kIsReference<T>) {
            const GameObject* target = Target(value);
            objects_[std::string(name)] = target;
            if (!target)
                empty_.emplace_back(name);
        } else if constexpr (IsList<T>::value) {
            if constexpr (kIsReference<typename T::value_type>) {
                for (size_t i = 0; i < value.size(); ++i)
                    if (!Target(value[i]))
                        empty_.push_back(std::string(name) + "[" + std::to_string(i) + "]");
            }
        }
    }
    void AddJson(std::string_view name, Json value) {
        fields_[std::string(name)] = std::move(value);
    }
    const Json& Result() const { return fields_; }
    const GameObject* ObjectField(std::string_view name) const {
        auto it = objects_.find(std::string(name));
        return it == objects_.end() ? nullptr : it->second;
    }
    // Reference fields (to objects or components, alone or in a list) that point at nothing:
    // "field", or "field[i]" for a list entry.
    const std::vector<std::string>& EmptyReferences() const { return empty_; }

  private:
    template <class T>
    struct IsRef : std::false_type {};
    template <class T>
    struct IsRef<Ref<T>> : std::true_type {};
    template <class T>
    struct IsList : std::false_type {};
    template <class T>
    struct IsList<std::vector<T>> : std::true_type {};

    template <class P>
    static constexpr bool kIsObjectPointer =
        std::is_same_v<std::remove_cv_t<P>, GameObject> || std::is_base_of_v<Component, P>;
    template <class T>
    static constexpr bool kIsReference = IsRef<T>::value ||
                                         (std::is_pointer_v<T> &&
                                          kIsObjectPointer<std::remove_pointer_t<T>>);

    template <class T>
    static const GameObject* Target(const T& value) {
        if constexpr (IsRef<T>::value) {
            return value.object() ? value.object() : ObjectOf(value.component());
        } else if constexpr (std::is_same_v<std::remove_cv_t<std::remove_pointer_t<T>>,
                                            GameObject>) {
            return value;
        } else {
            return ObjectOf(value);
        }
    }

    Json fields_ = Json::object();
    std::map<std::string, const GameObject*> objects_;
    std::vector<std::string> empty_;
};

// Arguments of an invoked operation, as typed on a script line.
class Args {
  public:
    explicit Args(std::vector<std::string> words) : words_(std::move(words)) {}
    size_t Count() const { return words_.size(); }
    int Int(size_t i) const;
    float Float(size_t i) const;
    const std::string& Text(size_t i) const;

  private:
    const std::string& At(size_t i) const;
    std::vector<std::string> words_;
};

class OperationTable {
  public:
    using Operation = std::function<void(const Args&)>;
    void Add(std::string_view name, Operation op) { ops_[std::string(name)] = std::move(op); }
    const Operation* Find(std::string_view name) const;

  private:
    std::map<std::string, Operation, std::less<>> ops_;
};

// Every component type's name, so that automation can tell "no instances" from "no such type".
class TypeRegistry {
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

#pragma once
// The one inspection facility of components: every component lists its fields (under the names
// the game uses) into a FieldWriter. Automation prints the result; tests read it. Fields that refer
// to objects or components read as the object's path (or what the component chooses to show).
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"
#include "engine/scene/Operations.h"

namespace eng {

class GameObject;
class Component;

class FieldWriter final {
  public:
    template <class T>
    void Add(std::string_view name, const T& value) {
        fields_[std::string(name)] = ToJson(value);
        if constexpr (std::is_copy_constructible_v<T>) {
            if (keep_ && name == *keep_)
                kept_ = {std::make_shared<const T>(value), &typeid(T)};
        }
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
    // Keeps a copy of the value of the field `name` as it is added (for "Type.field" arguments
    // that pass a sound or a record to an operation).
    struct KeptValue {
        std::shared_ptr<const void> value;  // null when the field was not added by Add
        const std::type_info* type = nullptr;
    };
    void Keep(std::string name) { keep_ = std::move(name); }
    const KeptValue& Kept() const { return kept_; }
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
    std::optional<std::string> keep_;
    KeptValue kept_;
};

class OperationTable final {
  public:
    // The operation's result as inspection shows it; nothing for an operation without one.
    using Operation = std::function<std::optional<Json>(const Args&)>;

    // `op` takes the arguments and returns nothing, or a value that ToJson reads.
    template <class F>
    void Add(std::string_view name, F op) {
        using Result = std::invoke_result_t<F&, const Args&>;
        if constexpr (std::is_void_v<Result>) {
            ops_[std::string(name)] = [op = std::move(op)](const Args& a) mutable {
                op(a);
                return std::optional<Json>();
            };
        } else if constexpr (std::is_same_v<Result, Json>) {
            ops_[std::string(name)] = [op = std::move(op)](const Args& a) mutable {
                return std::optional<Json>(op(a));
            };
        } else {
            ops_[std::string(name)] = [op = std::move(op)](const Args& a) mutable {
                return std::optional<Json>(ToJson(op(a)));
            };
        }
    }
    const Operation* Find(std::string_view name) const;
    // Every operation of `other` under `prefix` + its name: a record's operations reached through
    // the field that holds it ("data.SetGem").
    void AddAll(std::string_view prefix, const OperationTable& other);

  private:
    std::map<std::string, Operation, std::less<>> ops_;
};

}  // namespace eng

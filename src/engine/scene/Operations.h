#pragma once
// The operations of a component that controls and automation may invoke, under the game's names,
// with their arguments as typed on a script line. An operation may return a value; automation
// prints it as inspection shows values.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/FieldWriter.h"

namespace eng {

class Component;
class GameObject;

// How arguments that name things of the scene are found: automation's TARGET forms.
class ArgLookup {
  public:
    virtual ~ArgLookup() = default;
    // The object at a path, or the one a "Type.field" reference field points at; throws if none.
    virtual GameObject& Object(const std::string& target) const = 0;
    // The field that "Type.field" names, when it holds a value of `type`; throws otherwise.
    virtual const void* Field(const std::string& target, const std::type_info& type) const = 0;
};

class Args final {
  public:
    explicit Args(std::vector<std::string> words, const ArgLookup* lookup = nullptr)
        : words_(std::move(words)), lookup_(lookup) {}
    size_t Count() const { return words_.size(); }
    int Int(size_t i) const;
    long long Int64(size_t i) const;
    // Finite numbers only: nothing the game keeps is a NaN or an infinity.
    float Float(size_t i) const;
    bool Bool(size_t i) const;  // true or false
    const std::string& Text(size_t i) const;
    // Words i and on, joined by blanks.
    std::string Rest(size_t i) const;
    Vec2 Vector2(size_t i) const { return {Float(i), Float(i + 1)}; }
    Vec3 Vector3(size_t i) const { return {Float(i), Float(i + 1), Float(i + 2)}; }

    GameObject& Object(size_t i) const;
    // The component of type T on the object that word i names.
    template <class T>
    T& Get(size_t i) const {
        if (T* c = FindOn<T>(Object(i)))
            return *c;
        throw std::invalid_argument(Text(i) + " has no " + std::string(T::kTypeName));
    }
    // The field of type T that word i names as "Type.field".
    template <class T>
    const T& Field(size_t i) const {
        return *static_cast<const T*>(FieldOf(i, typeid(T)));
    }

  private:
    const std::string& At(size_t i) const;
    const void* FieldOf(size_t i, const std::type_info& type) const;
    template <class T>
    static T* FindOn(GameObject& o) {
        for (Component* c : ComponentsOf(o))
            if (auto* t = dynamic_cast<T*>(c))
                return t;
        return nullptr;
    }
    static std::vector<Component*> ComponentsOf(GameObject& o);

    std::vector<std::string> words_;
    const ArgLookup* lookup_;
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

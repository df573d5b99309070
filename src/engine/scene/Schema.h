#pragma once
// A component type described once, beside its class, from member pointers: its fields (values and
// references of every kind), its operations with their argument types, and a factory. Inspection,
// automation's `set` and `invoke`, the scene data and the tests all read it.
//
//   void Shield::Describe(Schema<Shield>& s) {
//       s.Field("animator", &Shield::animator);
//       s.Operation("KillShield", &Shield::KillShield);
//   }
//
// The order of `Field` calls is the order of the type's fields; `Describe` of a base (a template
// over the derived type) adds the base's first.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/scene/FieldValue.h"
#include "engine/scene/Operations.h"

namespace eng {

class Component;
class GameObject;

// One field, its type erased: `self` is the instance of the type that described it.
struct FieldInfo {
    std::string name;
    RefKind kind = RefKind::None;          // of the value, or of a list's entries
    const std::type_info* type = nullptr;  // of the value, for "Type.field" arguments
    std::function<Json(const void* self)> show;
    std::function<Json(const void* self)> save;
    // Null for a field derived from others (a body's speed read from the physics, a count).
    std::function<void(void* self, const Json& value, const Component& owner)> load;
    std::function<void(const void* self, std::vector<FieldReference>& out)> references;
    std::function<std::shared_ptr<const void>(const void* self)> copy;
    bool shown = true;  // false for a value only scene data keeps (DataOnly)
    bool writable() const { return static_cast<bool>(load); }
};

// A type's schema, erased: what the registry holds.
class TypeSchema final {
  public:
    std::string name;
    std::vector<FieldInfo> fields;
    std::vector<Operation> operations;
    // A fresh instance added to `object` (null for a type made with arguments: a test's).
    std::function<Component&(GameObject& object)> create;
    // The described instance inside a component of the type.
    std::function<void*(Component&)> self;

    const FieldInfo* FindField(std::string_view field) const;
    const Operation* FindOperation(std::string_view op) const;
    // Every shown field as inspection shows it (the `enabled` flag first), or every writable one
    // as scene data keeps it.
    Json Show(const Component& c) const;
    Json Save(const Component& c) const;
    // Writes one field from JSON; throws FieldError for an unknown or read-only field or a value
    // of the wrong kind, and leaves the field as it was then.
    void Load(Component& c, std::string_view field, const Json& value) const;
    std::vector<FieldReference> References(const Component& c) const;
    // Runs an operation; throws std::invalid_argument for an unknown one or a bad argument.
    std::optional<Json> Invoke(Component& c, std::string_view op, const Args& args) const;
};

template <class T>
class Schema final {
  public:
    explicit Schema(TypeSchema& out) : out_(out) {}

    // A field read and written through a member (of T or of a base).
    template <class C, class V>
    requires std::is_base_of_v<C, T>
    void Field(std::string_view name, V C::*member) {
        using Traits = FieldValue<V>;
        FieldInfo f = Info<V>(name);
        f.show = [member](const void* self) { return Traits::Show(Of(self).*member); };
        f.save = [member](const void* self) { return Traits::Save(Of(self).*member); };
        if constexpr (Loadable<V>)
            f.load = [member](void* self, const Json& j, const Component& owner) {
                V value = Of(self).*member;
                Traits::Load(value, j, owner);
                Of(self).*member = std::move(value);
            };
        f.references = [member, name = std::string(name)](const void* self,
                                                          std::vector<FieldReference>& out) {
            Refs<V>(name, Of(self).*member, out);
        };
        f.copy = [member](const void* self) {
            return std::shared_ptr<const void>(std::make_shared<const V>(Of(self).*member));
        };
        out_.fields.push_back(std::move(f));
    }
    // A field read through `get(const T&)` and written through `set(T&, value)`: state kept
    // elsewhere (the physics body's speed) or a value that must be applied when it changes.
    template <class Get, class Set>
    void Property(std::string_view name, Get get, Set set) {
        using V = std::remove_cvref_t<std::invoke_result_t<Get&, const T&>>;
        using Traits = FieldValue<V>;
        FieldInfo f = Info<V>(name);
        f.show = [get](const void* self) { return Traits::Show(std::invoke(get, Of(self))); };
        f.save = [get](const void* self) { return Traits::Save(std::invoke(get, Of(self))); };
        f.load = [get, set](void* self, const Json& j, const Component& owner) {
            V value = std::invoke(get, Of(self));
            Traits::Load(value, j, owner);
            std::invoke(set, Of(self), std::move(value));
        };
        f.references = [get, name = std::string(name)](const void* self,
                                                       std::vector<FieldReference>& out) {
            Refs<V>(name, std::invoke(get, Of(self)), out);
        };
        f.copy = [get](const void* self) {
            return std::shared_ptr<const void>(
                std::make_shared<const V>(std::invoke(get, Of(self))));
        };
        out_.fields.push_back(std::move(f));
    }
    // As Property, but kept only by scene data, never shown by inspection: what a component is
    // set up with rather than its state (the controller an Animator plays).
    template <class Get, class Set>
    void DataOnly(std::string_view name, Get get, Set set) {
        Property(name, std::move(get), std::move(set));
        out_.fields.back().shown = false;
    }
    // A field derived from others, shown but never written: `get(const T&)` returns a value
    // FieldValue reads, or the JSON to show.
    template <class Get>
    void Derived(std::string_view name, Get get) {
        using V = std::remove_cvref_t<std::invoke_result_t<Get&, const T&>>;
        FieldInfo f;
        f.name = std::string(name);
        if constexpr (std::is_same_v<V, Json>) {
            f.show = [get](const void* self) { return std::invoke(get, Of(self)); };
            f.save = f.show;
        } else {
            f.show = [get](const void* self) {
                return FieldValue<V>::Show(std::invoke(get, Of(self)));
            };
            f.save = [get](const void* self) {
                return FieldValue<V>::Save(std::invoke(get, Of(self)));
            };
        }
        f.type = &typeid(V);
        if constexpr (!std::is_same_v<V, Json>) {
            f.kind = FieldValue<V>::kKind;
            f.references = [get, name = std::string(name)](const void* self,
                                                           std::vector<FieldReference>& out) {
                Refs<V>(name, std::invoke(get, Of(self)), out);
            };
        }
        out_.fields.push_back(std::move(f));
    }

    // An operation: a member function (of T or a base), or a callable taking T& first.
    template <class F>
    void Operation(std::string_view name, F fn) {
        out_.operations.push_back(MakeOperation<T>(name, std::move(fn)));
    }
    // The operations of a record held in `member`, under "member.Name" ("data.SetGem").
    template <class C, class R, class Describe>
    requires std::is_base_of_v<C, T>
    void Operations(std::string_view prefix, R C::*member, Describe describe) {
        TypeSchema inner;
        Schema<R> record(inner);
        describe(record);
        for (eng::Operation& op : inner.operations) {
            op.name = std::string(prefix) + "." + op.name;
            op.call = [member, call = std::move(op.call)](void* self, const Args& a) {
                return call(&(static_cast<T*>(self)->*member), a);
            };
            out_.operations.push_back(std::move(op));
        }
    }

  private:
    static const T& Of(const void* self) { return *static_cast<const T*>(self); }
    static T& Of(void* self) { return *static_cast<T*>(self); }

    template <class V>
    static FieldInfo Info(std::string_view name) {
        FieldInfo f;
        f.name = std::string(name);
        f.kind = FieldValue<V>::kKind;
        f.type = &typeid(V);
        return f;
    }
    template <class V>
    static void Refs(const std::string& name, const V& value, std::vector<FieldReference>& out) {
        if constexpr (FieldValue<V>::kKind != RefKind::None)
            FieldValue<V>::References(name, value, out);
    }

    TypeSchema& out_;
};

// Every component type by name: registered by QUILL_COMPONENT, described on first use.
class TypeRegistry final {
  public:
    using Describe = const TypeSchema& (*)();
    static bool Register(std::string_view name, Describe describe);
    static bool Known(std::string_view name);
    // Null for an unknown name.
    static const TypeSchema* Find(std::string_view name);
    // Every known name, sorted.
    static std::vector<std::string> Names();
};

// The operations `describe(Schema<T>&)` gives a type that is no component.
template <class T, class Describe>
std::vector<Operation> OperationsOf(Describe describe) {
    TypeSchema s;
    Schema<T> schema(s);
    describe(schema);
    return std::move(s.operations);
}

namespace schema_detail {
void Attach(GameObject& object, std::unique_ptr<Component> component);
}

// The schema of T, described once.
template <class T>
const TypeSchema& SchemaOf() {
    static const TypeSchema schema = [] {
        TypeSchema s;
        s.name = std::string(T::kTypeName);
        if constexpr (requires(Schema<T> & d) { T::Describe(d); }) {
            Schema<T> describe(s);
            T::Describe(describe);
        }
        if constexpr (std::is_default_constructible_v<T>)
            s.create = [](GameObject& object) -> Component& {
                auto c = std::make_unique<T>();
                Component& made = *c;
                schema_detail::Attach(object, std::move(c));
                return made;
            };
        s.self = [](Component& c) -> void* { return static_cast<T*>(&c); };
        return s;
    }();
    return schema;
}

}  // namespace eng

// Inside a component class: names its type, gives it its schema (from `Describe`, a static member
// the class declares when it has fields or operations) and registers it by name.
#define QUILL_COMPONENT(Type)                                         \
  public:                                                             \
    std::string_view TypeName() const override {                      \
        return #Type;                                                 \
    }                                                                 \
    const ::eng::TypeSchema& schema() const override {                \
        return ::eng::SchemaOf<Type>();                               \
    }                                                                 \
    static constexpr std::string_view kTypeName = #Type;              \
                                                                      \
  private:                                                            \
    [[maybe_unused]] inline static const bool kRegistered_ =          \
        ::eng::TypeRegistry::Register(#Type, &::eng::SchemaOf<Type>); \
                                                                      \
  public:

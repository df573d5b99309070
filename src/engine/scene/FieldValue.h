#pragma once
// How a field's value reads and is written, by its C++ type: `Show` is what an inspection prints,
// `Save` what a scene's data keeps (names and paths only, so that it can be loaded again), `Load`
// writes a value read back from either into a field. A layer that adds a kind of value (clips,
// sprites, the game's records) specialises FieldValue beside the type.
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"

namespace eng {

class Component;
class GameObject;
struct Template;

// What a reference field points at; None for a plain value.
enum class RefKind { None, Object, Component, Template, Clip, Sprite };

// One reference a field holds ("field", or "field[3]" for a list's entry), and whether it is set;
// `object` is the object it points at, for object and component references.
struct FieldReference {
    std::string name;
    RefKind kind = RefKind::None;
    bool set = false;
    const GameObject* object = nullptr;
};

// A field value of the wrong kind for the field: the message names what was expected.
class FieldError final : public std::invalid_argument {
  public:
    using std::invalid_argument::invalid_argument;
};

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

const GameObject* ObjectOf(const Component* c);
// The object at a path in the owner's scene; throws FieldError when there is none.
GameObject& ObjectAt(const Component& owner, const Json& path);
std::vector<Component*> ComponentsOn(GameObject& object);
// The path a reference names in data: a path, or an inspection's {"path": ...} of a button.
const Json& PathIn(const Json& value);

// A value shown through its ToJson overload (a table the game reads from its data): read-only.
template <class V, class = void>
struct FieldValue {
    static constexpr RefKind kKind = RefKind::None;
    static Json Show(const V& v) { return ToJson(v); }
    static Json Save(const V& v) { return ToJson(v); }
};
// A value that can be written from JSON.
template <class V>
concept Loadable = requires(V& v, const Json& j, const Component& c) {
    FieldValue<V>::Load(v, j, c);
};

namespace field_detail {
[[noreturn]] void Expected(const char* what, const Json& got);
template <class V>
V Whole(const Json& j) {
    if (!j.is_number_integer())
        Expected("a whole number", j);
    if constexpr (std::is_unsigned_v<V>) {
        if (j.is_number_unsigned() && j.get<unsigned long long>() <= std::numeric_limits<V>::max())
            return static_cast<V>(j.get<unsigned long long>());
        Expected("a whole number from 0", j);
    } else {
        const long long v = j.is_number_unsigned() && j.get<unsigned long long>() >
                                                          static_cast<unsigned long long>(
                                                              std::numeric_limits<long long>::max())
                                ? std::numeric_limits<long long>::max()
                                : j.get<long long>();
        if (v < std::numeric_limits<V>::min() || v > std::numeric_limits<V>::max() ||
            (j.is_number_unsigned() && v == std::numeric_limits<long long>::max()))
            Expected("a whole number in range", j);
        return static_cast<V>(v);
    }
}
double Number(const Json& j);
float Component(const Json& array, size_t i, size_t count);
// The entry `key` of a record's JSON object; a FieldError naming `what` otherwise.
const Json& Member(const Json& record, const char* key, const char* what);
}  // namespace field_detail

template <class V>
struct FieldValue<V, std::enable_if_t<std::is_integral_v<V> && !std::is_same_v<V, bool>>> {
    static constexpr RefKind kKind = RefKind::None;
    static Json Show(V v) { return ToJson(v); }
    static Json Save(V v) { return Show(v); }
    static void Load(V& v, const Json& j, const Component&) { v = field_detail::Whole<V>(j); }
};
template <class V>
struct FieldValue<V, std::enable_if_t<std::is_floating_point_v<V>>> {
    static constexpr RefKind kKind = RefKind::None;
    static Json Show(V v) { return ToJson(v); }
    static Json Save(V v) { return Show(v); }
    static void Load(V& v, const Json& j, const Component&) {
        v = static_cast<V>(field_detail::Number(j));
    }
};
template <>
struct FieldValue<bool> {
    static constexpr RefKind kKind = RefKind::None;
    static Json Show(bool v) { return v; }
    static Json Save(bool v) { return v; }
    static void Load(bool& v, const Json& j, const Component&) {
        if (!j.is_boolean())
            field_detail::Expected("true or false", j);
        v = j.get<bool>();
    }
};
template <>
struct FieldValue<std::string> {
    static constexpr RefKind kKind = RefKind::None;
    static Json Show(const std::string& v) { return v; }
    static Json Save(const std::string& v) { return v; }
    static void Load(std::string& v, const Json& j, const Component&) {
        if (!j.is_string())
            field_detail::Expected("a text", j);
        v = j.get<std::string>();
    }
};
template <>
struct FieldValue<Vec2> {
    static constexpr RefKind kKind = RefKind::None;
    static Json Show(Vec2 v) { return ToJson(v); }
    static Json Save(Vec2 v) { return ToJson(v); }
    static void Load(Vec2& v, const Json& j, const Component&) {
        v = {field_detail::Component(j, 0, 2), field_detail::Component(j, 1, 2)};
    }
};
template <>
struct FieldValue<Vec3> {
    static constexpr RefKind kKind = RefKind::None;
    static Json Show(Vec3 v) { return ToJson(v); }
    static Json Save(Vec3 v) { return ToJson(v); }
    static void Load(Vec3& v, const Json& j, const Component&) {
        v = {field_detail::Component(j, 0, 3), field_detail::Component(j, 1, 3),
             field_detail::Component(j, 2, 3)};
    }
};
template <>
struct FieldValue<Color> {
    static constexpr RefKind kKind = RefKind::None;
    static Json Show(Color v) { return ToJson(v); }
    static Json Save(Color v) { return ToJson(v); }
    static void Load(Color& v, const Json& j, const Component&) {
        v = {field_detail::Component(j, 0, 4), field_detail::Component(j, 1, 4),
             field_detail::Component(j, 2, 4), field_detail::Component(j, 3, 4)};
    }
};

// Lists and values that may be absent (null).
template <class V>
struct FieldValue<std::vector<V>> {
    using Item = FieldValue<V>;
    static constexpr RefKind kKind = Item::kKind;
    static Json Show(const std::vector<V>& list) {
        Json out = Json::array();
        for (const auto& item : list)
            out.push_back(Item::Show(item));
        return out;
    }
    static Json Save(const std::vector<V>& list) {
        Json out = Json::array();
        for (const auto& item : list)
            out.push_back(Item::Save(item));
        return out;
    }
    static void Load(std::vector<V>& list, const Json& j,
                     const Component& owner) requires Loadable<V> {
        if (!j.is_array())
            field_detail::Expected("a list", j);
        std::vector<V> read(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            // Starting from the entry it replaces, so that a value naming itself stays.
            V item = i < list.size() ? list[i] : V{};
            Item::Load(item, j[i], owner);
            read[i] = std::move(item);
        }
        list = std::move(read);
    }
    static void References(const std::string& name, const std::vector<V>& list,
                           std::vector<FieldReference>& out) {
        for (size_t i = 0; i < list.size(); ++i)
            Item::References(name + "[" + std::to_string(i) + "]", list[i], out);
    }
};
template <class V>
struct FieldValue<std::optional<V>> {
    using Item = FieldValue<V>;
    static constexpr RefKind kKind = Item::kKind;
    static Json Show(const std::optional<V>& v) { return v ? Item::Show(*v) : Json(nullptr); }
    static Json Save(const std::optional<V>& v) { return v ? Item::Save(*v) : Json(nullptr); }
    static void Load(std::optional<V>& v, const Json& j,
                     const Component& owner) requires Loadable<V> {
        if (j.is_null()) {
            v.reset();
            return;
        }
        V item{};
        Item::Load(item, j, owner);
        v = std::move(item);
    }
    static void References(const std::string& name, const std::optional<V>& v,
                           std::vector<FieldReference>& out) {
        if (v)
            Item::References(name, *v, out);
        else
            out.push_back({name, kKind, false, nullptr});
    }
};

// References to objects and components: their path in data (an inspection may show a
// component's state instead), null when unset.
template <class T>
struct FieldValue<Ref<T>> {
    static constexpr RefKind kKind =
        std::is_same_v<std::remove_cv_t<T>, GameObject> ? RefKind::Object : RefKind::Component;
    static Json Show(const Ref<T>& r) { return ToJson(r); }
    static Json Save(const Ref<T>& r) { return ToJson(Target(r)); }
    static const GameObject* Target(const Ref<T>& r) {
        return r.object() ? r.object() : ObjectOf(r.component());
    }
    static void References(const std::string& name, const Ref<T>& r,
                           std::vector<FieldReference>& out) {
        const GameObject* target = Target(r);
        out.push_back({name, kKind, target != nullptr, target});
    }
    static void Load(Ref<T>& r, const Json& j, const Component& owner) {
        if (j.is_null()) {
            r = nullptr;
            return;
        }
        GameObject& object = ObjectAt(owner, PathIn(j));
        if constexpr (kKind == RefKind::Object) {
            r = &object;
        } else {
            T* target = nullptr;
            for (Component* c : ComponentsOn(object))
                if (!target)
                    target = dynamic_cast<T*>(c);
            if (!target)
                field_detail::Expected(
                    (std::string("an object with a ") + std::string(T::kTypeName)).c_str(), j);
            r = target;
        }
    }
};

}  // namespace eng

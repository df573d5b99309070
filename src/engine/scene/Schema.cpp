/*
 * Turns JSON and text into typed values and back for component types described through Schema<T>.
 * The field_detail helpers check JSON and throw FieldError, while Args parses an operation's words
 * and throws std::invalid_argument. TypeSchema finds a field or operation by name, gets the
 * described instance through self and runs the stored callback on it. TypeRegistry maps type names
 * to the functions that return those schemas.
 */
#include "engine/scene/Schema.h"

#include <charconv>
#include <cmath>
#include <set>

#include "engine/core/Numbers.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace eng {

// Values and references.

Json ToJson(const GameObject* v) {
    return v ? Json(v->Path()) : Json(nullptr);
}
const GameObject* ObjectOf(const Component* c) {
    return c ? &c->gameObject() : nullptr;
}
Json ToJson(const Component* v) {
    return v ? v->AsFieldValue() : Json(nullptr);
}

std::vector<Component*> ComponentsOn(GameObject& object) {
    std::vector<Component*> out;
    for (auto& c : object.components())
        out.push_back(c.get());
    return out;
}

// Accepts both forms of a reference: {"path": "A/B"} gives "A/B", and anything else comes back
// unchanged for the caller to check. The result refers into value, so value must outlive it.
const Json& PathIn(const Json& value) {
    if (value.is_object() && value.contains("path"))
        return value["path"];
    return value;
}

GameObject& ObjectAt(const Component& owner, const Json& path) {
    if (!path.is_string())
        field_detail::Expected("an object's path", path);
    GameObject* o = owner.scene().Find(path.get<std::string>());
    if (!o)
        throw FieldError("no object at path: " + path.get<std::string>());
    return *o;
}

namespace field_detail {
void Expected(const char* what, const Json& got) {
    throw FieldError(std::string("not ") + what + ": " + got.dump());
}
double Number(const Json& j) {
    if (!j.is_number() || !std::isfinite(j.get<double>()))
        Expected("a finite number", j);
    return j.get<double>();
}
const Json& Member(const Json& record, const char* key, const char* what) {
    if (!record.is_object() || !record.contains(key))
        Expected((std::string(what) + " with " + key).c_str(), record);
    return record[key];
}
float Component(const Json& array, size_t i, size_t count) {
    // The length must match exactly: with a count of 3, both [1, 2] and [1, 2, 3, 4] are refused.
    if (!array.is_array() || array.size() != count)
        Expected((std::to_string(count) + " numbers").c_str(), array);
    return static_cast<float>(Number(array[i]));
}
}  // namespace field_detail

// Operation arguments.

const std::string& Args::At(size_t i) const {
    // The message counts from 1, so a missing word at index 0 is reported as argument 1.
    if (i >= words_.size())
        throw std::invalid_argument("missing argument " + std::to_string(i + 1));
    return words_[i];
}

namespace {
template <class T>
T Whole(const std::string& w) {
    T v = 0;
    auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
    // Both tests are needed: from_chars reads "12x" as 12 without an error and stops at the x,
    // while a number too large for T sets ec.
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

// Joins the words from i on with single spaces: Rest(1) of "say hi there" is "hi there". Unlike
// At, an index past the end gives an empty string instead of throwing.
std::string Args::Rest(size_t i) const {
    std::string text;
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

namespace op_detail {
void NoComponent(const std::string& target, std::string_view type) {
    throw std::invalid_argument(target + " has no " + std::string(type));
}
}  // namespace op_detail

// Schemas.

const FieldInfo* TypeSchema::FindField(std::string_view field) const {
    for (const FieldInfo& f : fields)
        if (f.name == field)
            return &f;
    return nullptr;
}

const Operation* TypeSchema::FindOperation(std::string_view op) const {
    for (const Operation& o : operations)
        if (o.name == op)
            return &o;
    return nullptr;
}

Json TypeSchema::Show(const Component& c) const {
    Json out = Json::object();
    out["enabled"] = c.enabled();
    // self takes a mutable component, hence the cast; the pointer is held as const and the
    // callbacks only read through it.
    const void* me = self(const_cast<Component&>(c));
    for (const FieldInfo& f : fields)
        if (f.shown)
            out[f.name] = f.show(me);
    return out;
}

Json TypeSchema::Save(const Component& c) const {
    Json out = Json::object();
    out["enabled"] = c.enabled();
    const void* me = self(const_cast<Component&>(c));
    // Goes by writable, not shown: DataOnly fields are kept and derived ones left out, so each key
    // written here is one Load accepts.
    for (const FieldInfo& f : fields)
        if (f.writable())
            out[f.name] = f.save(me);
    return out;
}

void TypeSchema::Load(Component& c, std::string_view field, const Json& value) const {
    // The enabled flag belongs to the component and is not in fields, so it is handled before the
    // lookup.
    if (field == "enabled") {
        if (!value.is_boolean())
            field_detail::Expected("true or false", value);
        c.SetEnabled(value.get<bool>());
        return;
    }
    const FieldInfo* f = FindField(field);
    if (!f)
        throw FieldError("no such field");
    if (!f->writable())
        throw FieldError("derived from other fields, never written");
    // The callbacks Schema builds parse into a copy and store it only afterwards, so a value that
    // fails to parse changes nothing.
    f->load(self(c), value, c);
}

std::vector<FieldReference> TypeSchema::References(const Component& c) const {
    std::vector<FieldReference> out;
    const void* me = self(const_cast<Component&>(c));
    // A derived field that returns raw JSON has no references callback, and calling an empty
    // std::function would throw.
    for (const FieldInfo& f : fields)
        if (f.references && f.kind != RefKind::None)
            f.references(me, out);
    return out;
}

std::optional<Json> TypeSchema::Invoke(Component& c, std::string_view op, const Args& args) const {
    const Operation* o = FindOperation(op);
    if (!o)
        throw std::invalid_argument(name + " has no operation " + std::string(op));
    return o->call(self(c), args);
}

namespace {
std::map<std::string, TypeRegistry::Describe, std::less<>>& Types() {
    // Built on the first call, because component classes register during static initialisation,
    // whose order across source files is not fixed. The transparent std::less<> lets find and
    // count take a string_view without making a string.
    static std::map<std::string, TypeRegistry::Describe, std::less<>> types;
    return types;
}
}  // namespace

bool TypeRegistry::Register(std::string_view name, Describe describe) {
    // emplace keeps the first entry when a name is registered twice. The result is true either
    // way; it exists to initialise kRegistered_ in QUILL_COMPONENT.
    Types().emplace(name, describe);
    return true;
}

bool TypeRegistry::Known(std::string_view name) {
    return Types().count(name) > 0;
}

const TypeSchema* TypeRegistry::Find(std::string_view name) {
    auto it = Types().find(name);
    // Calling the stored function builds the schema on its first use; Known and Names leave it
    // unbuilt.
    return it == Types().end() ? nullptr : &it->second();
}

std::vector<std::string> TypeRegistry::Names() {
    std::vector<std::string> out;
    for (const auto& [name, describe] : Types())
        out.push_back(name);
    return out;
}

namespace schema_detail {
void Attach(GameObject& object, std::unique_ptr<Component> component) {
    object.Attach(std::move(component));
}
}  // namespace schema_detail

}  // namespace eng

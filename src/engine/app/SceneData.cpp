/*
 * Converts a scene's object trees to JSON and back. Saving walks down from the roots recursively.
 * Loading first creates all objects and components, noting for each the piece of JSON still to be
 * applied, and writes the fields only afterwards, since a reference may point to an object created
 * later. Those notes are plain pointers into the scene and the data, so neither may be changed by
 * others until loading ends. A throw undoes nothing: the scene keeps what was built so far.
 */
#include "engine/app/SceneData.h"

#include <utility>
#include <vector>

#include "engine/scene/Scene.h"

namespace eng {

namespace {
// Stores the object's own flag and local values, as its place in the tree already supplies the
// parent's part. Components and children keep their order.
Json ObjectData(const GameObject& o) {
    Json j = Json::object();
    j["name"] = o.name;
    j["tag"] = o.tag;
    j["layer"] = o.layer;
    j["active"] = o.activeSelf();
    j["localPosition"] = ToJson(o.transform().localPosition());
    j["localScale"] = ToJson(o.transform().localScale());
    j["localEulerAngles"] = ToJson(o.transform().localEulerAngles());
    Json components = Json::array();
    for (const auto& c : o.components())
        components.push_back(
            {{"type", std::string(c->TypeName())}, {"fields", c->schema().Save(*c)}});
    j["components"] = std::move(components);
    Json children = Json::array();
    for (const auto& child : o.children())
        children.push_back(ObjectData(*child));
    j["children"] = std::move(children);
    return j;
}

Vec3 Vector(const Json& j) {
    return {field_detail::Component(j, 0, 3), field_detail::Component(j, 1, 3),
            field_detail::Component(j, 2, 3)};
}

// A created component whose fields are still to be written; it owns neither, and `fields` points
// into the data being loaded.
struct PendingFields {
    Component* component;
    const Json* fields;
};

void SetTransform(GameObject& o, const Json& data) {
    o.transform().SetLocalPosition(Vector(data.at("localPosition")));
    o.transform().SetLocalScale(Vector(data.at("localScale")));
    o.transform().SetLocalEulerAngles(Vector(data.at("localEulerAngles")));
}

void BuildObject(Scene& scene, const Json& data, GameObject* parent,
                 std::vector<PendingFields>& pending,
                 std::vector<std::pair<GameObject*, const Json*>>& objects) {
    GameObject& o = scene.CreateObject(data.at("name").get<std::string>(), parent);
    o.tag = data.at("tag").get<std::string>();
    o.layer = data.at("layer").get<int>();
    // Components are thus created on an object already in place; LoadSceneData sets the transform
    // again at the end.
    SetTransform(o, data);
    objects.emplace_back(&o, &data);
    for (const Json& c : data.at("components")) {
        const std::string type = c.at("type").get<std::string>();
        const TypeSchema* schema = TypeRegistry::Find(type);
        // A registered type without a create function is refused like an unknown one.
        if (!schema || !schema->create)
            throw SceneError("scene data names an unknown component type: " + type);
        pending.push_back({&schema->create(o), &c.at("fields")});
    }
    for (const Json& child : data.at("children"))
        BuildObject(scene, child, &o, pending, objects);
    // Set after the components and children exist, so the whole subtree is created before the
    // saved flag applies.
    o.SetActive(data.at("active").get<bool>());
}
}  // namespace

Json SceneData(const Scene& scene) {
    Json objects = Json::array();
    for (const auto& root : scene.roots())
        objects.push_back(ObjectData(*root));
    return {{"scene", scene.name()}, {"objects", std::move(objects)}};
}

// Reads only "objects"; the saved "scene" name is not applied.
void LoadSceneData(Scene& scene, const Json& data) {
    std::vector<PendingFields> pending;
    std::vector<std::pair<GameObject*, const Json*>> objects;
    for (const Json& root : data.at("objects"))
        BuildObject(scene, root, nullptr, pending, objects);
    const auto write = [](const PendingFields& p, std::string_view field) {
        const auto value = p.fields->find(field);
        // A field the data lacks is skipped, and the component keeps the value it was created
        // with.
        if (value == p.fields->end())
            return;
        try {
            p.component->schema().Load(*p.component, field, *value);
        } catch (const FieldError& e) {
            // Load's error is thrown again with the object's path, type and field in front; other
            // exceptions pass through unchanged.
            throw FieldError(p.component->gameObject().Path() + ": " +
                             std::string(p.component->TypeName()) + "." + std::string(field) +
                             ": " + e.what());
        }
    };
    // What components are set up with first (an animator's controller starts it over), then
    // their state in each type's own order, then the transforms, as set-ups may have moved
    // what they drive.
    for (const PendingFields& p : pending)
        for (const FieldInfo& f : p.component->schema().fields)
            if (!f.shown)
                write(p, f.name);
    // Starts only once every component has its set-up fields. Each component is then finished
    // before the next one begins.
    for (const PendingFields& p : pending) {
        const TypeSchema& schema = p.component->schema();
        write(p, "enabled");
        for (const FieldInfo& f : schema.fields)
            if (f.shown)
                write(p, f.name);
        // Names the schema does not know go to Load as well, so that a misspelt field raises an
        // error and is not silently dropped.
        for (const auto& [field, value] : p.fields->items())
            if (field != "enabled" && !schema.FindField(field))
                write(p, field);  // refused, naming the field
    }
    for (const auto& [o, d] : objects)
        SetTransform(*o, *d);
}

}  // namespace eng

/*
 * Renders scene objects and their components as JSON. The entries start from one shared object
 * header, and field values come from each component's own schema, so no component type is named
 * here. The component, type and path queries repeat the header in each entry, while the scene dump
 * writes it once per object and nests the components below it.
 */
#include "engine/app/Inspection.h"

#include "engine/scene/Scene.h"

namespace eng {

namespace {
Json ObjectHeader(const GameObject& o) {
    Json j = Json::object();
    j["path"] = o.Path();
    j["active"] = o.activeInHierarchy();
    j["position"] = ToJson(o.transform().position());
    j["localPosition"] = ToJson(o.transform().localPosition());
    return j;
}

Json Fields(const Component& c) {
    return c.schema().Show(c);
}
}  // namespace

Json InspectComponent(const Component& c) {
    Json j = ObjectHeader(c.gameObject());
    j["type"] = std::string(c.TypeName());
    j["fields"] = Fields(c);
    return j;
}

Json InspectType(const Scene& scene, std::string_view typeName) {
    // Null means an unknown type name; a known type without an instance gives an empty array, so a
    // misspelling can be told from an absence.
    if (!TypeRegistry::Known(typeName))
        return nullptr;
    Json out = Json::array();
    for (Component* c : scene.ComponentsOfType(typeName))
        out.push_back(InspectComponent(*c));
    return out;
}

Json InspectPath(const Scene& scene, std::string_view path) {
    GameObject* o = scene.Find(path);
    if (!o)
        return nullptr;
    Json out = Json::array();
    for (auto& c : o->components())
        out.push_back(InspectComponent(*c));
    // The object was found, so the answer still carries its position and active state.
    if (out.empty()) {
        Json j = ObjectHeader(*o);
        j["type"] = nullptr;
        j["fields"] = Json::object();
        out.push_back(j);
    }
    return out;
}

Json DumpScene(const Scene& scene) {
    Json out = Json::array();
    scene.ForEachObject([&](GameObject& o) {
        Json j = ObjectHeader(o);
        j["activeSelf"] = o.activeSelf();
        j["tag"] = o.tag;
        j["layer"] = o.layer;
        Json comps = Json::array();
        for (auto& c : o.components()) {
            Json cj = Json::object();
            cj["type"] = std::string(c->TypeName());
            cj["fields"] = Fields(*c);
            comps.push_back(cj);
        }
        j["components"] = comps;
        out.push_back(j);
    });
    return out;
}

}  // namespace eng

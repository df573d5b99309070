#pragma once
// The one inspection facility, as JSON: the automation prints it, tests read it.
//   {"path": "...", "active": bool, "position": [x, y, z], "localPosition": [x, y, z],
//    "type": "Name", "fields": {...}}
#include <string_view>

#include "engine/core/Reflect.h"

namespace eng {

class Component;
class GameObject;
class Scene;

Json InspectComponent(const Component& c);
// Every instance of a component type, active or not; nullopt-like null when the type is unknown.
Json InspectType(const Scene& scene, std::string_view typeName);
// One entry per component of the object at `path` (an object without components lists itself
// with type null); null when there is no such object.
Json InspectPath(const Scene& scene, std::string_view path);
// Every object of the scene, with its components.
Json DumpScene(const Scene& scene);

}  // namespace eng

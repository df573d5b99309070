#pragma once
// A scene as data: its object trees, each object with its name, tag, layer, active flag, local
// transform, its components (type and the fields their schemas write) and its children; art and
// sounds by their asset names, references by path. Loading writes such data into a fresh scene.
//   {"scene": "Game", "objects": [{"name", "tag", "layer", "active", "localPosition",
//    "localScale", "localEulerAngles", "components": [{"type", "fields"}], "children": [...]}]}
#include "engine/core/Reflect.h"

namespace eng {

class Scene;

Json SceneData(const Scene& scene);
// Builds the objects and components of `data` into `scene` (before its Build), then writes their
// fields, so references find every object: first what components are set up with (the fields
// inspection does not show), then the rest in each type's order, then the objects' transforms. Throws FieldError naming the object, the component
// and the field of a value that does not fit, and SceneError for an unknown component type.
void LoadSceneData(Scene& scene, const Json& data);

}  // namespace eng

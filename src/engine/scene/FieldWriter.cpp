/*
 * Turns object and component pointers into JSON, with null for a null pointer, and finds a
 * component's object.
 */
#include "engine/scene/FieldWriter.h"

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace eng {

Json ToJson(const GameObject* v) {
    return v ? Json(v->Path()) : Json(nullptr);
}
const GameObject* ObjectOf(const Component* c) {
    return c ? &c->gameObject() : nullptr;
}
Json ToJson(const Component* v) {
    return v ? v->AsFieldValue() : Json(nullptr);
}

}  // namespace eng

/*
 * Turns plain values into JSON: scalars map directly, vectors and colours become arrays in
 * component order, and absent strings become null.
 */
#include "engine/core/Reflect.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace eng {

Json ToJson(int v) {
    return v;
}
Json ToJson(long long v) {
    return v;
}
Json ToJson(unsigned v) {
    return v;
}
Json ToJson(float v) {
    // Widening is exact, so 0.1f reads as 0.10000000149011612, not 0.1.
    return static_cast<double>(v);
}
Json ToJson(double v) {
    return v;
}
Json ToJson(bool v) {
    return v;
}
Json ToJson(const std::string& v) {
    return v;
}
Json ToJson(const char* v) {
    // A JSON string cannot be built from a null pointer.
    return v ? Json(v) : Json(nullptr);
}
Json ToJson(const std::optional<std::string>& v) {
    return v ? Json(*v) : Json(nullptr);
}
Json ToJson(Vec2 v) {
    return Json::array({v.x, v.y});
}
Json ToJson(Vec3 v) {
    return Json::array({v.x, v.y, v.z});
}
Json ToJson(Color v) {
    return Json::array({v.r, v.g, v.b, v.a});
}
}  // namespace eng

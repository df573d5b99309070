#pragma once
// What a line or trail is painted with: a texture (a sprite region of it) and how often it repeats.
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace eng {

struct Material {
    std::string name;
    Sprite mainTexture;            // unset: a plain colour band
    Vec2 mainTextureScale{1, 1};   // x: texture repeats along the whole line
    Color color = Color::White();  // multiplies the renderer's colours
};

// A renderer's material in scene data: its values, loaded as a material of its own.
template <>
struct FieldValue<std::shared_ptr<Material>> {
    static constexpr RefKind kKind = RefKind::None;
    static Json Show(const std::shared_ptr<Material>& m);
    static Json Save(const std::shared_ptr<Material>& m) { return Show(m); }
    static void Load(std::shared_ptr<Material>& m, const Json& j, const Component& owner);
};

}  // namespace eng

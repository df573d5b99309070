#pragma once
// What a line or trail is painted with: a texture (a sprite region of it) and how often it repeats.
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace eng {

struct Material {
    std::string name;
    Sprite mainTexture;            // unset: a plain colour band
    Vec2 mainTextureScale{1, 1};   // x: texture repeats along the whole line
    Color color = Color::White();  // multiplies the renderer's colours
};

}  // namespace eng

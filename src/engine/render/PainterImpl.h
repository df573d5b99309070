#pragma once
// Painter's private state, shared by its geometry (Painter.cpp) and text (PainterText.cpp) halves.
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/render/Fonts.h"
#include "engine/render/Painter.h"
#include "engine/render/TextureCache.h"

namespace eng {

struct Painter::Impl {
    Impl(SDL_Renderer* renderer, bool keepPixels) : textures(renderer, keepPixels) {}
    ~Impl();

    TextureCache textures;
    float scaleX = 1, scaleY = 1;  // renderer pixels per logical pixel

    // Text.
    FontFiles fontFiles;
    // Point size that gives a 100-pixel line, per face (measured once).
    std::map<bool, float> pointsPer100px;
    std::map<std::tuple<bool, int, int>, TTF_Font*> fonts;  // (bold, points, outline)
    struct RenderedText {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        long long lastUsed = 0;
    };
    std::unordered_map<std::string, RenderedText> texts;
    long long frame = 0;

    void CloseFonts();
    void ReleaseTexts();
    // A face at the size whose line is `pixelSize` renderer pixels tall; throws AssetError.
    TTF_Font* Font(bool bold, float pixelSize, int outline);
    // The white raster of a string in a face; null for an empty string. Keyed by the face's
    // address: rasters are always released together with the faces.
    RenderedText* Text(SDL_Renderer* renderer, TTF_Font* font, const std::string& text);
};

// Logical-pixel colour to SDL's bytes.
inline SDL_Color ToSdl(Color c) {
    auto byte = [](float v) { return static_cast<Uint8>(Clamp01(v) * 255.0f + 0.5f); };
    return SDL_Color{byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

}  // namespace eng

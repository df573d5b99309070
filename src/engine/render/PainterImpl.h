#pragma once
// Painter's private state, shared by its geometry (Painter.cpp) and text (PainterText.cpp) halves.
#include <map>
#include <memory>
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
    long long frame = 0;

    // A software renderer's scaled copies, each a sprite's region at one size in pixels, kept
    // while they are drawn. SDL's software renderer scales a picture into memory of its own and
    // copies that, but cut by a clip it scales only the part inside, from another starting point:
    // a clipped stretch would differ from the unclipped one. Copying a kept picture unscaled gives
    // SDL's own pixels, and a clip cuts it exactly.
    bool software = false;
    struct Scaled {
        std::weak_ptr<const Texture> source;
        SDL_Texture* texture = nullptr;
        long long lastUsed = 0;
    };
    std::map<std::tuple<const Texture*, int, int, int, int, int, int>, Scaled> scaled;
    // The kept picture of `from` of the sprite's texture (`uploaded`) at w x h pixels; null if it
    // cannot be made.
    SDL_Texture* ScaledCopy(SDL_Renderer* renderer, const Sprite& sprite, SDL_Texture* uploaded,
                            const SDL_Rect& from, int w, int h);
    // Lets go of scaled copies not drawn for a while, or whose texture is gone.
    void ReleaseIdleScaled(long long keepFrames);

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

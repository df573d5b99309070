#pragma once
// Draws in screen pixels (bottom-left origin, the Screen's size) onto an SDL renderer: a window's
// or, headless, a software renderer into a surface. World renderers and the UI both draw with it.
#include <span>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Fonts.h"
#include "engine/render/Sprite.h"

struct SDL_Rect;
struct SDL_Renderer;

namespace eng {

struct DrawList;

enum class TextAlign { Left, Center, Right };

struct TextStyle {
    float size = 32;  // pixel height of a line
    Color color = Color::White();
    TextAlign align = TextAlign::Center;
    bool bold = false;
    Color outline = Color::Clear();  // drawn behind when alpha > 0
};

// One point of a strip: a polyline band whose width and colour vary along it.
struct StripPoint {
    Vec2 position;  // screen pixels
    float width;
    Color color;
};

class Painter final {
  public:
    // `screenW` x `screenH` are the logical screen's pixels; the renderer may be larger (window)
    // and the painter maps onto it. A painter for a short-lived renderer keeps the pictures'
    // pixels, which the next renderer would otherwise draw again.
    enum class Pixels { Release, Keep };
    Painter(SDL_Renderer* renderer, int screenW, int screenH, Pixels pixels = Pixels::Release);
    ~Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    int width() const { return screenW_; }
    int height() const { return screenH_; }
    SDL_Renderer* renderer() const { return renderer_; }
    // The logical screen changed size (window resize).
    void Resize(int screenW, int screenH);
    // Faces for text; the default is DejaVu Sans. Throws AssetError for a face it cannot open.
    void SetFonts(const FontFiles& fonts);

    // Limits drawing to a rect until Unclip.
    void ClipTo(Rect r);
    void Unclip();
    // The renderer's pixels (top-left origin) that ClipTo(r) limits drawing to.
    SDL_Rect ClipPixels(Rect r) const;

    // Fills the target, or the part the clip leaves, with `c`, alpha included.
    void Clear(Color c);
    void FillRect(Rect r, Color c);
    // A sprite centred at `center`, `size` in pixels, rotated counter-clockwise by `degrees`,
    // its colour multiplied by `tint` (alpha included). An unset sprite paints plain `tint`.
    void DrawSprite(const Sprite& s, Vec2 center, Vec2 size, float degrees, Color tint,
                    bool flipX = false, bool flipY = false);
    // A sprite filling a rect (UI images).
    void DrawSpriteRect(const Sprite& s, Rect r, Color tint);
    // A textured band from a to b, `width` pixels wide, the texture repeated `repeat` times along
    // it.
    void DrawBand(const Sprite& s, Vec2 a, Vec2 b, float width, float repeat, Color tint);
    // A polyline band through the points; an unset sprite paints plain colour. The texture runs
    // `repeat` times along the whole strip (its v across the width).
    void DrawStrip(const Sprite& s, std::span<const StripPoint> points, float repeat);
    // Text laid out inside a box: lines break at '\n' and, when a box width is given, between
    // words that would overflow it; the block is centred vertically and aligned horizontally by
    // style.align. Returns the size it took. Throws AssetError when the font cannot be opened.
    Vec2 DrawText(const std::string& utf8, Rect box, const TextStyle& style);
    // The size DrawText takes for the text; with maxWidth > 0 words wrap at that width.
    Vec2 MeasureText(const std::string& utf8, const TextStyle& style, float maxWidth = 0);
    // Ends a frame: rendered strings unused for a while are released.
    void EndFrame();

    // While a list is given, the drawing calls above append to it instead of drawing (null: draw
    // again). Replay(list) draws them later, exactly as they would have drawn.
    void Record(DrawList* list) { recording_ = list; }

  private:
    struct Impl;
    SDL_Renderer* renderer_;
    int screenW_, screenH_;
    Impl* impl_;
    DrawList* recording_ = nullptr;
};

}  // namespace eng

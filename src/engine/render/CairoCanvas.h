#pragma once
// Vector art drawn with cairo, then handed to the renderer as a Texture. The drawing is recorded
// and turned into pixels only when the texture's pixels are first needed, so art that is never
// shown costs little. Canvas coordinates are cairo's: pixels from the top-left corner, y down,
// like the texture's rows.
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace eng {

struct GradientStop {
    float offset;  // 0..1 along the gradient
    Color color;
};

class CairoCanvas final {
  public:
    CairoCanvas(int width, int height);  // transparent to start with
    ~CairoCanvas();
    CairoCanvas(const CairoCanvas&) = delete;
    CairoCanvas& operator=(const CairoCanvas&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    // For anything the helpers below do not cover.
    cairo_t* context() const { return Cr(); }

    // Paint sources.
    void SetColor(Color c);
    void SetLinearGradient(Vec2 from, Vec2 to, std::initializer_list<GradientStop> stops);
    void SetRadialGradient(Vec2 center, float radius, std::initializer_list<GradientStop> stops);

    // Paths (each adds to the current path).
    void MoveTo(Vec2 p);
    void LineTo(Vec2 p);
    void CurveTo(Vec2 c1, Vec2 c2, Vec2 end);
    void ClosePath();
    void Circle(Vec2 center, float radius);
    void Ellipse(Vec2 center, float rx, float ry);
    void RoundedRect(float x, float y, float w, float h, float radius);
    void Polygon(std::initializer_list<Vec2> points);

    // Paint the current path and clear it; Preserve variants keep it for a second pass.
    void Fill();
    void FillPreserve();
    void Stroke(float lineWidth);
    void StrokePreserve(float lineWidth);
    void Paint();  // the whole canvas with the current source
    void Clear();  // back to transparent

    void Save();
    void Restore();
    void Translate(Vec2 by);
    void Rotate(float degrees);
    void Scale(Vec2 by);

    // The picture as drawn so far, as a straight-alpha texture (drawn into pixels on first use).
    std::shared_ptr<Texture> ToTexture(std::string name) const;
    // The whole canvas as a sprite of that texture.
    Sprite ToSprite(std::string name, float pixelsPerUnit = 100, Vec2 pivot = {0.5f, 0.5f}) const;

  private:
    cairo_t* Cr() const;  // the context, once earlier textures hold their own pixels

    int width_, height_;
    cairo_surface_t* surface_;  // a recording
    cairo_t* cr_;
    mutable std::vector<std::weak_ptr<Texture>> handedOut_;
};

}  // namespace eng

#include "engine/render/CairoCanvas.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <stdexcept>

#include <SDL.h>
#include <cairo.h>

namespace eng {

namespace {

void AddStops(cairo_pattern_t* pattern, std::initializer_list<GradientStop> stops) {
    for (const GradientStop& s : stops)
        cairo_pattern_add_color_stop_rgba(pattern, s.offset, s.color.r, s.color.g, s.color.b,
                                          s.color.a);
}

}  // namespace

CairoCanvas::CairoCanvas(int width, int height)
    : width_(width),
      height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_)) {
    if (cairo_status(cr_) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cairo canvas " + std::to_string(width) + "x" +
                                 std::to_string(height) + ": " +
                                 cairo_status_to_string(cairo_status(cr_)));
    cairo_set_antialias(cr_, CAIRO_ANTIALIAS_GOOD);
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
}

CairoCanvas::~CairoCanvas() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

void CairoCanvas::SetColor(Color c) {
    cairo_set_source_rgba(cr_, c.r, c.g, c.b, c.a);
}

void CairoCanvas::SetLinearGradient(Vec2 from, Vec2 to, std::initializer_list<GradientStop> stops) {
    cairo_pattern_t* p = cairo_pattern_create_linear(from.x, from.y, to.x, to.y);
    AddStops(p, stops);
    cairo_set_source(cr_, p);
    cairo_pattern_destroy(p);
}

void CairoCanvas::SetRadialGradient(Vec2 center, float radius,
                                    std::initializer_list<GradientStop> stops) {
    cairo_pattern_t* p =
        cairo_pattern_create_radial(center.x, center.y, 0, center.x, center.y, radius);
    AddStops(p, stops);
    cairo_set_source(cr_, p);
    cairo_pattern_destroy(p);
}

void CairoCanvas::MoveTo(Vec2 p) {
    cairo_move_to(cr_, p.x, p.y);
}

void CairoCanvas::LineTo(Vec2 p) {
    cairo_line_to(cr_, p.x, p.y);
}

void CairoCanvas::CurveTo(Vec2 c1, Vec2 c2, Vec2 end) {
    cairo_curve_to(cr_, c1.x, c1.y, c2.x, c2.y, end.x, end.y);
}

void CairoCanvas::ClosePath() {
    cairo_close_path(cr_);
}

void CairoCanvas::Circle(Vec2 center, float radius) {
    cairo_new_sub_path(cr_);
    cairo_arc(cr_, center.x, center.y, radius, 0, 2 * kPi);
    cairo_close_path(cr_);
}

void CairoCanvas::Ellipse(Vec2 center, float rx, float ry) {
    cairo_save(cr_);
    cairo_translate(cr_, center.x, center.y);
    cairo_scale(cr_, rx, ry);
    cairo_new_sub_path(cr_);
    cairo_arc(cr_, 0, 0, 1, 0, 2 * kPi);
    cairo_close_path(cr_);
    cairo_restore(cr_);
}

void CairoCanvas::RoundedRect(float x, float y, float w, float h, float radius) {
    const float r = std::min(radius, std::min(w, h) * 0.5f);
    cairo_new_sub_path(cr_);
    cairo_arc(cr_, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr_, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr_, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr_, x + r, y + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr_);
}

void CairoCanvas::Polygon(std::initializer_list<Vec2> points) {
    bool first = true;
    for (Vec2 p : points) {
        if (first)
            cairo_move_to(cr_, p.x, p.y);
        else
            cairo_line_to(cr_, p.x, p.y);
        first = false;
    }
    cairo_close_path(cr_);
}

void CairoCanvas::Fill() {
    cairo_fill(cr_);
}

void CairoCanvas::FillPreserve() {
    cairo_fill_preserve(cr_);
}

void CairoCanvas::Stroke(float lineWidth) {
    cairo_set_line_width(cr_, lineWidth);
    cairo_stroke(cr_);
}

void CairoCanvas::StrokePreserve(float lineWidth) {
    cairo_set_line_width(cr_, lineWidth);
    cairo_stroke_preserve(cr_);
}

void CairoCanvas::Paint() {
    cairo_paint(cr_);
}

void CairoCanvas::Clear() {
    cairo_save(cr_);
    cairo_set_operator(cr_, CAIRO_OPERATOR_CLEAR);
    cairo_paint(cr_);
    cairo_restore(cr_);
}

void CairoCanvas::Save() {
    cairo_save(cr_);
}

void CairoCanvas::Restore() {
    cairo_restore(cr_);
}

void CairoCanvas::Translate(Vec2 by) {
    cairo_translate(cr_, by.x, by.y);
}

void CairoCanvas::Rotate(float degrees) {
    cairo_rotate(cr_, degrees * kDeg2Rad);
}

void CairoCanvas::Scale(Vec2 by) {
    cairo_scale(cr_, by.x, by.y);
}

std::shared_ptr<Texture> CairoCanvas::ToTexture(std::string name) const {
    cairo_surface_flush(surface_);
    SDL_Surface* out =
        SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out)
        throw std::runtime_error("texture " + name + ": " + SDL_GetError());
    // Both are native-endian 0xAARRGGBB words; cairo's colour is premultiplied by alpha, SDL's
    // blending wants it straight.
    const unsigned char* src = cairo_image_surface_get_data(surface_);
    const int srcStride = cairo_image_surface_get_stride(surface_);
    auto* dst = static_cast<unsigned char*>(out->pixels);
    for (int y = 0; y < height_; ++y) {
        const auto* from = reinterpret_cast<const uint32_t*>(src + y * srcStride);
        auto* to = reinterpret_cast<uint32_t*>(dst + y * out->pitch);
        for (int x = 0; x < width_; ++x) {
            const uint32_t p = from[x];
            const uint32_t a = p >> 24;
            if (a == 0) {
                to[x] = 0;
                continue;
            }
            if (a == 255) {
                to[x] = p;
                continue;
            }
            auto straight = [a](uint32_t c) {
                return std::min<uint32_t>(255, (c * 255 + a / 2) / a);
            };
            const uint32_t r = straight((p >> 16) & 0xff);
            const uint32_t g = straight((p >> 8) & 0xff);
            const uint32_t b = straight(p & 0xff);
            to[x] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    }
    return std::make_shared<Texture>(out, std::move(name));
}

Sprite CairoCanvas::ToSprite(std::string name, float pixelsPerUnit, Vec2 pivot) const {
    Sprite s;
    s.texture = ToTexture(name);
    s.region = Rect{0, 0, static_cast<float>(width_), static_cast<float>(height_)};
    s.pivot = pivot;
    s.pixelsPerUnit = pixelsPerUnit;
    s.name = std::move(name);
    return s;
}

}  // namespace eng

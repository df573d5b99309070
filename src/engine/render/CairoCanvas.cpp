/*
 * Records cairo drawing calls and turns them into textures on demand. Each drawing method reaches
 * the context through Cr(), which first makes textures already handed out keep their pixels, so a
 * later stroke cannot show up in an earlier picture. ToTexture() gives the texture a callback that
 * holds its own reference to the recording; when run, it goes through Rasterize() and
 * MakeStraight().
 */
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

// cairo's colour is premultiplied by alpha, SDL's blending wants it straight.
void MakeStraight(SDL_Surface* pixels) {
    auto* rows = static_cast<unsigned char*>(pixels->pixels);
    for (int y = 0; y < pixels->h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(rows + y * pixels->pitch);
        for (int x = 0; x < pixels->w; ++x) {
            const uint32_t p = row[x];
            const uint32_t a = p >> 24;
            if (a == 0 || a == 255)
                continue;  // cairo leaves fully transparent pixels all zero
            // Divides alpha back out, with a / 2 added to round to nearest: c = 64 at a = 128
            // gives (16320 + 64) / 128 = 128. The cap keeps a channel larger than its alpha from
            // spilling into its neighbour.
            auto straight = [a](uint32_t c) {
                return std::min<uint32_t>(255, (c * 255 + a / 2) / a);
            };
            const uint32_t r = straight((p >> 16) & 0xff);
            const uint32_t g = straight((p >> 8) & 0xff);
            const uint32_t b = straight(p & 0xff);
            row[x] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    }
}

// Plays the recorded drawing into pixels: cairo draws straight into the surface's rows (both
// are native-endian 0xAARRGGBB words), whose colours are then made straight in place.
SDL_Surface* Rasterize(cairo_surface_t* recording, int width, int height, const std::string& name) {
    SDL_Surface* out =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out)
        throw std::runtime_error("texture " + name + ": " + SDL_GetError());
    if (width == 0 || height == 0)
        return out;
    cairo_surface_t* image = cairo_image_surface_create_for_data(
        static_cast<unsigned char*>(out->pixels), CAIRO_FORMAT_ARGB32, width, height, out->pitch);
    cairo_t* cr = cairo_create(image);
    cairo_set_source_surface(cr, recording, 0, 0);
    // SOURCE replaces the pixels, alpha included, instead of blending over what the new surface
    // holds.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    // One check covers the steps above, since cairo carries an error from the surface into its
    // context. It must be read before the context is destroyed.
    const cairo_status_t status = cairo_status(cr);
    cairo_destroy(cr);
    // Cairo must let go of the pixel memory before SDL frees it or MakeStraight() rewrites it.
    cairo_surface_finish(image);
    cairo_surface_destroy(image);
    if (status != CAIRO_STATUS_SUCCESS) {
        SDL_FreeSurface(out);
        throw std::runtime_error("texture " + name + ": " + cairo_status_to_string(status));
    }
    MakeStraight(out);
    return out;
}

cairo_surface_t* MakeRecording(int width, int height) {
    const cairo_rectangle_t extents{0, 0, static_cast<double>(width), static_cast<double>(height)};
    return cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, &extents);
}

}  // namespace

CairoCanvas::CairoCanvas(int width, int height)
    : width_(width),
      height_(height),
      surface_(MakeRecording(width, height)),
      cr_(cairo_create(surface_)) {
    if (cairo_status(cr_) != CAIRO_STATUS_SUCCESS) {
        const std::string problem = cairo_status_to_string(cairo_status(cr_));
        // The destructor does not run when a constructor throws, so both are released here.
        cairo_destroy(cr_);
        cairo_surface_destroy(surface_);
        throw std::runtime_error("cairo canvas " + std::to_string(width) + "x" +
                                 std::to_string(height) + ": " + problem);
    }
    cairo_set_antialias(cr_, CAIRO_ANTIALIAS_GOOD);
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
}

// Drops only the canvas's own references; a texture not yet drawn still holds the recording
// through its callback.
CairoCanvas::~CairoCanvas() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

// Expired entries are skipped and the list is emptied, so further calls have nothing to do until
// the next ToTexture(). A caller using context() must fetch it again after ToTexture(), or its
// drawing bypasses this step.
cairo_t* CairoCanvas::Cr() const {
    // Textures handed out so far show the drawing as it was then: draw them before it changes.
    for (const std::weak_ptr<Texture>& handed : handedOut_)
        if (auto texture = handed.lock())
            texture->KeepPixels();
    handedOut_.clear();
    return cr_;
}

void CairoCanvas::SetColor(Color c) {
    cairo_set_source_rgba(Cr(), c.r, c.g, c.b, c.a);
}

void CairoCanvas::SetLinearGradient(Vec2 from, Vec2 to, std::initializer_list<GradientStop> stops) {
    cairo_pattern_t* p = cairo_pattern_create_linear(from.x, from.y, to.x, to.y);
    AddStops(p, stops);
    cairo_set_source(Cr(), p);
    // The context took its own reference in cairo_set_source, so this gives up only ours.
    cairo_pattern_destroy(p);
}

void CairoCanvas::SetRadialGradient(Vec2 center, float radius,
                                    std::initializer_list<GradientStop> stops) {
    // The inner circle has radius 0, so offset 0 is the centre and offset 1 the rim; past it the
    // last colour goes on.
    cairo_pattern_t* p =
        cairo_pattern_create_radial(center.x, center.y, 0, center.x, center.y, radius);
    AddStops(p, stops);
    cairo_set_source(Cr(), p);
    cairo_pattern_destroy(p);
}

void CairoCanvas::MoveTo(Vec2 p) {
    cairo_move_to(Cr(), p.x, p.y);
}

void CairoCanvas::LineTo(Vec2 p) {
    cairo_line_to(Cr(), p.x, p.y);
}

void CairoCanvas::CurveTo(Vec2 c1, Vec2 c2, Vec2 end) {
    cairo_curve_to(Cr(), c1.x, c1.y, c2.x, c2.y, end.x, end.y);
}

void CairoCanvas::ClosePath() {
    cairo_close_path(Cr());
}

void CairoCanvas::Circle(Vec2 center, float radius) {
    // Without a new subpath cairo would draw a line from the current point to the start of the
    // arc.
    cairo_new_sub_path(Cr());
    cairo_arc(Cr(), center.x, center.y, radius, 0, 2 * kPi);
    cairo_close_path(Cr());
}

// Adds a unit circle under a scaled matrix. Cairo stores points already transformed and restore
// leaves the path alone, so the shape stays while a later stroke keeps an even width. Both radii
// must be non-zero, as cairo rejects a scale it cannot invert.
void CairoCanvas::Ellipse(Vec2 center, float rx, float ry) {
    cairo_save(Cr());
    cairo_translate(Cr(), center.x, center.y);
    cairo_scale(Cr(), rx, ry);
    cairo_new_sub_path(Cr());
    cairo_arc(Cr(), 0, 0, 1, 0, 2 * kPi);
    cairo_close_path(Cr());
    cairo_restore(Cr());
}

void CairoCanvas::RoundedRect(float x, float y, float w, float h, float radius) {
    // At most half the shorter side, so neighbouring corners cannot overlap: 40 x 10 with radius 8
    // gets 5.
    const float r = std::min(radius, std::min(w, h) * 0.5f);
    cairo_new_sub_path(Cr());
    // Clockwise from the top right; cairo joins each arc to the one before with a line, which
    // makes the straight sides.
    cairo_arc(Cr(), x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(Cr(), x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(Cr(), x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(Cr(), x + r, y + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(Cr());
}

void CairoCanvas::Polygon(std::initializer_list<Vec2> points) {
    bool first = true;
    for (Vec2 p : points) {
        if (first)
            cairo_move_to(Cr(), p.x, p.y);
        else
            cairo_line_to(Cr(), p.x, p.y);
        first = false;
    }
    cairo_close_path(Cr());
}

void CairoCanvas::Fill() {
    cairo_fill(Cr());
}

void CairoCanvas::FillPreserve() {
    cairo_fill_preserve(Cr());
}

void CairoCanvas::Stroke(float lineWidth) {
    cairo_set_line_width(Cr(), lineWidth);
    cairo_stroke(Cr());
}

void CairoCanvas::StrokePreserve(float lineWidth) {
    cairo_set_line_width(Cr(), lineWidth);
    cairo_stroke_preserve(Cr());
}

void CairoCanvas::Paint() {
    cairo_paint(Cr());
}

void CairoCanvas::Clear() {
    cairo_save(Cr());
    cairo_set_operator(Cr(), CAIRO_OPERATOR_CLEAR);
    cairo_paint(Cr());
    cairo_restore(Cr());
}

void CairoCanvas::Save() {
    cairo_save(Cr());
}

void CairoCanvas::Restore() {
    cairo_restore(Cr());
}

void CairoCanvas::Translate(Vec2 by) {
    cairo_translate(Cr(), by.x, by.y);
}

void CairoCanvas::Rotate(float degrees) {
    cairo_rotate(Cr(), degrees * kDeg2Rad);
}

void CairoCanvas::Scale(Vec2 by) {
    cairo_scale(Cr(), by.x, by.y);
}

std::shared_ptr<Texture> CairoCanvas::ToTexture(std::string name) const {
    cairo_surface_flush(surface_);
    cairo_surface_t* recording = cairo_surface_reference(surface_);
    // The drawing keeps the recording alive until it has run (or the texture goes unseen).
    auto keep = std::shared_ptr<cairo_surface_t>(recording, cairo_surface_destroy);
    const int w = width_, h = height_;
    // The lambda copies name before the constructor can move it, and does not capture this, so the
    // texture may outlive the canvas.
    auto texture = std::make_shared<Texture>(
        w, h, [keep, w, h, name] { return Rasterize(keep.get(), w, h, name); }, std::move(name));
    handedOut_.push_back(texture);
    return texture;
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

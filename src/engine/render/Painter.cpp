#include "engine/render/Painter.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/PainterImpl.h"

namespace eng {

namespace {

// Texture coordinates of a sprite's region: u left to right, v top to bottom.
struct RegionUv {
    float u0, u1, vTop, vBottom;
};

RegionUv UvOf(const Sprite& s) {
    if (!s.valid() || s.texture->width() == 0 || s.texture->height() == 0)
        return {0, 1, 0, 1};
    const float tw = static_cast<float>(s.texture->width());
    const float th = static_cast<float>(s.texture->height());
    Rect r = s.region;
    if (r.w <= 0 || r.h <= 0)
        r = Rect{0, 0, tw, th};
    return {r.x / tw, (r.x + r.w) / tw, r.y / th, (r.y + r.h) / th};
}

Vec2 Rotate(Vec2 v, float degrees) {
    const float c = std::cos(degrees * kDeg2Rad), s = std::sin(degrees * kDeg2Rad);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// SDL's software renderer (the headless one) takes two triangles that share an edge and form an
// upright rectangle for a plain copy, reading the texture as if it were upright too: a quarter-
// turned sprite or a vertical band would come out mirrored. Quads whose texture does not run
// with the screen's axes are therefore sent as two triangles with their own vertices, indexed
// (without indices SDL spots repeated vertices by value and joins the triangles anyway).
void AppendQuad(std::vector<SDL_Vertex>& verts, std::vector<int>& indices, const SDL_Vertex (&q)[4],
                bool textureUpright) {
    const int base = static_cast<int>(verts.size());
    if (textureUpright) {
        verts.insert(verts.end(), q, q + 4);
        for (int k : {0, 1, 2, 0, 2, 3})
            indices.push_back(base + k);
        return;
    }
    for (int k : {0, 1, 2, 0, 2, 3}) {
        indices.push_back(static_cast<int>(verts.size()));
        verts.push_back(q[k]);
    }
}

Color LerpColor(Color a, Color b, float t) {
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

}  // namespace

Painter::Impl::~Impl() {
    ReleaseTexts();
    CloseFonts();
}

Painter::Painter(SDL_Renderer* renderer, int screenW, int screenH)
    : renderer_(renderer), screenW_(screenW), screenH_(screenH), impl_(new Impl(renderer)) {
    TTF_Init();
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    Resize(screenW, screenH);
}

Painter::~Painter() {
    delete impl_;
    TTF_Quit();
}

void Painter::Resize(int screenW, int screenH) {
    screenW_ = std::max(1, screenW);
    screenH_ = std::max(1, screenH);
    int outW = screenW_, outH = screenH_;
    if (SDL_Texture* target = SDL_GetRenderTarget(renderer_))
        SDL_QueryTexture(target, nullptr, nullptr, &outW, &outH);
    else
        SDL_GetRendererOutputSize(renderer_, &outW, &outH);
    const float sx = static_cast<float>(outW) / static_cast<float>(screenW_);
    const float sy = static_cast<float>(outH) / static_cast<float>(screenH_);
    if (sy != impl_->scaleY) {
        // Text is rasterised at renderer resolution: a new scale needs new glyphs.
        impl_->ReleaseTexts();
        impl_->CloseFonts();
    }
    impl_->scaleX = sx;
    impl_->scaleY = sy;
}

void Painter::SetFonts(const FontFiles& fonts) {
    fonts.Check();
    impl_->ReleaseTexts();
    impl_->CloseFonts();
    impl_->pointsPer100px.clear();
    impl_->fontFiles = fonts;
}

void Painter::ClipTo(Rect r) {
    const float left = std::floor(r.x * impl_->scaleX + 0.5f);
    const float right = std::floor((r.x + r.w) * impl_->scaleX + 0.5f);
    const float top = std::floor((screenH_ - (r.y + r.h)) * impl_->scaleY + 0.5f);
    const float bottom = std::floor((screenH_ - r.y) * impl_->scaleY + 0.5f);
    SDL_Rect clip{static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
                  static_cast<int>(bottom - top)};
    SDL_RenderSetClipRect(renderer_, &clip);
}

void Painter::Unclip() {
    SDL_RenderSetClipRect(renderer_, nullptr);
}

void Painter::Clear(Color c) {
    const SDL_Color k = ToSdl(c);
    SDL_SetRenderDrawColor(renderer_, k.r, k.g, k.b, k.a);
    SDL_RenderClear(renderer_);
}

void Painter::FillRect(Rect r, Color c) {
    const SDL_Color k = ToSdl(c);
    SDL_SetRenderDrawColor(renderer_, k.r, k.g, k.b, k.a);
    SDL_FRect box{r.x * impl_->scaleX, (screenH_ - (r.y + r.h)) * impl_->scaleY,
                  r.w * impl_->scaleX, r.h * impl_->scaleY};
    SDL_RenderFillRectF(renderer_, &box);
}

void Painter::DrawSprite(const Sprite& s, Vec2 center, Vec2 size, float degrees, Color tint,
                         bool flipX, bool flipY) {
    SDL_Texture* texture = s.valid() ? impl_->textures.Get(*s.texture) : nullptr;
    if (s.valid() && !texture)
        return;
    RegionUv uv = UvOf(s);
    if (flipX)
        std::swap(uv.u0, uv.u1);
    if (flipY)
        std::swap(uv.vTop, uv.vBottom);
    const Vec2 half = size * 0.5f;
    // Bottom-left, bottom-right, top-right, top-left.
    const Vec2 corners[4] = {
        {-half.x, -half.y}, {half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}};
    const float us[4] = {uv.u0, uv.u1, uv.u1, uv.u0};
    const float vs[4] = {uv.vBottom, uv.vBottom, uv.vTop, uv.vTop};
    const SDL_Color k = ToSdl(tint);
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        const Vec2 p = center + (degrees != 0 ? Rotate(corners[i], degrees) : corners[i]);
        v[i].position = SDL_FPoint{p.x * impl_->scaleX, (screenH_ - p.y) * impl_->scaleY};
        v[i].color = k;
        v[i].tex_coord = SDL_FPoint{us[i], vs[i]};
    }
    // Upright: one shared-edge quad; turned: separate triangles (see AppendQuad).
    static const int kQuad[6] = {0, 1, 2, 0, 2, 3};
    if (std::fmod(degrees, 360.0f) == 0) {
        SDL_RenderGeometry(renderer_, texture, v, 4, kQuad, 6);
        return;
    }
    SDL_Vertex triangles[6];
    for (int k = 0; k < 6; ++k)
        triangles[k] = v[kQuad[k]];
    static const int kOwnVertices[6] = {0, 1, 2, 3, 4, 5};
    SDL_RenderGeometry(renderer_, texture, triangles, 6, kOwnVertices, 6);
}

void Painter::DrawSpriteRect(const Sprite& s, Rect r, Color tint) {
    DrawSprite(s, {r.x + r.w * 0.5f, r.y + r.h * 0.5f}, {r.w, r.h}, 0, tint);
}

void Painter::DrawBand(const Sprite& s, Vec2 a, Vec2 b, float width, float repeat, Color tint) {
    const StripPoint points[2] = {{a, width, tint}, {b, width, tint}};
    DrawStrip(s, points, repeat);
}

void Painter::DrawStrip(const Sprite& s, std::span<const StripPoint> points, float repeat) {
    if (points.size() < 2)
        return;
    SDL_Texture* texture = s.valid() ? impl_->textures.Get(*s.texture) : nullptr;
    if (s.valid() && !texture)
        return;
    const size_t n = points.size();

    // Distance along the strip and the direction of each segment (a zero-length one borrows its
    // neighbour's).
    std::vector<float> along(n, 0);
    std::vector<Vec2> dir(n - 1);
    for (size_t i = 0; i + 1 < n; ++i) {
        const Vec2 d = points[i + 1].position - points[i].position;
        along[i + 1] = along[i] + d.Length();
        dir[i] = d.Normalized();
    }
    const float total = along[n - 1];
    if (total < 1e-3f)
        return;
    for (size_t i = 1; i < dir.size(); ++i)
        if (dir[i] == Vec2{})
            dir[i] = dir[i - 1];
    for (size_t i = dir.size() - 1; i-- > 0;)
        if (dir[i] == Vec2{})
            dir[i] = dir[i + 1];

    // Edge offsets: mitred at inner points so that neighbouring segments meet without gaps.
    std::vector<Vec2> offset(n);
    for (size_t i = 0; i < n; ++i) {
        const Vec2 nIn = i > 0 ? Vec2{-dir[i - 1].y, dir[i - 1].x} : Vec2{-dir[0].y, dir[0].x};
        const Vec2 nOut = i + 1 < n ? Vec2{-dir[i].y, dir[i].x} : nIn;
        Vec2 miter = (nIn + nOut).Normalized();
        if (miter == Vec2{})
            miter = nOut;
        const float cosHalf = std::max(0.5f, Vec2::Dot(miter, nOut));
        offset[i] = miter * (points[i].width * 0.5f / cosHalf);
    }

    // SDL does not wrap texture coordinates: each repetition is its own run of quads. More
    // repetitions than pixels along the strip would not show, so they are capped there.
    const RegionUv uv = UvOf(s);
    const float reps = texture ? std::clamp(repeat, 1e-3f, std::max(1.0f, total)) : 1.0f;
    std::vector<SDL_Vertex> verts;
    std::vector<int> indices;
    auto vertex = [&](Vec2 p, Color c, float u, float v) {
        SDL_Vertex vx;
        vx.position = SDL_FPoint{p.x * impl_->scaleX, (screenH_ - p.y) * impl_->scaleY};
        vx.color = ToSdl(c);
        vx.tex_coord = SDL_FPoint{uv.u0 + (uv.u1 - uv.u0) * u, v};
        return vx;
    };
    for (size_t i = 0; i + 1 < n; ++i) {
        const float ua = along[i] / total * reps, ub = along[i + 1] / total * reps;
        float t0 = 0;
        while (t0 < 1.0f) {
            const float uStart = Lerp(ua, ub, t0);
            const float base = std::floor(uStart + 1e-4f);
            const float next = texture && ub - ua > 1e-6f ? (base + 1 - ua) / (ub - ua) : 1.0f;
            const float t1 = std::min(1.0f, std::max(next, t0 + 1e-4f));
            const float uEnd = Lerp(ua, ub, t1);
            SDL_Vertex quad[4];  // start left, start right, end right, end left
            for (int end = 0; end < 2; ++end) {
                const float t = end ? t1 : t0;
                const Vec2 center = points[i].position * (1 - t) + points[i + 1].position * t;
                const Vec2 off = offset[i] * (1 - t) + offset[i + 1] * t;
                const Color c = LerpColor(points[i].color, points[i + 1].color, t);
                const float u = Clamp01((end ? uEnd : uStart) - base);
                quad[end ? 3 : 0] = vertex(center + off, c, u, uv.vTop);
                quad[end ? 2 : 1] = vertex(center - off, c, u, uv.vBottom);
            }
            AppendQuad(verts, indices, quad, false);
            t0 = t1;
        }
    }
    SDL_RenderGeometry(renderer_, texture, verts.data(), static_cast<int>(verts.size()),
                       indices.data(), static_cast<int>(indices.size()));
}

}  // namespace eng

#include "engine/render/Painter.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/DrawList.h"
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

SDL_Vertex Mix(const SDL_Vertex& a, const SDL_Vertex& b, float t) {
    auto byte = [t](Uint8 x, Uint8 y) {
        return static_cast<Uint8>(
            std::lround(Lerp(static_cast<float>(x), static_cast<float>(y), t)));
    };
    SDL_Vertex m;
    m.position =
        SDL_FPoint{Lerp(a.position.x, b.position.x, t), Lerp(a.position.y, b.position.y, t)};
    m.color = SDL_Color{byte(a.color.r, b.color.r), byte(a.color.g, b.color.g),
                        byte(a.color.b, b.color.b), byte(a.color.a, b.color.a)};
    m.tex_coord =
        SDL_FPoint{Lerp(a.tex_coord.x, b.tex_coord.x, t), Lerp(a.tex_coord.y, b.tex_coord.y, t)};
    return m;
}

// Two workarounds for SDL's software renderer (the headless one, and the window's fallback):
// - It takes two triangles that share an edge and form an upright rectangle for a plain copy that
//   reads the texture upright too, so a quarter-turned sprite or a vertical band would come out
//   mirrored. Each triangle therefore gets vertices of its own, and indices (without them SDL
//   finds repeated vertices by value and joins the triangles anyway).
// - Its rasteriser multiplies a triangle's doubled fixed-point area by texel coordinates in 32
//   bits; large textured triangles overflow and sample outside the texture. A quad is cut into a
//   grid of cells that keeps that product well inside the range.
// `texels` is the texture's larger side (0 untextured); corners run around the quad.
void AppendQuad(std::vector<SDL_Vertex>& verts, std::vector<int>& indices, const SDL_Vertex (&q)[4],
                int texels) {
    auto cross = [](SDL_FPoint o, SDL_FPoint a, SDL_FPoint b) {
        return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
    };
    const double area = std::fabs(cross(q[0].position, q[1].position, q[2].position)) +
                        std::fabs(cross(q[0].position, q[2].position, q[3].position));
    // SDL's product for a triangle of an n x n grid: 4 x (area / n^2) x texels, kept under 2^29
    // so that the sums it makes of three such terms stay inside 32 bits.
    constexpr double kLimit = 1 << 29;
    const int cells =
        texels > 0 ? static_cast<int>(std::ceil(std::sqrt(4 * area * texels / kLimit))) : 1;
    const int n = std::clamp(cells, 1, 64);
    for (int i = 0; i < n; ++i) {
        const float s0 = static_cast<float>(i) / n, s1 = static_cast<float>(i + 1) / n;
        const SDL_Vertex a0 = Mix(q[0], q[1], s0), a1 = Mix(q[0], q[1], s1);
        const SDL_Vertex b0 = Mix(q[3], q[2], s0), b1 = Mix(q[3], q[2], s1);
        for (int j = 0; j < n; ++j) {
            const float t0 = static_cast<float>(j) / n, t1 = static_cast<float>(j + 1) / n;
            const SDL_Vertex cell[4] = {Mix(a0, b0, t0), Mix(a1, b1, t0), Mix(a1, b1, t1),
                                        Mix(a0, b0, t1)};
            for (int k : {0, 1, 2, 0, 2, 3}) {
                indices.push_back(static_cast<int>(verts.size()));
                verts.push_back(cell[k]);
            }
        }
    }
}

// Scaled copies below this many pixels are let go soon after their last use.
constexpr long long kSmallScaledPixels = 128 * 128;

int TexelExtent(const Sprite& s) {
    return s.valid() ? std::max(s.texture->width(), s.texture->height()) : 0;
}

Color LerpColor(Color a, Color b, float t) {
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

}  // namespace

Painter::Impl::~Impl() {
    ReleaseTexts();
    CloseFonts();
    ReleaseIdleScaled(-1);
}

SDL_Texture* Painter::Impl::ScaledCopy(SDL_Renderer* renderer, const Sprite& sprite,
                                       SDL_Texture* uploaded, const SDL_Rect& from, int w, int h) {
    const auto key = std::make_tuple(sprite.texture.get(), from.x, from.y, from.w, from.h, w, h);
    auto it = scaled.find(key);
    if (it != scaled.end() && it->second.source.lock() != sprite.texture) {
        SDL_DestroyTexture(it->second.texture);  // a new texture where a freed one was
        scaled.erase(it);
        it = scaled.end();
    }
    if (it == scaled.end()) {
        Uint32 format = SDL_PIXELFORMAT_ARGB8888;
        SDL_QueryTexture(uploaded, &format, nullptr, nullptr, nullptr);
        SDL_Texture* made = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_TARGET, w, h);
        if (!made)
            return nullptr;
        // Switching targets drops the clip, which the sprite's copy still needs.
        SDL_Texture* target = SDL_GetRenderTarget(renderer);
        const bool clipped = SDL_RenderIsClipEnabled(renderer);
        SDL_Rect clip{};
        SDL_RenderGetClipRect(renderer, &clip);
        SDL_SetRenderTarget(renderer, made);
        SDL_SetTextureBlendMode(uploaded, SDL_BLENDMODE_NONE);
        SDL_RenderCopy(renderer, uploaded, &from, nullptr);
        SDL_SetTextureBlendMode(uploaded, SDL_BLENDMODE_BLEND);
        SDL_SetRenderTarget(renderer, target);
        SDL_RenderSetClipRect(renderer, clipped ? &clip : nullptr);
        SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
        it = scaled.emplace(key, Scaled{sprite.texture, made, 0}).first;
    }
    it->second.lastUsed = frame;
    return it->second.texture;
}

void Painter::Impl::ReleaseIdleScaled(long long keepFrames) {
    for (auto it = scaled.begin(); it != scaled.end();) {
        // A small copy costs little to make again, and a sprite that changes size every frame
        // would otherwise pile up one for each size it took.
        const long long pixels =
            static_cast<long long>(std::get<5>(it->first)) * std::get<6>(it->first);
        const bool small = pixels < kSmallScaledPixels;
        const long long keep = small ? std::min<long long>(keepFrames, 2) : keepFrames;
        if (keepFrames < 0 || frame - it->second.lastUsed > keep || it->second.source.expired()) {
            SDL_DestroyTexture(it->second.texture);
            it = scaled.erase(it);
        } else {
            ++it;
        }
    }
}

Painter::Painter(SDL_Renderer* renderer, int screenW, int screenH, Pixels pixels)
    : renderer_(renderer),
      screenW_(screenW),
      screenH_(screenH),
      impl_(new Impl(renderer, pixels == Pixels::Keep)) {
    TTF_Init();
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info;
    impl_->software =
        SDL_GetRendererInfo(renderer_, &info) == 0 && SDL_strcmp(info.name, "software") == 0;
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

SDL_Rect Painter::ClipPixels(Rect r) const {
    const float left = std::floor(r.x * impl_->scaleX + 0.5f);
    const float right = std::floor((r.x + r.w) * impl_->scaleX + 0.5f);
    const float top = std::floor((screenH_ - (r.y + r.h)) * impl_->scaleY + 0.5f);
    const float bottom = std::floor((screenH_ - r.y) * impl_->scaleY + 0.5f);
    return SDL_Rect{static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
                    static_cast<int>(bottom - top)};
}

void Painter::ClipTo(Rect r) {
    if (recording_) {
        recording_->calls.push_back(draw::Clip{r});
        return;
    }
    const SDL_Rect clip = ClipPixels(r);
    SDL_RenderSetClipRect(renderer_, &clip);
}

void Painter::Unclip() {
    if (recording_) {
        recording_->calls.push_back(draw::Unclip{});
        return;
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
}

void Painter::Clear(Color c) {
    if (recording_) {
        recording_->calls.push_back(draw::Clear{c});
        return;
    }
    const SDL_Color k = ToSdl(c);
    SDL_SetRenderDrawColor(renderer_, k.r, k.g, k.b, k.a);
    if (!SDL_RenderIsClipEnabled(renderer_)) {
        SDL_RenderClear(renderer_);
        return;
    }
    // SDL's clear fills the whole target, clip or not; a fill that replaces keeps to the clip.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_RenderFillRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void Painter::FillRect(Rect r, Color c) {
    if (recording_) {
        recording_->calls.push_back(draw::Fill{r, c});
        return;
    }
    const SDL_Color k = ToSdl(c);
    const bool covers = r.x <= 0 && r.y <= 0 && r.x + r.w >= static_cast<float>(screenW_) &&
                        r.y + r.h >= static_cast<float>(screenH_);
    // An opaque fill of the whole (unclipped) screen is a clear, which the software renderer does
    // as a plain fill instead of blending every pixel, with the same result.
    if (covers && k.a == 255 && !SDL_RenderIsClipEnabled(renderer_)) {
        Clear(c);
        return;
    }
    SDL_SetRenderDrawColor(renderer_, k.r, k.g, k.b, k.a);
    SDL_FRect box{r.x * impl_->scaleX, (screenH_ - (r.y + r.h)) * impl_->scaleY,
                  r.w * impl_->scaleX, r.h * impl_->scaleY};
    SDL_RenderFillRectF(renderer_, &box);
}

void Painter::DrawSprite(const Sprite& s, Vec2 center, Vec2 size, float degrees, Color tint,
                         bool flipX, bool flipY) {
    if (recording_) {
        recording_->calls.push_back(draw::Picture{s, center, size, degrees, tint, flipX, flipY});
        return;
    }
    SDL_Texture* texture = s.valid() ? impl_->textures.Get(*s.texture) : nullptr;
    if (s.valid() && !texture)
        return;
    const SDL_Color k = ToSdl(tint);
    if (std::fmod(degrees, 360.0f) == 0) {
        // Upright: a plain copy, which SDL's software renderer does far faster than triangles.
        SDL_FRect to{(center.x - size.x * 0.5f) * impl_->scaleX,
                     (screenH_ - (center.y + size.y * 0.5f)) * impl_->scaleY,
                     size.x * impl_->scaleX, size.y * impl_->scaleY};
        if (!texture) {
            SDL_SetRenderDrawColor(renderer_, k.r, k.g, k.b, k.a);
            SDL_RenderFillRectF(renderer_, &to);
            return;
        }
        Rect r = s.region;
        if (r.w <= 0 || r.h <= 0)
            r = Rect{0, 0, static_cast<float>(s.texture->width()),
                     static_cast<float>(s.texture->height())};
        SDL_Rect from{static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.w),
                      static_cast<int>(r.h)};
        const int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
        // On the software renderer a scaled copy comes from a kept picture of its size in whole
        // pixels, the rect cut as SDL cuts it, so that a clip cuts it exactly (see Impl::scaled);
        // SDL draws a flipped one through such a picture already.
        const int w = static_cast<int>(to.w), h = static_cast<int>(to.h);
        if (impl_->software && !flip && w > 0 && h > 0 && (w != from.w || h != from.h)) {
            if (SDL_Texture* scaled = impl_->ScaledCopy(renderer_, s, texture, from, w, h)) {
                texture = scaled;
                from = SDL_Rect{0, 0, w, h};
                to = SDL_FRect{static_cast<float>(static_cast<int>(to.x)),
                               static_cast<float>(static_cast<int>(to.y)), static_cast<float>(w),
                               static_cast<float>(h)};
            }
        }
        // An opaque picture at full alpha replaces what lies under it: a copy gives the same
        // pixels without the software renderer's per-pixel blend.
        const bool copy = k.a == 255 && s.texture->opaque();
        SDL_SetTextureColorMod(texture, k.r, k.g, k.b);
        SDL_SetTextureAlphaMod(texture, k.a);
        if (copy)
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
        SDL_RenderCopyExF(renderer_, texture, &from, &to, 0, nullptr,
                          static_cast<SDL_RendererFlip>(flip));
        if (copy)
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
        return;
    }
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
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        const Vec2 p = center + Rotate(corners[i], degrees);
        v[i].position = SDL_FPoint{p.x * impl_->scaleX, (screenH_ - p.y) * impl_->scaleY};
        v[i].color = k;
        v[i].tex_coord = SDL_FPoint{us[i], vs[i]};
    }
    std::vector<SDL_Vertex> verts;
    std::vector<int> indices;
    AppendQuad(verts, indices, v, TexelExtent(s));
    SDL_RenderGeometry(renderer_, texture, verts.data(), static_cast<int>(verts.size()),
                       indices.data(), static_cast<int>(indices.size()));
}

void Painter::DrawSpriteRect(const Sprite& s, Rect r, Color tint) {
    DrawSprite(s, {r.x + r.w * 0.5f, r.y + r.h * 0.5f}, {r.w, r.h}, 0, tint);
}

void Painter::DrawBand(const Sprite& s, Vec2 a, Vec2 b, float width, float repeat, Color tint) {
    const StripPoint points[2] = {{a, width, tint}, {b, width, tint}};
    DrawStrip(s, points, repeat);
}

void Painter::DrawStrip(const Sprite& s, std::span<const StripPoint> points, float repeat) {
    if (recording_) {
        recording_->calls.push_back(draw::Strip{s, {points.begin(), points.end()}, repeat});
        return;
    }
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
            AppendQuad(verts, indices, quad, TexelExtent(s));
            t0 = t1;
        }
    }
    SDL_RenderGeometry(renderer_, texture, verts.data(), static_cast<int>(verts.size()),
                       indices.data(), static_cast<int>(indices.size()));
}

}  // namespace eng

// Painter's text: SDL_ttf faces opened per pixel size, strings rasterised once (white, tinted at
// draw time) and kept while they are in use.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/render/AssetError.h"
#include "engine/render/DrawList.h"
#include "engine/render/PainterImpl.h"

namespace eng {

namespace {

// Counted in EndFrame calls: a string last drawn in frame 10 still stays when the counter reaches
// 130 and goes at 131. Scaled copies get the same limit.
constexpr long long kKeepUnusedFrames = 120;
// A soft limit: the map may grow past it within a frame, since nothing is evicted before EndFrame.
constexpr size_t kMaxTexts = 1024;

// Outline thickness in renderer pixels, growing with the text: 32 gives lround(2.29) = 2, and
// small sizes still get 1.
int OutlinePixels(float pixelSize) {
    return std::max(1, static_cast<int>(std::lround(pixelSize / 14.0f)));
}

// Keeps empty lines and returns at least one entry: "a\n" gives "a" and "", and an empty string
// gives a single "", so blank lines still take up height.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        const size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string::npos ? end : end - start));
        if (end == std::string::npos)
            return lines;
        start = end + 1;
    }
}

int WidthOf(TTF_Font* font, const std::string& text) {
    int w = 0, h = 0;
    if (!text.empty())
        TTF_SizeUTF8(font, text.c_str(), &w, &h);
    return w;
}

// Greedy word wrap of one line at `maxWidth` renderer pixels; a single overlong word stays whole.
void Wrap(TTF_Font* font, const std::string& line, int maxWidth, std::vector<std::string>& out) {
    // A width of zero or less means no wrapping. Lines that fit are passed on untouched, with
    // their spaces as they were.
    if (maxWidth <= 0 || WidthOf(font, line) <= maxWidth) {
        out.push_back(line);
        return;
    }
    std::string current;
    size_t pos = 0;
    // The last word ends at line.size(), which puts pos one past it and ends the loop. The <= lets
    // a trailing space yield one last empty word.
    while (pos <= line.size()) {
        size_t space = line.find(' ', pos);
        if (space == std::string::npos)
            space = line.size();
        const std::string word = line.substr(pos, space - pos);
        const std::string candidate = current.empty() ? word : current + " " + word;
        // The check for an empty current line lets an overlong first word through whole; without
        // it, an empty line would be pushed ahead of that word.
        if (!current.empty() && WidthOf(font, candidate) > maxWidth) {
            out.push_back(current);
            current = word;
        } else {
            current = candidate;
        }
        pos = space + 1;
    }
    out.push_back(current);
}

}  // namespace

// The ratios in pointsPer100px survive this call. They were measured on the current font files, so
// a change of files has to clear them too.
void Painter::Impl::CloseFonts() {
    for (auto& [key, font] : fonts)
        TTF_CloseFont(font);
    fonts.clear();
}

void Painter::Impl::ReleaseTexts() {
    for (auto& [key, text] : texts)
        SDL_DestroyTexture(text.texture);
    texts.clear();
}

// Turns a line height in pixels into a point size. A face is opened once at 100 points to measure
// its line: if that is 116 pixels, the stored ratio is 10000 / 116 = 86.2, and a 32-pixel line
// then needs 27.6, rounded to 28 points.
TTF_Font* Painter::Impl::Font(bool bold, float pixelSize, int outline) {
    Impl& impl = *this;
    const std::filesystem::path& file = bold ? impl.fontFiles.bold : impl.fontFiles.regular;
    auto open = [&](int points) {
        TTF_Font* f = TTF_OpenFont(file.string().c_str(), points);
        if (!f)
            throw AssetError(
                (std::filesystem::exists(file) ? "unreadable font: " : "missing font: ") +
                file.string());
        return f;
    };
    auto ratio = impl.pointsPer100px.find(bold);
    if (ratio == impl.pointsPer100px.end()) {
        TTF_Font* probe = open(100);
        const float line = static_cast<float>(std::max(1, TTF_FontHeight(probe)));
        TTF_CloseFont(probe);
        ratio = impl.pointsPer100px.emplace(bold, 100.0f * 100.0f / line).first;
    }
    const int points =
        std::max(1, static_cast<int>(std::lround(pixelSize * ratio->second / 100.0f)));
    // Keyed by rounded points, so nearby pixel sizes share one face. The outline is part of the
    // key because it is set on the face itself: plain and outlined text need separate ones.
    auto key = std::make_tuple(bold, points, outline);
    auto it = impl.fonts.find(key);
    if (it != impl.fonts.end())
        return it->second;
    TTF_Font* font = open(points);
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    TTF_SetFontOutline(font, outline);
    impl.fonts.emplace(key, font);
    return font;
}

Painter::Impl::RenderedText* Painter::Impl::Text(SDL_Renderer* renderer, TTF_Font* font,
                                                 const std::string& text) {
    Impl& impl = *this;
    if (text.empty())
        return nullptr;
    // The address is all digits, so the first colon ends it and no two pairs of face and text
    // share a key, even when the text contains colons.
    std::string key;
    key.reserve(text.size() + 20);
    key += std::to_string(reinterpret_cast<uintptr_t>(font));
    key += ':';
    key += text;
    auto it = impl.texts.find(key);
    if (it == impl.texts.end()) {
        SDL_Surface* surface =
            TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
        // Failures are not cached: the string is tried again the next time it is drawn.
        if (!surface)
            return nullptr;
        RenderedText made;
        made.texture = SDL_CreateTextureFromSurface(renderer, surface);
        made.w = surface->w;
        made.h = surface->h;
        SDL_FreeSurface(surface);
        if (!made.texture)
            return nullptr;
        SDL_SetTextureBlendMode(made.texture, SDL_BLENDMODE_BLEND);
        it = impl.texts.emplace(std::move(key), made).first;
    }
    it->second.lastUsed = impl.frame;
    // The pointer stays good while more strings are added, as unordered_map does not move its
    // elements; erasing the entry ends it. DrawText relies on this when it fetches the outline
    // while holding the fill.
    return &it->second;
}

// Works in renderer pixels, as DrawText does, so both break lines at the same places, then
// converts back to logical pixels. Nothing is rasterised, and the outline adds nothing to the
// size.
Vec2 Painter::MeasureText(const std::string& utf8, const TextStyle& style, float maxWidth) {
    const float pixelSize = style.size * impl_->scaleY;
    TTF_Font* font = impl_->Font(style.bold, pixelSize, 0);
    std::vector<std::string> lines;
    for (const std::string& line : SplitLines(utf8))
        Wrap(font, line, static_cast<int>(maxWidth * impl_->scaleX), lines);
    int widest = 0;
    for (const std::string& line : lines)
        widest = std::max(widest, WidthOf(font, line));
    const float lineHeight = static_cast<float>(TTF_FontLineSkip(font)) / impl_->scaleY;
    return {static_cast<float>(widest) / impl_->scaleX,
            lineHeight * static_cast<float>(lines.size())};
}

Vec2 Painter::DrawText(const std::string& utf8, Rect box, const TextStyle& style) {
    if (recording_) {
        // The caller needs the size at once, so the text is measured now although it is drawn
        // later. This also opens the face, so a missing font throws here.
        recording_->calls.push_back(draw::Text{utf8, box, style});
        return MeasureText(utf8, style, box.w);
    }
    const float pixelSize = style.size * impl_->scaleY;
    TTF_Font* font = impl_->Font(style.bold, pixelSize, 0);
    const bool outlined = style.outline.a > 0;
    const int outline = outlined ? OutlinePixels(pixelSize) : 0;
    TTF_Font* outlineFont = outlined ? impl_->Font(style.bold, pixelSize, outline) : nullptr;

    std::vector<std::string> lines;
    for (const std::string& line : SplitLines(utf8))
        Wrap(font, line, static_cast<int>(box.w * impl_->scaleX), lines);
    const int lineSkip = TTF_FontLineSkip(font);
    const float blockHeight = static_cast<float>(lineSkip * static_cast<int>(lines.size()));

    // Renderer pixels, top-left origin.
    const float boxLeft = box.x * impl_->scaleX;
    const float boxWidth = box.w * impl_->scaleX;
    // Flips the y axis: on a 600-pixel-high screen, a box at y 100 with height 50 has its middle
    // at 125 from the bottom, hence 475 from the top, before scaling.
    const float boxMiddle = (screenH_ - (box.y + box.h * 0.5f)) * impl_->scaleY;
    // Whole pixels, here and for left below, let the raster be copied one to one instead of being
    // resampled.
    float top = std::round(boxMiddle - blockHeight * 0.5f);
    int widest = 0;
    const SDL_Color fill = ToSdl(style.color), edge = ToSdl(style.outline);
    for (const std::string& line : lines) {
        Impl::RenderedText* glyphs = impl_->Text(renderer_, font, line);
        // Null for an empty line or a failed raster; top still advances below, so the following
        // lines keep their places.
        if (glyphs) {
            widest = std::max(widest, glyphs->w);
            float left = boxLeft;
            if (style.align == TextAlign::Center)
                left = boxLeft + (boxWidth - static_cast<float>(glyphs->w)) * 0.5f;
            else if (style.align == TextAlign::Right)
                left = boxLeft + boxWidth - static_cast<float>(glyphs->w);
            left = std::round(left);
            if (outlineFont) {
                if (Impl::RenderedText* ring = impl_->Text(renderer_, outlineFont, line)) {
                    // The raster is shared by all draws of this string in this face, whatever
                    // their colour, so colour and alpha are set before each copy.
                    SDL_SetTextureColorMod(ring->texture, edge.r, edge.g, edge.b);
                    SDL_SetTextureAlphaMod(ring->texture, edge.a);
                    // The outlined raster extends beyond the plain one by the outline on each
                    // side, so it starts that much further left and up. It goes first, leaving the
                    // fill on top.
                    SDL_FRect at{left - static_cast<float>(outline),
                                 top - static_cast<float>(outline), static_cast<float>(ring->w),
                                 static_cast<float>(ring->h)};
                    SDL_RenderCopyF(renderer_, ring->texture, nullptr, &at);
                }
            }
            SDL_SetTextureColorMod(glyphs->texture, fill.r, fill.g, fill.b);
            SDL_SetTextureAlphaMod(glyphs->texture, fill.a);
            SDL_FRect at{left, top, static_cast<float>(glyphs->w), static_cast<float>(glyphs->h)};
            SDL_RenderCopyF(renderer_, glyphs->texture, nullptr, &at);
        }
        top += static_cast<float>(lineSkip);
    }
    return {static_cast<float>(widest) / impl_->scaleX, blockHeight / impl_->scaleY};
}

void Painter::EndFrame() {
    ++impl_->frame;
    const bool crowded = impl_->texts.size() > kMaxTexts;
    for (auto it = impl_->texts.begin(); it != impl_->texts.end();) {
        const long long idle = impl_->frame - it->second.lastUsed;
        // A string drawn in the frame just ended has idle 1, because the counter has already
        // advanced. When crowded, everything else goes: of 1100 strings with 900 just drawn, 200
        // are released.
        if (idle > kKeepUnusedFrames || (crowded && idle > 1)) {
            SDL_DestroyTexture(it->second.texture);
            it = impl_->texts.erase(it);
        } else {
            ++it;
        }
    }
    impl_->ReleaseIdleScaled(kKeepUnusedFrames);
}

}  // namespace eng

#include "engine/render/FrameCache.h"

#include <SDL.h>

#include <algorithm>

#include "engine/render/Painter.h"

namespace eng {

namespace {

// Only a list that starts from a cleared target draws the same whatever the target held before.
bool StartsCleared(const DrawList& list) {
    return !list.calls.empty() && std::holds_alternative<draw::Clear>(list.calls.front());
}

// Worth a picture: the calls paint more than plain fills.
bool PaintsPictures(const DrawList& list, size_t count) {
    return std::any_of(list.calls.begin(), list.calls.begin() + static_cast<long>(count),
                       [](const DrawCommand& c) {
                           return std::holds_alternative<draw::Picture>(c) ||
                                  std::holds_alternative<draw::Strip>(c) ||
                                  std::holds_alternative<draw::Text>(c);
                       });
}

void RestoreClip(Painter& painter, const DrawList& list, size_t count) {
    if (auto clip = ClipAfter(list, count))
        painter.ClipTo(*clip);
    else
        painter.Unclip();
}

}  // namespace

FrameCache::~FrameCache() {
    Forget();
}

void FrameCache::Forget() {
    if (picture_)
        SDL_DestroyTexture(picture_);
    picture_ = nullptr;
    kept_.calls.clear();
}

void FrameCache::Draw(Painter& painter, DrawList frame, int width, int height) {
    SDL_Renderer* renderer = painter.renderer();
    if (width != width_ || height != height_) {
        // Frames settle again at the new size first.
        Forget();
        previous_.calls.clear();
        width_ = width;
        height_ = height;
    }
    if (!StartsCleared(frame))
        Forget();
    size_t kept = kept_.calls.size();
    if (kept > 0 && CommonStart(kept_, frame) < kept) {
        kept_.calls.clear();
        kept = 0;
    }

    // Calls this frame shares with the last have settled: they join the picture.
    const size_t settled = StartsCleared(frame) ? CommonStart(previous_, frame) : 0;
    if (settled > kept && PaintsPictures(frame, settled)) {
        if (!picture_) {
            picture_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                         SDL_TEXTUREACCESS_TARGET, width, height);
            if (picture_) {
                // Copied over the frame pixel for pixel, alpha included.
                SDL_SetTextureBlendMode(picture_, SDL_BLENDMODE_NONE);
                SDL_SetTextureScaleMode(picture_, SDL_ScaleModeNearest);
            }
        }
        SDL_Texture* target = SDL_GetRenderTarget(renderer);
        if (picture_ && SDL_SetRenderTarget(renderer, picture_) == 0) {
            RestoreClip(painter, kept_, kept);
            Replay(painter, frame, kept, settled);
            painter.Unclip();
            kept_.calls.assign(frame.calls.begin(),
                               frame.calls.begin() + static_cast<long>(settled));
            kept = settled;
        }
        SDL_SetRenderTarget(renderer, target);
    }

    if (kept > 0) {
        painter.Unclip();
        SDL_RenderCopy(renderer, picture_, nullptr, nullptr);
        RestoreClip(painter, kept_, kept);
    }
    Replay(painter, frame, kept, frame.calls.size());
    reused_ = kept;
    previous_ = std::move(frame);
}

}  // namespace eng

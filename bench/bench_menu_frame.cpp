// A frame of the menu as the window draws it with SDL's software renderer (a virtual display, or a
// machine without a graphics driver): the game's frame, its drawing calls recorded and drawn
// through the frame cache, which draws anew only where they differ from the last frame's, beside
// the same frames drawn call by call in full.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include "engine/app/Harness.h"
#include "engine/render/Assets.h"
#include "engine/render/DrawList.h"
#include "engine/render/FrameCache.h"
#include "engine/render/Painter.h"
#include "engine/render/RenderSystem.h"
#include "game/core/SceneIndices.h"
#include "game/scenes/Scenes.h"
#include "support/TempDir.h"

namespace {

constexpr int kW = 1280, kH = 720;

void MenuFrame(benchmark::State& state, bool cached) {
    testing_support::TempDir data;
    eng::Options options = eng::Harness::OptionsFor(data.path());
    options.screen = std::pair{kW, kH};
    eng::Harness h(game::Definition(), options, game::kGameSceneIndex);
    h.Frames(120);  // the menu has come up and settled
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    SDL_Texture* frame =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kW, kH);
    SDL_SetRenderTarget(renderer, frame);
    {
        eng::Painter painter(renderer, kW, kH);
        painter.SetFonts(eng::Assets::Of(h.services()).fonts);
        eng::FrameCache cache;
        for (auto _ : state) {
            h.Frames(1);
            eng::DrawList calls;
            painter.Record(&calls);
            eng::RenderSystem::Draw(painter, h.scene());
            painter.Record(nullptr);
            if (cached)
                cache.Draw(painter, std::move(calls), kW, kH);
            else
                eng::Replay(painter, calls, 0, calls.calls.size());
            painter.EndFrame();
            SDL_RenderFlush(renderer);
        }
        state.counters["calls_kept"] = static_cast<double>(cache.kept());
        state.counters["share_redrawn"] = cache.redrawn();
    }
    SDL_DestroyTexture(frame);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

BENCHMARK_CAPTURE(MenuFrame, drawn_in_full, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(MenuFrame, through_the_frame_cache, true)->Unit(benchmark::kMillisecond);

}  // namespace

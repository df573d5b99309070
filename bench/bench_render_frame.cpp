// Drawing one 1280x720 frame of a busy scene with SDL's software renderer (headless shots, and the
// window on machines without an accelerated driver): 200 sprites, half of them turned, a textured
// rope, two trails and a line of text over it all.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include "engine/platform/Services.h"
#include "engine/render/CairoCanvas.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Painter.h"
#include "engine/render/RenderLayer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/Scene.h"

namespace {

// Text drawn as a render layer instead of by a scene object. The benchmark registers it with the
// scene's RenderSystem by reference, so it has to be taken out again before it goes out of scope.
class Caption final : public eng::RenderLayer {
  public:
    int LayerOrder() const override { return 0; }
    void Draw(eng::Painter& painter) override {
        eng::TextStyle style;
        style.size = 48;
        style.outline = eng::Color::Black();
        painter.DrawText(text, {0, 620, 1280, 80}, style);
    }
    std::string text;
};

// A radius of 30 around the centre of a 64-pixel canvas leaves a 2-pixel clear margin on every
// side for the smoothed edge.
eng::Sprite Disc() {
    eng::CairoCanvas art(64, 64);
    art.SetRadialGradient({32, 32}, 30, {{0, {1, 0.9f, 0.4f, 1}}, {1, {0.9f, 0.3f, 0.1f, 1}}});
    art.Circle({32, 32}, 30);
    art.Fill();
    return art.ToSprite("disc", 100);
}

void SoftwareFrame(benchmark::State& state) {
    eng::Services services;
    services.screen.Resize(1280, 720);
    eng::Scene scene(services, 0, "bench");
    auto& eye = scene.CreateObject("Main Camera");
    eye.transform().SetPosition({0, 0, -10});
    eye.AddComponent<eng::Camera>();
    const eng::Sprite disc = Disc();
    for (int i = 0; i < 200; ++i) {
        auto& o = scene.CreateObject("Sprite" + std::to_string(i));
        // A grid of 20 columns and 10 rows: the integer division i / 20 gives the row. Sprite 199
        // lands in column 19, row 9, at (8.6, 3.6).
        o.transform().SetPosition({-8.5f + static_cast<float>(i % 20) * 0.9f,
                                   -4.5f + static_cast<float>(i / 20) * 0.9f, 0});
        if (i % 2)
            o.transform().SetLocalEulerAngles({0, 0, 30});
        o.AddComponent<eng::SpriteRenderer>().sprite = disc;
    }
    auto material = std::make_shared<eng::Material>();
    material->mainTexture = disc;
    material->mainTextureScale = {8, 1};
    auto& rope = scene.CreateObject("Rope").AddComponent<eng::LineRenderer>();
    rope.material = material;
    rope.SetPositions({{-3, -2, 0}, {1, 4.5f, 0}});
    for (int t = 0; t < 2; ++t) {
        auto& o = scene.CreateObject("Trail" + std::to_string(t));
        o.AddComponent<eng::TrailRenderer>().time = 1;
    }
    Caption caption;
    scene.System<eng::RenderSystem>().AddLayer(caption);
    scene.Build();

    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    {
        // The painter is handed the renderer, so this inner scope ends it before
        // SDL_DestroyRenderer runs.
        eng::Painter painter(renderer, 1280, 720);
        int frame = 0;
        for (auto _ : state) {
            // The clock follows the frame counter, not real time: frame 90 is 1.5 s however long
            // the iterations took, so runs on slow and fast machines animate alike.
            services.time.time = frame / 60.0;
            for (int t = 0; t < 2; ++t)
                scene.Find("Trail" + std::to_string(t))
                    ->transform()
                    .SetPosition({std::sin(frame * 0.1f + t) * 6, std::cos(frame * 0.07f) * 3, 0});
            // The text changes once every six frames (0 to 5 read "0m", 6 to 11 read "1m"), so the
            // timing mixes new text with repeated text.
            caption.text = std::to_string(frame / 6) + "m";
            scene.RunStarts();
            scene.RunLateUpdates();
            eng::RenderSystem::Draw(painter, scene);
            painter.EndFrame();
            SDL_RenderPresent(renderer);
            ++frame;
        }
    }
    // The caption was declared after the scene and is destroyed first, so it must be unregistered
    // here.
    scene.System<eng::RenderSystem>().RemoveLayer(caption);
    // The software renderer draws into the surface, so the renderer goes first.
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}
BENCHMARK(SoftwareFrame)->Unit(benchmark::kMillisecond);

}  // namespace

/*
 * Builds small scenes with a camera, sprites, lines and trails, draws them through RenderSystem
 * and checks either the order of the visible renderers or single pixels. Each test adds its
 * objects, calls scene.Build() and then draws or asks for the order. Probes are given in world
 * units and turned into pixels by the same camera that the drawing uses. The background differs
 * from the black bars, so a probe can tell empty world from the area outside the view.
 */
#include <gtest/gtest.h>

#include "engine/platform/Services.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/PixelCanvas.h"
#include "engine/render/RenderLayer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/Scene.h"

namespace eng {
namespace {

using testing_support::Near;
using testing_support::PixelCanvas;
using testing_support::Rgba;
using testing_support::SpriteOf;
using testing_support::Stripes;

constexpr Rgba kRedPx{255, 0, 0, 255}, kGreenPx{0, 255, 0, 255}, kBlackPx{0, 0, 0, 255};
// Held twice, as the colour given to the camera and as the pixel expected back; the two must be
// changed together.
constexpr Color kBackground = Color::Rgb(0x204060);
constexpr Rgba kBackgroundPx{0x20, 0x40, 0x60, 255};

// A layer that fills one rectangle, given in canvas pixels and not in world units, so tests can
// see which layer ended on top.
class FillLayer : public RenderLayer {
  public:
    FillLayer(int order, Rect rect, Color colour) : order_(order), rect_(rect), colour_(colour) {}
    int LayerOrder() const override { return order_; }
    void Draw(Painter& painter) override { painter.FillRect(rect_, colour_); }

  private:
    int order_;
    Rect rect_;
    Color colour_;
};

// A 200x100 screen seen by a camera at the origin: 10 world units tall, 10 pixels per unit.
class RenderSystemTest : public ::testing::Test {
  protected:
    RenderSystemTest() {
        services.screen.Resize(200, 100);
        GameObject& eye = scene.CreateObject("Main Camera");
        eye.transform().SetPosition({0, 0, -10});
        camera = &eye.AddComponent<Camera>();
        camera->backgroundColor = kBackground;
    }
    // The renderer comes back by reference so that a test can disable it, or reach its object,
    // before the scene is built.
    SpriteRenderer& AddSprite(const std::string& name, Vec3 at, Sprite sprite, int order = 0) {
        GameObject& o = scene.CreateObject(name);
        o.transform().SetPosition(at);
        auto& r = o.AddComponent<SpriteRenderer>();
        r.sprite = std::move(sprite);
        r.sortingOrder = order;
        return r;
    }
    void Draw() { RenderSystem::Draw(canvas.painter(), scene); }
    // Works because the screen and the canvas are both 200 by 100, so a screen point is also a
    // canvas point. World (1, 1) becomes pixel (110, 60).
    Rgba AtWorld(Vec2 world) {
        const Vec3 s = camera->WorldToScreenPoint(Vec3(world));
        return canvas.At(s.x, s.y);
    }
    // Asks for the sorted, visible renderers without painting, so order can be checked even where
    // sprites do not overlap.
    std::vector<std::string> DrawOrder() {
        std::vector<std::string> names;
        for (WorldRenderer* r : scene.System<RenderSystem>().VisibleRenderers())
            names.push_back(r->gameObject().name);
        return names;
    }

    Services services;
    Scene scene{services, 0, "test"};
    Camera* camera = nullptr;
    PixelCanvas canvas{200, 100};
    Sprite red = SpriteOf(Stripes({0xffff0000}, 10, 10), 10);  // 1x1 world unit
};

// The camera looks along positive z from -10, so a larger z is farther and is drawn earlier.
// Sorting order outranks depth: the sprite with order -2 comes first although its z of -3 is the
// nearest. The two at order 0 and z 0 keep the order in which they were added.
TEST_F(RenderSystemTest, OrderIsSortingOrderThenFartherZThenJoining) {
    AddSprite("front-late", {0, 0, 0}, red);
    AddSprite("far", {0, 0, 5}, red);
    AddSprite("front-early-order-1", {0, 0, 0}, red, 1);
    AddSprite("back-layer", {0, 0, -3}, red, -2);
    AddSprite("front-late-2", {0, 0, 0}, red);
    AddSprite("near", {0, 0, -1}, red);
    scene.Build();
    EXPECT_EQ(DrawOrder(),
              (std::vector<std::string>{"back-layer", "far", "front-late", "front-late-2", "near",
                                        "front-early-order-1"}));
}

TEST_F(RenderSystemTest, OnlyVisibleActiveEnabledRenderersDraw) {
    AddSprite("shown", {1, 1, 0}, red);
    AddSprite("edge", {10.4f, 0, 0}, red);  // its left half is inside the view
    AddSprite("far right", {12, 0, 0}, red);
    AddSprite("below", {0, -6, 0}, red);
    AddSprite("disabled", {0, 0, 0}, red).SetEnabled(false);
    AddSprite("inactive", {0, 0, 0}, red).gameObject().SetActive(false);
    AddSprite("no sprite", {0, 0, 0}, Sprite{});
    scene.Build();
    EXPECT_EQ(DrawOrder(), (std::vector<std::string>{"shown", "edge"}));
}

TEST_F(RenderSystemTest, SpriteSitsOnItsPivotAndMirrorsWithNegativeScale) {
    Sprite cornered = SpriteOf(Stripes({0xffff0000}, 20, 20), 10);  // 2x2 units
    // With the pivot in the corner, the 2 by 2 sprite extends from the object's position to (2, 2)
    // instead of lying around it.
    cornered.pivot = {0, 0};
    SpriteRenderer& r = AddSprite("corner", {0, 0, 0}, cornered);
    scene.Build();
    Draw();
    EXPECT_TRUE(Near(AtWorld({1, 1}), kRedPx));
    EXPECT_TRUE(Near(AtWorld({-1, 1}), kBackgroundPx));
    // Mirrors about the pivot, so the sprite now covers x from -2 to 0. The second draw must also
    // repaint the background where it stood before.
    r.transform().SetLocalScale({-1, 1, 1});
    Draw();
    EXPECT_TRUE(Near(AtWorld({-1, 1}), kRedPx));
    EXPECT_TRUE(Near(AtWorld({1, 1}), kBackgroundPx));
}

TEST_F(RenderSystemTest, LetterboxIsBlackAroundTheBackgroundAndLayersDrawLastInOrder) {
    camera->SetAspect(1);  // a 100x100 view in the middle of the 200x100 screen
    AddSprite("sprite", {0, 0, 0}, red);
    // This layer and the next cover the same pixels and are added highest order first, so the
    // result shows sorting by order and not by arrival.
    FillLayer top(5, {90, 0, 20, 20}, {0, 0, 1, 1});
    FillLayer under(1, {90, 0, 20, 20}, {0, 1, 0, 1});
    // Lies exactly over the red sprite, whose one unit is 10 pixels around (100, 50).
    FillLayer overWorld(0, {95, 45, 10, 10}, {0, 1, 0, 1});
    auto& system = scene.System<RenderSystem>();
    system.AddLayer(top);
    system.AddLayer(under);
    system.AddLayer(overWorld);
    scene.Build();
    Draw();
    EXPECT_TRUE(Near(canvas.At(20, 50), kBlackPx));
    EXPECT_TRUE(Near(canvas.At(180, 50), kBlackPx));
    EXPECT_TRUE(Near(canvas.At(60, 80), kBackgroundPx));
    EXPECT_TRUE(Near(canvas.At(100, 10), {0, 0, 255, 255})) << "order 5 over order 1";
    EXPECT_TRUE(Near(canvas.At(100, 50), kGreenPx)) << "layers over the world";
    // The layers are locals and end before the fixture's scene, so they are taken off while they
    // still exist.
    system.RemoveLayer(top);
    system.RemoveLayer(under);
    system.RemoveLayer(overWorld);
}

TEST_F(RenderSystemTest, WorldDrawingStaysInsideTheView) {
    camera->SetAspect(1);
    GameObject& o = scene.CreateObject("wide");
    // Thirty units are 300 pixels, wider than the canvas, so without a clip the sprite would cover
    // both 50 pixel bars.
    o.transform().SetLocalScale({30, 1, 1});
    o.AddComponent<SpriteRenderer>().sprite = red;
    scene.Build();
    Draw();
    EXPECT_TRUE(Near(canvas.At(100, 50), kRedPx));
    EXPECT_TRUE(Near(canvas.At(30, 50), kBlackPx)) << "clipped at the bar";
}

TEST_F(RenderSystemTest, LineBandCoversThePixelsBetweenItsPoints) {
    GameObject& rope = scene.CreateObject("rope");
    auto& line = rope.AddComponent<LineRenderer>();
    line.SetPositions({{-6, -2, 0}, {6, 2, 0}});
    line.SetWidth(1);
    line.SetColor({0, 1, 0, 1});
    scene.Build();
    Draw();
    // The outer values stay a quarter of a unit inside the ends, close enough to notice a band
    // that stops short.
    for (float t : {0.02f, 0.25f, 0.5f, 0.75f, 0.98f}) {
        const Vec2 p{Lerp(-6, 6, t), Lerp(-2, 2, t)};
        EXPECT_TRUE(Near(AtWorld(p), kGreenPx)) << "t " << t << ": " << AtWorld(p);
    }
    // On this slope, 0.8 straight up is about 0.76 from the centre line, more than the half width
    // of 0.5.
    EXPECT_TRUE(Near(AtWorld({0, 0.8f}), kBackgroundPx)) << "beyond half the width";
    EXPECT_TRUE(Near(AtWorld({0, -0.8f}), kBackgroundPx));
    EXPECT_TRUE(Near(AtWorld({6.7f, 2.2f}), kBackgroundPx)) << "past the end";
    line.SetEnabled(false);
    Draw();
    EXPECT_TRUE(Near(AtWorld({0, 0}), kBackgroundPx));
}

TEST_F(RenderSystemTest, LineInLocalSpaceFollowsItsObject) {
    GameObject& rope = scene.CreateObject("rope");
    rope.transform().SetPosition({0, 3, 0});
    auto& line = rope.AddComponent<LineRenderer>();
    // The points are now relative to the object at y = 3. Taken as world points they would lie at
    // y = 0, where the last probe expects background.
    line.useWorldSpace = false;
    line.SetPositions({{-2, 0, 0}, {2, 0, 0}});
    line.SetColor({0, 1, 0, 1});
    line.SetWidth(0.6f);
    scene.Build();
    Draw();
    EXPECT_TRUE(Near(AtWorld({0, 3}), kGreenPx));
    EXPECT_TRUE(Near(AtWorld({0, 0}), kBackgroundPx));
}

TEST_F(RenderSystemTest, TrailRecordsMovementAndForgetsOldPoints) {
    GameObject& mover = scene.CreateObject("mover");
    auto& trail = mover.AddComponent<TrailRenderer>();
    trail.time = 0.5f;
    // Equal widths and colours at both ends keep the trail uniform, so any covered pixel is plain
    // green.
    trail.startWidth = trail.endWidth = 1;
    trail.startColor = trail.endColor = {0, 1, 0, 1};
    scene.Build();
    // Frames are recorded in the late per-frame call, drawn or not.
    auto frameAt = [&](double time, Vec3 position) {
        // Time and position are set before the late updates, which record them.
        services.time.time = time;
        mover.transform().SetPosition(position);
        scene.RunStarts();
        scene.RunLateUpdates();
    };
    // Eleven frames from 0 to 0.5 s move the object from x = -5 to 0, half a unit each. The first
    // point is then exactly 0.5 s old, the trail's full time, and is still counted.
    for (int frame = 0; frame <= 10; ++frame)
        frameAt(frame * 0.05, {-5.0f + frame * 0.5f, 0, 0});
    EXPECT_EQ(trail.positionCount(), 11);
    Draw();
    EXPECT_TRUE(Near(AtWorld({-2, 0}), kGreenPx)) << "behind the object";
    EXPECT_TRUE(Near(AtWorld({1, 0}), kBackgroundPx)) << "ahead of it";
    frameAt(0.8, {0, 0, 0});  // points from before 0.3 s expire
    // Frames 6 to 10, from 0.3 s on, make these five. The oldest of them is at x = -2, so the
    // trail has gone from x = -4.
    EXPECT_EQ(trail.positionCount(), 5);
    Draw();
    EXPECT_TRUE(Near(AtWorld({-4, 0}), kBackgroundPx));
    trail.emitting = false;
    // The object moves, but with emission off the trail just ages: frames 7 to 10 remain.
    frameAt(0.85, {3, 0, 0});
    EXPECT_EQ(trail.positionCount(), 4) << "no new point while not emitting";
    trail.Clear();
    Draw();
    // This spot was still on the trail before Clear(), so the background here is due to the
    // clearing and not to age.
    EXPECT_TRUE(Near(AtWorld({-1, 0}), kBackgroundPx));
}

}  // namespace
}  // namespace eng

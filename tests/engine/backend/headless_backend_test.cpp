/*
 * Renders small scenes through HeadlessBackend without a window and checks the resulting pixels.
 * The order is Init, then Present, then SaveShot, which writes the last presented frame as a PNG
 * that the test loads back. The frame takes its size from the services' screen at each Present.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/platform/Services.h"
#include "engine/render/Assets.h"
#include "engine/render/Camera.h"
#include "engine/render/PixelCanvas.h"
#include "engine/render/PngFile.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"

namespace eng {
namespace {

using testing_support::Near;
using testing_support::PixelAt;
using testing_support::SpriteOf;
using testing_support::Stripes;

class HeadlessBackendTest : public ::testing::Test {
  protected:
    // The screen is sized before any test calls Init or Present. The background has three
    // different channel values, so swapped colour channels would show up.
    HeadlessBackendTest() {
        services.screen.Resize(320, 180);
        GameObject& eye = scene.CreateObject("Main Camera");
        eye.transform().SetPosition({0, 0, -10});
        camera = &eye.AddComponent<Camera>();
        camera->backgroundColor = Color::Rgb(0x336699);
    }
    std::filesystem::path ShotFile(const std::string& name) const {
        return std::filesystem::path(QUILL_BINARY_DIR) / "test-output" / name;
    }

    Services services;
    Scene scene{services, 0, "test"};
    Camera* camera = nullptr;
    HeadlessBackend backend;
};

TEST_F(HeadlessBackendTest, ShotShowsARedSpriteOnTheBackground) {
    std::string error;
    ASSERT_TRUE(backend.Init(services, &error)) << error;
    EXPECT_FALSE(backend.realTime());
    // Init alone gives no frame, so there is nothing to save.
    EXPECT_FALSE(backend.SaveShot(ShotFile("none.png"), &error)) << "nothing presented yet";

    // 2x2 world units, centred two units right of the view's middle: 18 pixels per unit.
    GameObject& box = scene.CreateObject("box");
    box.transform().SetPosition({2, 0, 0});
    // 36 pixels at 18 per unit make the two-unit box. Its centre lands at x = 160 + 2 × 18 = 196
    // and, vertically, in the middle at 90.
    box.AddComponent<SpriteRenderer>().sprite = SpriteOf(Stripes({0xffff0000}, 36, 36), 18);
    scene.Build();
    backend.Present(scene);
    const auto file = ShotFile("red-sprite.png");
    ASSERT_TRUE(backend.SaveShot(file, &error)) << error;

    // The loaded surface belongs to the test, which frees it at the end. The pixel checks are
    // EXPECTs, so a failure still reaches that line.
    SDL_Surface* shot = LoadPng(file, &error);
    ASSERT_NE(shot, nullptr) << error;
    EXPECT_EQ(shot->w, 320);
    EXPECT_EQ(shot->h, 180);
    const testing_support::Rgba red{255, 0, 0, 255}, background{0x33, 0x66, 0x99, 255};
    // The sprite spans x 178..214 and y 72..108 on the screen.
    for (Vec2 p : {Vec2{196, 90}, Vec2{180, 74}, Vec2{212, 106}})
        EXPECT_TRUE(Near(PixelAt(shot, p.x, p.y), red)) << p.x << "," << p.y;
    for (Vec2 p : {Vec2{160, 90}, Vec2{174, 90}, Vec2{196, 112}, Vec2{5, 5}, Vec2{315, 175}})
        EXPECT_TRUE(Near(PixelAt(shot, p.x, p.y), background)) << p.x << "," << p.y;
    SDL_FreeSurface(shot);
}

TEST_F(HeadlessBackendTest, FollowsAResizedScreen) {
    std::string error;
    ASSERT_TRUE(backend.Init(services, &error)) << error;
    scene.Build();
    // Presenting at the old size first means the backend already has a frame that it must replace.
    backend.Present(scene);
    services.screen.Resize(100, 200);
    backend.Present(scene);
    ASSERT_NE(backend.frame(), nullptr);
    EXPECT_EQ(backend.frame()->w, 100);
    EXPECT_EQ(backend.frame()->h, 200);
}

TEST_F(HeadlessBackendTest, MissingFontFailsInitWithItsName) {
    // Set before Init, which checks for the font and names the missing path in its error.
    Assets::Of(services).fonts.regular = "/no/such/font.ttf";
    std::string error;
    EXPECT_FALSE(backend.Init(services, &error));
    EXPECT_EQ(error, "missing font: /no/such/font.ttf");
}

}  // namespace
}  // namespace eng

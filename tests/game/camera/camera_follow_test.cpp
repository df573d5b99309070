/*
 * Drives a whole game world through WorldHarness to check when the camera begins to follow the
 * player, how far it may fall behind, and how it converts between screen, viewport and world
 * positions. The follow tests place the player, run frames, then read the camera's transform and
 * the follow component's fields. Following must first be switched on by a player past the middle,
 * which can take kCheckFrames; after that a single frame moves the camera.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/world/WorldFixture.h"

namespace {

using world_testing::WorldHarness;

// Long enough for the follow check, which looks every 0.1 s.
constexpr int kCheckFrames = 8;

// The next float up is the smallest possible move to the right, so it tells a strict comparison
// from one that also accepts equality.
float Above(float x) {
    return std::nextafter(x, std::numeric_limits<float>::infinity());
}

TEST(CameraFollow, StartsOnlyStrictlyPastTheMiddleOfTheScreen) {
    struct Case {
        int width, height;
        float pixel;  // where the player stands, as a screen pixel column
        bool startsExactlyThere;
    };
    // W div 2: on a 1081-pixel screen the middle is pixel 540, so 540.25 is already past it.
    const Case cases[] = {
        {1920, 1080, 960, false}, {1081, 608, 540, false}, {1081, 608, 540.25f, true}};
    for (const Case& c : cases) {
        WorldHarness w(game_testing::Setup().Screen(c.width, c.height));
        const float x = w.follow().ReturnScreenToWorldPos(c.pixel, 0).x;
        w.SetPlayerX(x);
        // Several checks fit into this time, so a camera that has not started is not merely
        // waiting for its first check.
        w.Frames(3 * kCheckFrames);
        EXPECT_EQ(w.follow().canFollow, c.startsExactlyThere) << c.width << " @ " << c.pixel;
        // Column 540.25 of 1081 is past pixel 540 but still left of the true centre at 540.5, so x
        // is slightly negative: following starts, yet the camera is held at 0.
        EXPECT_EQ(w.cameraTransform().position().x,
                  c.startsExactlyThere ? std::max(x, 0.0f) : 0.0f);
        if (c.startsExactlyThere)
            continue;
        w.SetPlayerX(Above(x));
        w.Frames(kCheckFrames);
        EXPECT_TRUE(w.follow().canFollow) << c.width << " @ " << c.pixel;
    }
}

TEST(CameraFollow, StaysAtItsScenePositionUntilFollowingBegins) {
    WorldHarness w;
    for (float x : {-8.0f, -0.5f, 0.0f, -3.0f}) {
        w.SetPlayerX(x);
        w.Frames(kCheckFrames);
        EXPECT_FALSE(w.follow().canFollow);
        EXPECT_EQ(w.cameraTransform().position(), (eng::Vec3{0, 0, -10}));
    }
}

TEST(CameraFollow, NeverLagsMoreThanTenBehindTheFarthestPointPastTen) {
    WorldHarness w;
    w.SetPlayerX(1);
    w.Frames(kCheckFrames);
    ASSERT_TRUE(w.follow().canFollow);
    struct Step {
        float player, camera, maxCamX, tempX;
    };
    // The steps share one world and build on each other, so their order matters. Past x 10,
    // maxCamX keeps the farthest point, tempX is that less 10, and the camera takes the larger of
    // the player's x and tempX: after 30 the limit is 20, so 15 gives 20 and 22 gives 22.
    const Step steps[] = {
        {8, 8, 0, 0},     {-3, 0, 0, 0},  // before x 10 the camera never centres left of 0
        {10, 10, 0, 0},                   // exactly 10 is not yet past it
        {30, 30, 30, 20}, {15, 20, 30, 20}, {22, 22, 30, 20}, {31, 31, 31, 21}, {-50, 21, 31, 21},
    };
    for (const Step& s : steps) {
        w.SetPlayerX(s.player);
        w.Frames(1);
        EXPECT_EQ(w.cameraTransform().position().x, s.camera) << "player at " << s.player;
        EXPECT_EQ(w.follow().maxCamX, s.maxCamX) << "player at " << s.player;
        EXPECT_EQ(w.follow().tempX, s.tempX) << "player at " << s.player;
    }
}

TEST(CameraFollow, FreezesWhileTheRunIsOverAndResumesAtOnce) {
    WorldHarness w;
    w.SetPlayerX(5);
    w.Frames(kCheckFrames);
    ASSERT_EQ(w.cameraTransform().position().x, 5.0f);
    w.player().isOver = true;
    w.SetPlayerX(40);
    w.Frames(30);
    EXPECT_EQ(w.cameraTransform().position().x, 5.0f);
    EXPECT_EQ(w.follow().maxCamX, 40.0f);  // the farthest point is still tracked
    w.player().isOver = false;
    w.Frames(1);
    EXPECT_EQ(w.cameraTransform().position().x, 40.0f);
}

TEST(CameraFollow, KeepsItsHeightHoweverThePlayerSwings) {
    WorldHarness w;
    w.SetPlayerX(2);
    w.Frames(kCheckFrames);
    for (float y : {4.5f, -9.0f, 0.7f}) {
        w.playerTransform().SetPosition({3, y, 0});
        w.Frames(1);
        EXPECT_EQ(w.cameraTransform().position(), (eng::Vec3{3, 0, -10}));
    }
}

TEST(CameraFollow, ConvertsThroughItsCameraOnTheNearPlane) {
    WorldHarness w;
    w.cameraTransform().SetPosition({12, 0, -10});
    const float halfW = 5.0f * 16.0f / 9.0f;
    const eng::Vec3 topRight = w.follow().ReturnViewportToWorldPoint({1, 1, 123});
    EXPECT_NEAR(topRight.x, 12 + halfW, 1e-4);
    EXPECT_NEAR(topRight.y, 5, 1e-5);
    EXPECT_NEAR(topRight.z, -9.7f, 1e-5);  // z is the near plane, whatever was asked
    const eng::Vec3 bottomLeft = w.follow().ReturnScreenToWorldPos(0, 0);
    EXPECT_NEAR(bottomLeft.x, 12 - halfW, 1e-4);
    EXPECT_NEAR(bottomLeft.y, -5, 1e-5);
    // Here z is the distance in front of the camera, from -10 to 0, unlike the world z of the
    // conversions above.
    const eng::Vec3 v = w.follow().ReturnWorldToViewPortPoint({12 - halfW, 0, 0});
    EXPECT_NEAR(v.x, 0, 1e-6);
    EXPECT_NEAR(v.y, 0.5f, 1e-6);
    EXPECT_NEAR(v.z, 10, 1e-6);
    const eng::Vec3 s = w.follow().ReturnScreenToViewPortPos({480, 270, 0});
    EXPECT_NEAR(s.x, 0.25f, 1e-6);
    EXPECT_NEAR(s.y, 0.25f, 1e-6);
    EXPECT_EQ(w.follow().ReturnMainCamPos(), (eng::Vec3{12, 0, -10}));
}

}  // namespace

/*
 * Checks how a camera maps points between world, viewport and screen, how it fits its view into
 * the screen's safe area, and which camera a scene counts as its main one. The fixture holds the
 * services and a scene; a test sizes the screen through the services, adds a camera and compares
 * its answers with values worked out by hand. The screen is shared state, so a resize shows in the
 * camera's next answer. Viewport points run from (0,0) at the view's low corner to (1,1) at the
 * opposite one, and z carries the distance in front of the camera.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/platform/Services.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Scene.h"

namespace eng {
namespace {

// Compares each axis on its own, so a failure tells which coordinate is off.
void ExpectNear(Vec3 got, Vec3 want, float tolerance = 1e-3f) {
    EXPECT_NEAR(got.x, want.x, tolerance);
    EXPECT_NEAR(got.y, want.y, tolerance);
    EXPECT_NEAR(got.z, want.z, tolerance);
}

class CameraTest : public ::testing::Test {
  protected:
    // The reference points into the scene, so it must not be used once the camera's object has
    // been destroyed and flushed.
    Camera& MakeCamera(Vec3 at, const std::string& name = "Main Camera") {
        GameObject& o = scene.CreateObject(name);
        o.transform().SetPosition(at);
        return o.AddComponent<Camera>();
    }
    // Declared before the scene, which is built from it: members are initialised in this order and
    // destroyed in reverse.
    Services services;
    Scene scene{services, 0, "test"};
};

TEST_F(CameraTest, KnownPointsOnAFullHdScreen) {
    services.screen.Resize(1920, 1080);
    Camera& cam = MakeCamera({0, 0, -10});
    // The view reaches 5 units up and down from the camera; at 16:9 that makes 5 * 16 / 9, about
    // 8.89, to each side.
    const float halfWidth = 5.0f * 16.0f / 9.0f;
    ExpectNear(cam.WorldToViewportPoint({0, 0, 0}), {0.5f, 0.5f, 10});
    ExpectNear(cam.WorldToViewportPoint({halfWidth, 5, 0}), {1, 1, 10});
    // A point at the camera's own depth, z -10, has distance 0.
    ExpectNear(cam.WorldToViewportPoint({-halfWidth, -5, -10}), {0, 0, 0});
    // z is the distance in front of the camera: the near plane lies 0.3 beyond it.
    ExpectNear(cam.ViewportToWorldPoint({0, 0.12f, cam.nearClipPlane}),
               {-halfWidth, -5 + 1.2f, -9.7f});
    ExpectNear(cam.WorldToScreenPoint({0, 0, 0}), {960, 540, 10});
    // The screen's far corner is viewport (1,1), and 0.3 in front of z -10 gives z -9.7.
    ExpectNear(cam.ScreenToWorldPoint({1920, 1080, 0.3f}), {halfWidth, 5, -9.7f});
    // The screen middle of a 1081-pixel screen, as the follow camera measures it.
    EXPECT_NEAR(cam.ScreenToWorldPoint({540, 0, 0.3f}).x, (540.0f / 1920 - 0.5f) * 2 * halfWidth,
                1e-3f);
}

struct RoundTripCase {
    int screenW, screenH;
    float aspect;  // 0: the screen's
    Vec3 cameraAt;
};

// Joins the fixture's screen and scene with a case parameter, so the body runs once per case on a
// fresh scene.
class CameraRoundTrip : public CameraTest, public ::testing::WithParamInterface<RoundTripCase> {};

TEST_P(CameraRoundTrip, WorldViewportAndScreenConvertBack) {
    const RoundTripCase c = GetParam();
    services.screen.Resize(c.screenW, c.screenH);
    Camera& cam = MakeCamera(c.cameraAt);
    if (c.aspect > 0)
        cam.SetAspect(c.aspect);
    // The last point is placed relative to the camera, so even the camera at x 1000 converts one
    // point near its view's centre; the others may lie far outside the view and must still convert
    // back.
    for (Vec3 world :
         {Vec3{0, 0, 0}, Vec3{3.5f, -2.25f, 1}, Vec3{-40, 17, 5}, c.cameraAt + Vec3{1, 1, 10}}) {
        SCOPED_TRACE(testing::Message() << world.x << "," << world.y << "," << world.z);
        // z has to survive as well: it becomes a distance on the way out and a world depth on the
        // way back.
        ExpectNear(cam.ViewportToWorldPoint(cam.WorldToViewportPoint(world)), world);
        ExpectNear(cam.ScreenToWorldPoint(cam.WorldToScreenPoint(world)), world);
    }
    // The view's corners are viewport (0,0) and (1,1), and the pixel rect's corners on screen.
    const Rect view = cam.ViewWorldRect();
    const Rect pixels = cam.pixelRect();
    ExpectNear(cam.WorldToViewportPoint({view.x, view.y, c.cameraAt.z}), {0, 0, 0});
    // Measured in pixels, where values run into the thousands, hence the looser tolerance.
    ExpectNear(cam.WorldToScreenPoint({view.x + view.w, view.y + view.h, c.cameraAt.z}),
               {pixels.x + pixels.w, pixels.y + pixels.h, 0}, 1e-2f);
    EXPECT_NEAR(view.w / view.h, cam.aspect(), 1e-4f);
    // The height stays at twice the orthographic size whatever the screen; the aspect changes the
    // width alone. A 1080x2340 screen sees about 4.6 by 10 units.
    EXPECT_NEAR(view.h, 10.0f, 1e-5f);
}

// Covers landscape and portrait screens, and aspects that leave bars: 16:9 on 800x800 gives a rect
// 800 wide and 450 high, starting at y 175.
INSTANTIATE_TEST_SUITE_P(AspectsAndPositions, CameraRoundTrip,
                         ::testing::Values(RoundTripCase{1920, 1080, 0, {0, 0, -10}},
                                           RoundTripCase{1280, 720, 13.0f / 6.0f, {25.5f, 1, -10}},
                                           RoundTripCase{1080, 2340, 0, {-7, 3, -10}},
                                           RoundTripCase{800, 800, 16.0f / 9.0f, {1000, -50, -1}},
                                           RoundTripCase{
                                               2436, 1125, 275.0f / 127.0f, {0.25f, 0.5f, 0}}));

struct LetterboxCase {
    const char* name;
    int screenW, screenH;
    std::optional<Rect> safeArea;  // unset: the whole screen
    float aspect;                  // 0: the screen's own
    Rect expected;
};

// The view is the largest rect of the camera's aspect inside the safe area, centred there: on a
// phone with a cut-out no world lies under it, and the bars fill what the safe area leaves.
TEST_F(CameraTest, PixelRectIsTheCentredFitOfTheCamerasAspectInTheSafeArea) {
    // Expected rects come from fitting one side and halving the rest. Aspect 3 in an area of
    // 2400x980 gives a height of 2400 / 3 = 800; the 180 left over puts 90 below it, on top of the
    // area's own 100.
    const LetterboxCase cases[] = {
        {"screen's own aspect", 1280, 720, std::nullopt, 0, {0, 0, 1280, 720}},
        {"wide screen: bars left and right",
         2000,
         1000,
         std::nullopt,
         16.0f / 9.0f,
         {(2000 - 1000 * 16.0f / 9.0f) / 2, 0, 1000 * 16.0f / 9.0f, 1000}},
        {"tall screen: bars above and below",
         1000,
         2000,
         std::nullopt,
         16.0f / 9.0f,
         {0, (2000 - 562.5f) / 2, 1000, 562.5f}},
        {"a notch on the left, the area's own aspect",
         2400,
         1080,
         Rect{200, 0, 2200, 1080},
         2200.0f / 1080,
         {200, 0, 2200, 1080}},
        {"a notch on the left, a narrower view",
         2400,
         1080,
         Rect{200, 0, 2200, 1080},
         16.0f / 9.0f,
         {200 + (2200 - 1920) / 2.0f, 0, 1920, 1080}},
        {"a bar at the bottom, a wider view",
         2400,
         1080,
         Rect{0, 100, 2400, 980},
         3,
         {0, 100 + 90, 2400, 800}},
        {"an area reaching past the screen is cut to it",
         2400,
         1080,
         Rect{-100, 0, 2600, 1080},
         0,
         {0, 0, 2400, 1080}},
    };
    // One camera and one screen serve all cases, so each turn of the loop has to set or reset
    // whatever the case before it changed.
    Camera& cam = MakeCamera({0, 0, -10});
    for (const LetterboxCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Where a case names no area the flag is off and no area is assigned here; the expected
        // rect then fits the whole screen.
        services.screen.safeAreaOverridden = c.safeArea.has_value();
        services.screen.Resize(c.screenW, c.screenH);
        if (c.safeArea)
            services.screen.safeArea = *c.safeArea;
        // A set aspect would otherwise carry over: the last case would still be using the 3 of the
        // case before it.
        if (c.aspect > 0)
            cam.SetAspect(c.aspect);
        else
            cam.ResetAspect();
        const Rect r = cam.pixelRect();
        EXPECT_NEAR(r.x, c.expected.x, 1e-2f);
        EXPECT_NEAR(r.y, c.expected.y, 1e-2f);
        EXPECT_NEAR(r.w, c.expected.w, 1e-2f);
        EXPECT_NEAR(r.h, c.expected.h, 1e-2f);
        // The rect's corners are the viewport's; the screen's corner, in a bar, lies outside.
        ExpectNear(cam.ScreenToViewportPoint({r.x, r.y, 0}), {0, 0, 0});
        ExpectNear(cam.ScreenToViewportPoint({r.x + r.w, r.y + r.h, 0}), {1, 1, 0});
        // With a notch of 200 pixels and a rect 2200 wide, screen x 0 maps to -200 / 2200, about
        // -0.09.
        const Vec3 corner = cam.ScreenToViewportPoint({0, 0, 0});
        // Compares two yes-or-no answers: the corner is left of the viewport exactly when the rect
        // starts right of the screen's edge. Without a bar both are false.
        EXPECT_EQ(corner.x<0, r.x> 0);
        EXPECT_EQ(corner.y<0, r.y> 0);
    }
}

TEST_F(CameraTest, AspectFollowsTheScreenUntilSet) {
    services.screen.Resize(1000, 500);
    Camera& cam = MakeCamera({0, 0, -10});
    EXPECT_FLOAT_EQ(cam.aspect(), 2.0f);
    services.screen.Resize(500, 500);
    EXPECT_FLOAT_EQ(cam.aspect(), 1.0f);
    cam.SetAspect(16.0f / 9.0f);
    services.screen.Resize(1000, 500);
    EXPECT_FLOAT_EQ(cam.aspect(), 16.0f / 9.0f);
    // The reset takes effect without another resize: the screen is already 1000x500, so the answer
    // is 2 at once.
    cam.ResetAspect();
    EXPECT_FLOAT_EQ(cam.aspect(), 2.0f);
}

TEST_F(CameraTest, MainIsTheFirstActiveEnabledCamera) {
    EXPECT_EQ(Camera::Main(scene), nullptr);
    Camera& first = MakeCamera({0, 0, -10}, "First");
    Camera& second = MakeCamera({5, 0, -10}, "Second");
    scene.Build();
    EXPECT_EQ(Camera::Main(scene), &first);
    // Both ways of switching a camera off are tried, first the component and then its whole
    // object; the search has to pass over either.
    first.SetEnabled(false);
    EXPECT_EQ(Camera::Main(scene), &second);
    first.SetEnabled(true);
    first.gameObject().SetActive(false);
    EXPECT_EQ(Camera::Main(scene), &second);
    // The first camera's object is still inactive here, so once the second is gone no candidate is
    // left.
    scene.Destroy(second.gameObject());
    scene.FlushDestroys();
    EXPECT_EQ(Camera::Main(scene), nullptr);
}

TEST_F(CameraTest, InspectionShowsSizeAspectAndPosition) {
    services.screen.Resize(1600, 900);
    Camera& cam = MakeCamera({2, 3, -10});
    const Json f = cam.schema().Show(cam);
    EXPECT_EQ(f["orthographicSize"], 5.0);
    // The float aspect is widened to double in the JSON, so it matches 16 / 9 only nearly; 5 and
    // the whole-number position are exact in both types.
    EXPECT_NEAR(f["aspect"].get<double>(), 16.0 / 9.0, 1e-6);
    EXPECT_EQ(f["position"], Json::array({2.0, 3.0, -10.0}));
    EXPECT_NEAR(f["nearClipPlane"].get<double>(), 0.3, 1e-6);
}

}  // namespace
}  // namespace eng

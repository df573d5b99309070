/*
 * Checks when objects left behind by the camera are freed, which here means deactivated. Each case
 * puts one object with one culling component at a chosen viewport point, all in the same scene,
 * and after two frames compares its active flag with the expected one. Since the bounds are
 * inclusive to the last float, a helper searches for the world x that converts back to exactly the
 * bound.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <string>

#include "game/world/GemRendering.h"
#include "game/world/QuiverController.h"
#include "game/world/TileRendering.h"
#include "game/world/TrapRendering.h"
#include "game/world/WorldFixture.h"

namespace {

using world_testing::WorldHarness;

// A world x whose viewport x is exactly `v`, if the conversion lands on it.
std::optional<float> WorldXAt(const game::CameraFollow& follow, float v) {
    // Only a first guess: converting there and back rounds, so the result can be a few floats off.
    float x = follow.ReturnViewportToWorldPoint({v, 0.5f, 0}).x;
    // The limit ends the search when no float converts to v; x would otherwise swing between two
    // neighbours forever.
    for (int step = 0; step < 64; ++step) {
        const float got = follow.ReturnWorldToViewPortPoint({x, 0, 0}).x;
        if (got == v)
            return x;
        // Moves to the adjacent float, towards v; this relies on viewport x growing with world x.
        x = std::nextafter(x, got < v ? std::numeric_limits<float>::infinity()
                                      : -std::numeric_limits<float>::infinity());
    }
    return std::nullopt;
}

// One object to place: member names both the object and the component it gets, the viewport
// coordinates say where it goes, and stays tells whether it is still active afterwards.
struct CullCase {
    std::string member;
    float viewportX, viewportY;
    bool stays;
};

TEST(DistanceCulling, FreesAnObjectOnlyBeyondItsThresholdBehindTheView) {
    const CullCase cases[] = {
        {"TileRendering", -1.1f, 0.5f, true},
        {"TileRendering", -1.11f, 0.5f, false},
        {"TrapRendering", -1.1f, 0.5f, true},
        {"TrapRendering", -1.11f, 0.5f, false},
        {"GemRendering", -0.3f, 0.5f, true},
        {"GemRendering", -0.31f, 0.5f, false},
        // Only x counts: far above, below or to the right stays in play.
        {"TileRendering", 0.5f, 7, true},
        {"TileRendering", 0.5f, -7, true},
        {"TileRendering", 4, 0.5f, true},
        {"GemRendering", 0.2f, -3, true},
        // The quiver follows the same rule with its own bound.
        {"QuiverController", -0.099f, 0.5f, true},
        {"QuiverController", -0.11f, 0.5f, false},
    };
    WorldHarness w;
    // Away from the origin, so a bound measured in world units instead of view widths would fail.
    // In the 16:9 view, 17.78 wide, the left edge is then at 28.11 and viewport -1.1 at about
    // 8.56.
    w.cameraTransform().SetPosition({37, 0, -10});
    std::vector<eng::GameObject*> objects;
    for (const CullCase& c : cases) {
        eng::GameObject& o = w.scene().CreateObject(c.member);
        const float y = w.follow().ReturnViewportToWorldPoint({0, c.viewportY, 0}).y;
        const std::optional<float> x = WorldXAt(w.follow(), c.viewportX);
        // The thresholds themselves must be hit exactly; elsewhere the nearest point will do.
        if (c.viewportX == -1.1f || c.viewportX == -0.3f) {
            // Without an exact hit, rounding could put the object on the wrong side of an
            // inclusive bound, and the case would prove nothing.
            ASSERT_TRUE(x.has_value()) << c.viewportX;
        }
        o.transform().SetPosition(
            {x.value_or(w.follow().ReturnViewportToWorldPoint({c.viewportX, 0, 0}).x), y, 0});
        // The component is added once the object is in place, so it never runs at the origin.
        if (c.member == "TileRendering")
            o.AddComponent<game::TileRendering>();
        else if (c.member == "TrapRendering")
            o.AddComponent<game::TrapRendering>();
        else if (c.member == "QuiverController")
            o.AddComponent<game::QuiverController>();
        else
            o.AddComponent<game::GemRendering>();
        // Kept in the order of cases, as the final loop pairs the two by index.
        objects.push_back(&o);
    }
    w.Frames(2);
    for (size_t i = 0; i < objects.size(); ++i)
        EXPECT_EQ(objects[i]->activeSelf(), cases[i].stays)
            << cases[i].member << " at viewport " << cases[i].viewportX << ", "
            << cases[i].viewportY;
}

}  // namespace

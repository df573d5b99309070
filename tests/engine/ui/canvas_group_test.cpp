/*
 * Checks the limits a canvas group puts on its alpha and the form in which it is written as JSON.
 * Values are set through SetAlpha and read back at once, so no frame or layout is needed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/ui/UiFixture.h"

namespace eng {
namespace {

using testing_support::UiFixture;

TEST(CanvasGroup, AlphaIsHeldWithinZeroAndOne) {
    struct Case {
        float set, stored;
    };
    // Besides plain overshoot there are both infinities and NaN. NaN compares false with
    // everything, so an ordinary clamp could let it through; here it must become 0.
    const Case cases[] = {
        {-3, 0},
        {-0.0001f, 0},
        {0, 0},
        {0.25f, 0.25f},
        {0.9999f, 0.9999f},
        {1, 1},
        {1.0001f, 1},
        {34, 1},
        {std::numeric_limits<float>::infinity(), 1},
        {-std::numeric_limits<float>::infinity(), 0},
        {std::numeric_limits<float>::quiet_NaN(), 0},
    };
    UiFixture f;
    GameObject* o = nullptr;
    CanvasGroup& group = f.Group("Group", o);
    for (const Case& c : cases) {
        // Starts each case from a value in the middle, so a call that ignored its input would
        // leave 0.5 and fail.
        group.SetAlpha(0.5f);
        group.SetAlpha(c.set);
        EXPECT_EQ(group.alpha(), c.stored) << "set " << c.set;
    }
}

TEST(CanvasGroup, FadesThatOvershootLandOnExactBounds) {
    // The game's fades step past the ends and then test for exactly 0 or 1.
    UiFixture f;
    GameObject* o = nullptr;
    CanvasGroup& group = f.Group("Group", o);
    group.SetAlpha(0);
    // 33 steps give about 0.99 and the 34th would give 1.02, so the last one has to be cut to
    // exactly 1. The way down mirrors this, from about 0.01 to 0.
    for (int i = 0; i < 34; ++i)
        group.SetAlpha(group.alpha() + 0.03f);
    EXPECT_EQ(group.alpha(), 1.0f);
    for (int i = 0; i < 34; ++i)
        group.SetAlpha(group.alpha() - 0.03f);
    EXPECT_EQ(group.alpha(), 0.0f);
}

TEST(CanvasGroup, ReadsAsItsThreeFlagsInOtherComponentsFields) {
    UiFixture f;
    GameObject* o = nullptr;
    CanvasGroup& group = f.Group("Group", o);
    group.SetAlpha(0.5f);
    group.interactable = false;
    // The cast passes the group as a plain Component pointer, the way a field of another component
    // would hold it. 0.5 is exact in both float and double, so the comparison needs no tolerance.
    const Json j = ToJson(static_cast<const Component*>(&group));
    EXPECT_EQ(j, (Json{{"alpha", 0.5}, {"interactable", false}, {"blocksRaycasts", true}}));
}

}  // namespace
}  // namespace eng

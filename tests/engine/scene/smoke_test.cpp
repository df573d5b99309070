/*
 * Builds a minimal scene and checks that a root's path is its bare name.
 */
#include <gtest/gtest.h>
#include "engine/scene/Scene.h"
#include "engine/platform/Services.h"
TEST(Smoke, Builds) {
    eng::Services s;
    eng::Scene scene(s, 0, "x");
    auto& o = scene.CreateObject("a");
    EXPECT_EQ(o.Path(), "a");
}

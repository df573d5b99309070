/*
 * Puts two buttons on the same spot, the front one inside two nested groups, and checks whether a
 * tap clicks it, is swallowed or falls through to the one behind. The groups' flags are set first
 * and the tap follows, with one counter per button telling the outcomes apart.
 */
#include <gtest/gtest.h>

#include "engine/ui/UiFixture.h"

namespace eng {
namespace {

using testing_support::UiFixture;

constexpr Rect kSpot{100, 100, 200, 100};
constexpr Vec2 kInSpot{150, 150};

// A button behind, and in front of it a button inside two nested groups.
struct Layers : UiFixture {
    int behind = 0, front = 0;
    Button& back = MakeButton("Back", kSpot, &behind);
    // The pointers must be declared before the groups: Group fills them in, and an initialiser
    // running later would reset them to null. Outer must also exist before Inner, which takes it
    // as its parent.
    GameObject* outerObject = nullptr;
    GameObject* innerObject = nullptr;
    CanvasGroup& outer = Group("Outer", outerObject);
    CanvasGroup& inner = Group("Inner", innerObject, outerObject);
    Button& button = MakeButton("Front", kSpot, &front, innerObject);
};

TEST(GroupGating, NestedGroupsDecideWhatATouchReaches) {
    struct Case {
        const char* name;
        bool outerInteractable, outerBlocks, innerInteractable, innerBlocks;
        int front, behind;
    };
    // Each kind of flag must be true on both groups to hold. The front button is clicked only with
    // all four true; the one behind is clicked as soon as either group stops blocking, whatever
    // the interactable flags say.
    const Case cases[] = {
        {"both open", true, true, true, true, 1, 0},
        {"outer not interactable: the front button is locked but still shields", false, true, true,
         true, 0, 0},
        {"inner not interactable", true, true, false, true, 0, 0},
        {"outer lets touches through: they reach the button behind", true, false, true, true, 0, 1},
        {"inner lets touches through", true, true, true, false, 0, 1},
        {"hidden as the game hides groups", false, false, false, false, 0, 1},
        {"a child group cannot undo its parent's pass-through", true, false, true, true, 0, 1},
    };
    for (const Case& c : cases) {
        Layers f;
        f.outer.interactable = c.outerInteractable;
        f.outer.blocksRaycasts = c.outerBlocks;
        f.inner.interactable = c.innerInteractable;
        f.inner.blocksRaycasts = c.innerBlocks;
        f.Tap(kInSpot);
        EXPECT_EQ(f.front, c.front) << c.name << ": tap";
        EXPECT_EQ(f.behind, c.behind) << c.name << ": tap";
        EXPECT_EQ(f.button.IsInteractable(), c.outerInteractable && c.innerInteractable) << c.name;

        // Automation goes through the same gates.
        Layers g;
        // A second fixture starts with its counters at zero, so a click from the tap above cannot
        // be mistaken for this one.
        g.outer.interactable = c.outerInteractable;
        g.outer.blocksRaycasts = c.outerBlocks;
        g.inner.interactable = c.innerInteractable;
        g.inner.blocksRaycasts = c.innerBlocks;
        EXPECT_EQ(g.ui().Click(g.button.gameObject()), c.front == 1) << c.name << ": Click";
        EXPECT_EQ(g.front, c.front) << c.name << ": Click";
    }
}

TEST(GroupGating, ADisabledGroupGatesNothing) {
    Layers f;
    f.outer.interactable = false;
    f.outer.blocksRaycasts = false;
    // Both flags stay false, but a disabled group's flags are ignored, so the tap reaches the
    // front button and goes no further.
    f.outer.SetEnabled(false);
    f.Tap(kInSpot);
    EXPECT_EQ(f.front, 1);
    EXPECT_EQ(f.behind, 0);
}

TEST(GroupGating, TransparentGroupsStillCatchTouchesWhileTheyBlock) {
    // The game hides groups by alpha 0 together with both flags off; alpha alone hides nothing
    // from the pointer.
    Layers f;
    f.outer.SetAlpha(0);
    f.Tap(kInSpot);
    EXPECT_EQ(f.front, 1);
}

}  // namespace
}  // namespace eng

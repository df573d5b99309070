#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "game/flow/GameManager.h"

namespace {

struct GroupState {
    float alpha;
    bool interactable, blocksRaycasts;
};

void Set(eng::CanvasGroup& g, GroupState s) {
    g.SetAlpha(s.alpha);
    g.interactable = s.interactable;
    g.blocksRaycasts = s.blocksRaycasts;
}

void ExpectState(const eng::CanvasGroup& g, GroupState want, const std::string& what) {
    EXPECT_EQ(g.alpha(), want.alpha) << what;
    EXPECT_EQ(g.interactable, want.interactable) << what;
    EXPECT_EQ(g.blocksRaycasts, want.blocksRaycasts) << what;
}

constexpr GroupState kShown{1, true, true};
constexpr GroupState kHidden{0, false, false};

TEST(CanvasGroups, ShowHideCanvasHidesOnlyAFullyShownGroup) {
    struct Case {
        const char* name;
        GroupState before, after;
    };
    const Case cases[] = {
        {"shown", kShown, kHidden},
        {"hidden", kHidden, kShown},
        // In the middle of a fade it counts as hidden, whatever its flags: it becomes fully shown.
        {"fading, still blocking", {0.4f, true, true}, kShown},
        {"fading, released", {0.97f, false, false}, kShown},
        // Fully opaque but not taking input is still shown: it hides.
        {"opaque, released", {1, false, false}, kHidden},
    };
    game::GameManager gm;
    for (const Case& c : cases) {
        eng::CanvasGroup g;
        Set(g, c.before);
        gm.ShowHideCanvas(g);
        ExpectState(g, c.after, c.name);
    }
}

TEST(CanvasGroups, ShowHideCanvasTwiceOnAFullGroupReturnsItToItsFirstState) {
    game::GameManager gm;
    for (GroupState s : {kShown, kHidden}) {
        eng::CanvasGroup g;
        Set(g, s);
        gm.ShowHideCanvas(g);
        gm.ShowHideCanvas(g);
        ExpectState(g, s, s.alpha == 1 ? "shown" : "hidden");
    }
    // A fading group is shown by the first call and hidden by the second.
    eng::CanvasGroup fading;
    Set(fading, {0.5f, true, true});
    gm.ShowHideCanvas(fading);
    gm.ShowHideCanvas(fading);
    ExpectState(fading, kHidden, "fading");
}

TEST(CanvasGroups, SetCanvasActsOnlyWhenTheInteractableFlagDiffers) {
    struct Case {
        const char* name;
        GroupState before;
        bool value;
        GroupState after;
    };
    const Case cases[] = {
        {"show a hidden group", kHidden, true, kShown},
        {"hide a shown group", kShown, false, kHidden},
        {"show a shown group", kShown, true, kShown},
        {"hide a hidden group", kHidden, false, kHidden},
        // The flag decides, not the alpha: these are left exactly as they are.
        {"show, already interactable at half alpha",
         {0.5f, true, false},
         true,
         {0.5f, true, false}},
        {"hide, already not interactable but opaque", {1, false, true}, false, {1, false, true}},
        // And these change fully.
        {"show, opaque but not interactable", {1, false, false}, true, kShown},
        {"hide, interactable at half alpha", {0.5f, true, true}, false, kHidden},
    };
    game::GameManager gm;
    for (const Case& c : cases) {
        eng::CanvasGroup g;
        Set(g, c.before);
        gm.SetCanvas(g, c.value);
        ExpectState(g, c.after, c.name);
    }
}

}  // namespace

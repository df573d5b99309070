/*
 * Pins down when scenes call their components, and how objects are destroyed, copied from
 * templates and placed in space. Most tests build a small scene with recorders, run Build and some
 * frames, and compare the shared log with the expected order. Build alone gives the creation
 * calls, while Start and the updates need a frame. The last test goes through SceneManager
 * instead, which owns the scene and passes on pause and quit.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/scene/SceneFixture.h"
#include "engine/scene/SceneManager.h"

using testing_support::OtherRecorder;
using testing_support::Recorder;
using testing_support::SceneFixture;

namespace {
// A missing entry gives log.size(), which is above every real index, so an EXPECT_LT with that
// entry on the left fails.
size_t IndexOf(const std::vector<std::string>& log, const std::string& entry) {
    return static_cast<size_t>(std::find(log.begin(), log.end(), entry) - log.begin());
}
}  // namespace

TEST(Lifecycle, CreationCallsFollowTheExecutionListThenSceneOrder) {
    std::vector<std::string> log;  // outlives the scene, whose teardown still logs
    SceneFixture f;
    // Built in an order the execution list must override.
    f.scene->CreateObject("a").AddComponent<Recorder>(&log, "r1");
    f.scene->CreateObject("b").AddComponent<OtherRecorder>(&log, "o1");
    f.scene->CreateObject("c").AddComponent<Recorder>(&log, "r2");
    // Set before Build, which makes the Awake calls. Recorder is not listed, so its two components
    // come after the listed type and keep scene order: o1, then r1 and r2.
    f.scene->SetExecutionOrder({OtherRecorder::kTypeName});
    f.scene->Build();
    std::vector<std::string> awakes;
    // Other calls may stand between the Awake entries, so they are filtered out before comparing.
    std::copy_if(log.begin(), log.end(), std::back_inserter(awakes),
                 [](const std::string& s) { return s.ends_with(":Awake"); });
    EXPECT_EQ(awakes, (std::vector<std::string>{"o1:Awake", "r1:Awake", "r2:Awake"}));
}

TEST(Lifecycle, AnExecutionOrderNamingNoComponentTypeOrOneTypeTwiceIsRejected) {
    struct Case {
        std::vector<std::string_view> order;
        std::string named;  // what the error must name
    };
    // The first order holds a misspelt type name on purpose; the second repeats a valid one with
    // another type in between.
    const Case cases[] = {
        {{Recorder::kTypeName, "Recoder"}, "\"Recoder\", which is no component type"},
        {{OtherRecorder::kTypeName, Recorder::kTypeName, OtherRecorder::kTypeName},
         "\"OtherRecorder\" twice"},
    };
    for (const Case& c : cases) {
        // A new scene for each case, so a rejected order can't affect the next one.
        SceneFixture f;
        try {
            f.scene->SetExecutionOrder(c.order);
            // Reached only if the call above did not throw, which is the failure this test looks
            // for.
            ADD_FAILURE() << "accepted an order that should name " << c.named;
        } catch (const eng::SceneError& e) {
            EXPECT_NE(std::string(e.what()).find(c.named), std::string::npos) << e.what();
        }
    }
}

TEST(Lifecycle, AllCreationCallsPrecedeFirstFrameCallsWhichPrecedeUpdates) {
    std::vector<std::string> log;  // outlives the scene, whose teardown still logs
    SceneFixture f;
    f.scene->CreateObject("a").AddComponent<Recorder>(&log, "a");
    f.scene->CreateObject("b").AddComponent<Recorder>(&log, "b");
    f.scene->Build();
    f.Frame();
    // The last object's Awake is compared with the first object's Start, which covers every pair.
    // The next line does the same for Start and Update.
    EXPECT_LT(IndexOf(log, "b:Awake"), IndexOf(log, "a:Start"));
    EXPECT_LT(IndexOf(log, "b:Start"), IndexOf(log, "a:Update"));
    EXPECT_EQ(std::count(log.begin(), log.end(), "a:Start"), 1);
    f.Frame();
    // Start stays at one call after a second frame, while Update grows with each frame.
    EXPECT_EQ(std::count(log.begin(), log.end(), "a:Start"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "a:Update"), 2);
}

TEST(Lifecycle, InactiveObjectsWaitForTheirFirstFrameUntilActivated) {
    std::vector<std::string> log;  // outlives the scene, whose teardown still logs
    SceneFixture f;
    auto& parent = f.scene->CreateObject("parent");
    f.scene->CreateObject("child", &parent).AddComponent<Recorder>(&log, "c");
    // The parent is switched off before Build, so the child is inactive through its ancestor
    // although its own flag was not touched. It still gets Awake, but no OnEnable, Start or
    // Update.
    parent.SetActive(false);
    f.scene->Build();
    f.Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"c:Awake"}));
    parent.SetActive(true);
    f.Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"c:Awake", "c:OnEnable", "c:Start", "c:Update",
                                             "c:LateUpdate"}));
    parent.SetActive(false);
    // No frame runs in between, so OnDisable comes from within SetActive.
    EXPECT_EQ(log.back(), "c:OnDisable");
}

TEST(Lifecycle, DestroyIsDeferredButReferencesOfImmediateDestroyExpireAtOnce) {
    std::vector<std::string> log;  // outlives the scene, whose teardown still logs
    SceneFixture f;
    auto& a = f.scene->CreateObject("a");
    auto& b = f.scene->CreateObject("b");
    f.scene->Build();
    // These references don't keep their objects alive: they test false once the object is gone,
    // which tells the two kinds of destroy apart.
    eng::Ref<eng::GameObject> ra(&a), rb(&b);
    f.scene->Destroy(a);
    f.scene->DestroyImmediate(b);
    // Between Destroy and the flush the object is in a halfway state: the reference still holds,
    // but the object is inactive and Find no longer returns it.
    EXPECT_TRUE(ra);
    EXPECT_FALSE(ra->activeInHierarchy());
    EXPECT_FALSE(rb);
    EXPECT_EQ(f.scene->Find("a"), nullptr);
    f.scene->FlushDestroys();
    EXPECT_FALSE(ra);
    EXPECT_TRUE(f.scene->roots().empty());
}

TEST(Lifecycle, TemplatesCopyFreshComponentsThatWakeAtOnce) {
    std::vector<std::string> log;  // outlives the scene, whose teardown still logs
    SceneFixture f;
    auto& parent = f.scene->CreateObject("pool");
    f.scene->Build();
    int built = 0;
    // The builder runs anew for every Instantiate, so built gives the recorders the names tile0
    // and tile1. It captures locals by reference and must not be used after they are gone.
    eng::Template tile{"Tile", [&](eng::GameObject& o) {
                           o.AddComponent<Recorder>(&log, "tile" + std::to_string(built++));
                           f.scene->CreateObject("Anchor", &o);
                       }};
    auto& first = f.scene->Instantiate(tile, &parent);
    auto& second = f.scene->Instantiate(tile, &parent);
    EXPECT_NE(first.GetComponent<Recorder>(), second.GetComponent<Recorder>());
    // Copies share their name; their paths tell them apart.
    EXPECT_EQ(first.Path(), "pool/Tile[0]");
    EXPECT_EQ(second.Path(), "pool/Tile[1]");
    // The index in a path also works for lookup, so a child of the second copy can be found even
    // though both copies have an "Anchor".
    EXPECT_EQ(f.scene->Find("pool/Tile[1]/Anchor"), second.GetChild(0));
    // The pool was built earlier, so each copy gets Awake and OnEnable inside its own Instantiate.
    // There is no Start, since no frame has run.
    EXPECT_EQ(log, (std::vector<std::string>{"tile0:Awake", "tile0:OnEnable", "tile1:Awake",
                                             "tile1:OnEnable"}));
}

TEST(Transforms, ChildFollowsParentRotationScaleAndMirror) {
    SceneFixture f;
    auto& parent = f.scene->CreateObject("p");
    auto& child = f.scene->CreateObject("c", &parent);
    parent.transform().SetLocalPosition({10, 0, 0});
    // A quarter turn about z takes the child's offset (1, 0) to (0, 1), which puts it at (10, 1).
    parent.transform().SetLocalEulerAngles({0, 0, 90});
    child.transform().SetLocalPosition({1, 0, 0});
    EXPECT_NEAR(child.transform().position().x, 10, 1e-5);
    EXPECT_NEAR(child.transform().position().y, 1, 1e-5);
    // The new angles replace the quarter turn. Half a turn about y takes the offset (1, 0) to (-1,
    // 0), so x is 10 - 1 = 9.
    parent.transform().SetLocalEulerAngles({0, 180, 0});  // a mirror about the vertical
    EXPECT_NEAR(child.transform().position().x, 9, 1e-5);
    // A world position is set under a turned parent, so it has to be converted to a local one and
    // back. The tolerance is wider for that round trip.
    child.transform().SetPosition({4, 5, 0});
    EXPECT_NEAR(child.transform().position().x, 4, 1e-4);
    EXPECT_NEAR(child.transform().position().y, 5, 1e-4);
}

TEST(Lifecycle, LeavingTheAppReachesStartedActiveComponentsOnceEach) {
    std::vector<std::string> log;  // outlives the scene, whose teardown still writes to it
    eng::Services services;
    eng::SceneManager manager(services);
    // The builder runs when the scene is loaded, not here, so log must still exist at that time.
    manager.Add("only", [&log](eng::Scene& scene) {
        scene.CreateObject("a").AddComponent<Recorder>(&log, "a");
        scene.CreateObject("off").AddComponent<Recorder>(&log, "off");
        scene.CreateObject("disabled").AddComponent<Recorder>(&log, "disabled").SetEnabled(false);
    });
    manager.LoadNow(0);
    // Switched off before RunStarts, so "off" never starts; "disabled" was already disabled by the
    // builder. Just "a" is both started and active.
    manager.Current()->Find("off")->SetActive(false);
    manager.Current()->RunStarts();
    // Drops the entries from loading and starting, leaving the log to pause and quit calls.
    log.clear();

    manager.SetInBackground(true);
    manager.SetInBackground(true);  // no change, no call
    manager.SetInBackground(false);
    manager.CloseApplication();
    // The second close must not send another quit call, just as the repeated pause above sends
    // nothing.
    manager.CloseApplication();
    EXPECT_EQ(log, (std::vector<std::string>{"a:OnApplicationPause(true)",
                                             "a:OnApplicationPause(false)", "a:OnApplicationQuit"}));
    EXPECT_TRUE(manager.QuitRequested());
}

/*
 * Checks that Linker::Instance refers to one registry at a time: within a scene the first one
 * keeps it and a later one removes its own object, while loading the scene again passes it to the
 * new registry. The first test builds a tiny game for this, the second uses the real game scene.
 */
#include <gtest/gtest.h>

#include "engine/app/Harness.h"
#include "engine/scene/Scene.h"
#include "game/core/Linker.h"
#include "game/scenes/GameHarness.h"
#include "game/scenes/Scenes.h"
#include "support/TempDir.h"

using game::Linker;

namespace {
// A game with one scene holding two registries, the second on an object with another component.
eng::GameDefinition TwoRegistries() {
    // Objects are created in the order written, so the registry on First exists before the one on
    // Second. Child shows whether the destruction reaches the objects below it.
    eng::GameDefinition d;
    d.addScenes = [](eng::SceneManager& scenes) {
        scenes.Add("Twice", [](eng::Scene& scene) {
            scene.SetExecutionOrder({Linker::kTypeName});
            scene.CreateObject("First").AddComponent<Linker>();
            auto& second = scene.CreateObject("Second");
            second.AddComponent<Linker>();
            scene.CreateObject("Child", &second);
        });
    };
    return d;
}
}  // namespace

TEST(Linker, ASecondRegistryDestroysItsOwnObjectAndTheFirstStaysInCharge) {
    testing_support::TempDir dir;
    eng::Harness h(TwoRegistries(), dir.path());
    Linker* first = h.scene().Find("First")->GetComponent<Linker>();
    EXPECT_EQ(Linker::Instance.get(), first);
    EXPECT_EQ(h.scene().Find("Second"), nullptr);
    EXPECT_EQ(h.scene().Find("Second/Child"), nullptr);
    h.Frames(2);
    EXPECT_EQ(Linker::Instance.get(), first);
    EXPECT_EQ(h.Inspect("Linker").size(), 1u);
}

TEST(Linker, EachLoadOfTheGameSceneHandsInstanceToItsNewRegistry) {
    game_testing::GameHarness g;
    eng::Harness& h = g.h();
    Linker* before = h.scene().FindComponent<Linker>();
    ASSERT_NE(before, nullptr);
    EXPECT_EQ(Linker::Instance.get(), before);
    // The raw pointer must not be followed once the scene is replaced. The Ref can still be asked,
    // since it turns false when its target is destroyed.
    eng::Ref<Linker> old = before;

    h.engine().scenes().LoadScene(game::kGameSceneIndex);
    h.Frames(1);
    Linker* after = h.scene().FindComponent<Linker>();
    EXPECT_FALSE(old);  // the destroyed registry reads as unset
    EXPECT_EQ(Linker::Instance.get(), after);
    // Every entry the new scene fills points into the new scene.
    const eng::Json registry = h.Inspect("Linker")[0]["fields"];
    // String values are paths of scene objects, so they are looked up in the new scene; values of
    // other kinds name no object and are skipped.
    for (auto& [name, value] : registry.items()) {
        if (value.is_string()) {
            EXPECT_NE(h.scene().Find(value.get<std::string>()), nullptr) << name;
        }
    }
}

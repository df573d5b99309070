/*
 * Checks the registry that the game's components are reached through: which instance is in charge
 * when two exist, how a scene load replaces it, and that a missing entry is reported by name. The
 * first test builds a tiny scene of its own, while the others use the real game scene.
 * Linker::Instance is shared by all of them and follows the scene that is loaded.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>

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
    eng::GameDefinition d;
    d.addScenes = [](eng::SceneManager& scenes) {
        scenes.Add("Twice", [](eng::Scene& scene) {
            scene.SetExecutionOrder({Linker::kTypeName});
            scene.CreateObject("First").AddComponent<Linker>();
            auto& second = scene.CreateObject("Second");
            second.AddComponent<Linker>();
            // The child shows that the duplicate's whole object goes, not just its Linker
            // component.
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
    // Further frames must not hand the role over once the duplicate's destruction is complete.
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
    // The raw pointer dangles once the scene is replaced, so the load is checked through a Ref,
    // which notices the destruction.
    eng::Ref<Linker> old = before;

    h.engine().scenes().LoadScene(game::kGameSceneIndex);
    // The new scene is looked up after a frame has run, which gives the requested load time to
    // happen.
    h.Frames(1);
    Linker* after = h.scene().FindComponent<Linker>();
    EXPECT_FALSE(old);  // the destroyed registry reads as unset
    EXPECT_EQ(Linker::Instance.get(), after);
    // Every entry the new scene fills points into the new scene.
    const eng::Json registry = h.Inspect("Linker")[0]["fields"];
    // String fields hold the scene paths of the objects referred to; fields of other kinds are
    // passed over.
    for (auto& [name, value] : registry.items()) {
        if (value.is_string()) {
            EXPECT_NE(h.scene().Find(value.get<std::string>()), nullptr) << name;
        }
    }
}

// Empties an entry of the registry, and at the next call puts it back.
template <class T>
std::function<void(Linker&)> Toggle(eng::Ref<T> Linker::*entry) {
    // The stash starts empty, so the first swap clears the entry and the second restores it. It is
    // shared because copying a std::function copies its captures: with a stash held by value, a
    // copy could not restore what another had taken.
    auto stash = std::make_shared<eng::Ref<T>>();
    return [entry, stash](Linker& l) { std::swap(l.*entry, *stash); };
}

// A registry missing any one entry stops its scene's build, naming the entry.
TEST(Linker, TheGameSceneNamesAnEntryItsRegistryMisses) {
    game_testing::GameHarness g;
    Linker& registry = *g.h().scene().FindComponent<Linker>();
    EXPECT_NO_THROW(registry.RequireEveryEntry());
    const std::pair<const char*, std::function<void(Linker&)>> entries[] = {
        {"gameManager", Toggle(&Linker::gameManager)},
        {"characterController2D", Toggle(&Linker::characterController2D)},
        {"enemyIndicatorController", Toggle(&Linker::enemyIndicatorController)},
        {"swordAttack", Toggle(&Linker::swordAttack)},
        {"upgradeManager", Toggle(&Linker::upgradeManager)},
        {"tileSpawner", Toggle(&Linker::tileSpawner)},
        {"hookController", Toggle(&Linker::hookController)},
        {"grapplingHook", Toggle(&Linker::grapplingHook)},
        {"weaponPurchaseManager", Toggle(&Linker::weaponPurchaseManager)},
        {"gemVfxController", Toggle(&Linker::gemVfxController)},
        {"adsGemEarnManagement", Toggle(&Linker::adsGemEarnManagement)},
        {"cameraFollow", Toggle(&Linker::cameraFollow)},
        {"adsManager", Toggle(&Linker::adsManager)},
    };
    for (const auto& [name, toggle] : entries) {
        // Just one entry is missing at a time, so the message can name no other.
        toggle(registry);
        try {
            registry.RequireEveryEntry();
            ADD_FAILURE() << name << " unset passes";
        } catch (const eng::SceneError& e) {
            EXPECT_EQ(std::string(e.what()),
                      std::string("scene Game: the registry's entry ") + name + " is not set");
        }
        // Put back before the next round, or the check could stop at this entry again instead of
        // the next one.
        toggle(registry);
    }
    EXPECT_NO_THROW(registry.RequireEveryEntry());
}

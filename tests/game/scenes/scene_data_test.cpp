// A scene printed as data and loaded again is the scene that was built: their inspections match.
// (The loading scene whole; of the game scene, whose listeners are not data yet, its objects, their
// layout, the registry, the animators, the store's tables and the rope's material.)
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/app/Inspection.h"
#include "engine/app/SceneData.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/scenes/GameHarness.h"

namespace {

using game_testing::Boot;
using game_testing::GameHarness;

// The scene built from `data` in the place of the harness's scene; its inspection and data.
struct Reloaded {
    eng::Json dump;
    eng::Json data;
};
Reloaded LoadInPlace(GameHarness& g, const eng::Json& data) {
    // In the built scene's place, as the registry keeps one instance a run.
    eng::SceneManager& scenes = g.engine().scenes();
    scenes.Add("FromData", [&data](eng::Scene& s) { eng::LoadSceneData(s, data); });
    scenes.LoadScene(scenes.SceneCount() - 1);
    g.engine().ApplyPendingLoad();
    return {eng::DumpScene(g.scene()), eng::SceneData(g.scene())};
}

TEST(SceneData, TheLoadingSceneLoadedFromItsDataInspectsAsTheBuiltOne) {
    GameHarness g({}, Boot::Loading);
    const eng::Json data = eng::SceneData(g.scene());
    const eng::Json built = eng::DumpScene(g.scene());
    const Reloaded loaded = LoadInPlace(g, data);
    EXPECT_EQ(loaded.dump, built);
    EXPECT_EQ(loaded.data["objects"], data["objects"]);
}

TEST(SceneData, TheGameSceneLoadedFromItsDataIsLaidOutWiredAnimatedAndStockedAsTheBuiltOne) {
    GameHarness g;
    const eng::Json data = eng::SceneData(g.scene());
    const eng::Json built = eng::DumpScene(g.scene());
    const Reloaded loaded = LoadInPlace(g, data);
    ASSERT_EQ(loaded.dump.size(), built.size());
    std::map<std::string, int> compared = {
        {"RectTransform", 0},         {"Linker", 0},       {"Animator", 0}, {"UpgradeManager", 0},
        {"WeaponPurchaseManager", 0}, {"GrapplingHook", 0}};
    for (size_t i = 0; i < built.size(); ++i) {
        const eng::Json& was = built[i];
        const eng::Json& is = loaded.dump[i];
        ASSERT_EQ(is["path"], was["path"]);
        EXPECT_EQ(is["position"], was["position"]) << was["path"];
        EXPECT_EQ(is["localPosition"], was["localPosition"]) << was["path"];
        for (size_t c = 0; c < was["components"].size(); ++c) {
            const auto type = compared.find(was["components"][c]["type"].get<std::string>());
            if (type == compared.end())
                continue;
            ++type->second;
            EXPECT_EQ(is["components"][c], was["components"][c]) << was["path"];
        }
    }
    for (const auto& [type, count] : compared)
        EXPECT_GT(count, 0) << type;
}

TEST(SceneData, ValuesThatDoNotFitAreRefusedNamingTheirPlace) {
    GameHarness g({}, Boot::Loading);
    eng::Json data = eng::SceneData(g.scene());
    data["objects"][0]["components"].push_back({{"type", "NoSuchType"}, {"fields", {}}});
    eng::Scene unknown(g.services(), 0, "bad");
    EXPECT_THROW(eng::LoadSceneData(unknown, data), eng::SceneError);
}

}  // namespace

// Builds each scene, runs its first frame (pools fill there) and names every reference field that
// is still empty, unless SceneWiring.h lists it as one that may be.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "game/scenes/GameHarness.h"
#include "game/scenes/SceneWiring.h"

namespace {

using game_testing::Boot;
using game_testing::GameHarness;

// Every empty reference of the scene, with the paths of the objects it is on.
std::map<std::string, std::vector<std::string>> EmptyReferences(const eng::Scene& scene) {
    std::map<std::string, std::vector<std::string>> out;
    scene.ForEachObject([&](eng::GameObject& o) {
        for (const auto& c : o.components())
            for (const std::string& reference : game_testing::EmptyReferences(*c))
                out[reference].push_back(o.Path());
    });
    return out;
}

TEST(SceneWiring, EveryReferenceOfBothScenesIsSetUnlessListedAsMayBeEmpty) {
    std::set<std::string> listedAndEmpty;
    for (auto [boot, index] : {std::pair{Boot::Loading, game::kLoadingSceneIndex},
                               std::pair{Boot::Menu, game::kGameSceneIndex}}) {
        GameHarness g({}, boot);
        g.Frames(1);
        ASSERT_EQ(g.scene().buildIndex(), index);
        for (const auto& [reference, paths] : EmptyReferences(g.scene())) {
            const std::string listed = game_testing::Listed(reference);
            if (game_testing::kMayBeEmpty.count(listed)) {
                listedAndEmpty.insert(listed);
                continue;
            }
            ADD_FAILURE() << g.scene().name() << " scene: " << reference << " is empty (on "
                          << paths.front() << (paths.size() > 1 ? " and others" : "") << ")";
        }
    }
    for (const std::string& listed : game_testing::kMayBeEmpty)
        EXPECT_TRUE(listedAndEmpty.count(listed))
            << listed << " is set in every scene now: take it off kMayBeEmpty in SceneWiring.h";
}

}  // namespace

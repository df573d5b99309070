// Game code checks every reference before it uses one, so a reference the scene code forgets to
// set only makes a feature do nothing. This test builds each scene, runs its first frame (pools
// fill there) and names every reference field that is still empty, unless the list below says
// why it may be.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/app/Harness.h"
#include "engine/scene/Scene.h"
#include "game/scenes/Scenes.h"
#include "support/TempDir.h"

namespace {

// "Type.field" of the references that may be empty after the first frame. A list field stands
// for each of its entries. An entry that is no longer empty anywhere fails the test too, so the
// list only ever holds fields that really are empty.
const std::set<std::string> kMayBeEmpty = {
    // The tile spawner's slots for the next trap and spider: empty means none was chosen.
    "TileSpawner.trap",
    "TileSpawner.spider",

    // Parts of the game not built yet; each entry goes when its feature fills it.
    // The bow: the arrow template and its pool, filled on the first frame.
    "CharacterController2D.archerArrow",
    "CharacterController2D.archerArrowList",
    // Registry entries of components still to come.
    "Linker.enemyIndicatorController",
    "Linker.swordAttack",
    "Linker.upgradeManager",
    "Linker.weaponPurchaseManager",
    "Linker.adsGemEarnManagement",
    // The leaderboard panel.
    "GameManager.leaderboard",
    "GameManager.leaderboardCanvas",
    // The store and its panels, and the hook-master offer.
    "GameManager.storeCanvas",
    "GameManager.storeContent",
    "GameManager.upgradesCanvas",
    "GameManager.upgradesCanvasButton",
    "GameManager.weaponsCanvas",
    "GameManager.weaponsCanvasButton",
    "GameManager.coolThingsCanvas",
    "GameManager.coolThingsCanvasButton",
    "GameManager.hookMasterCanvas",
    "GameManager.hookMasterImage",
    "GameManager.hookMasterImageAnimator",
    "GameManager.hookMasterPurchaseButton",
    // The skill offers paid with an advertisement or gems, and the sword's attack button.
    "GameManager.wingAdsButton",
    "GameManager.wingGemButton",
    "GameManager.forceFieldAdsButton",
    "GameManager.forceFieldGemButton",
    "GameManager.attackButtonCanvas",
};

// "field[3]" is listed as "field".
std::string WithoutIndex(const std::string& field) {
    return field.substr(0, field.find('['));
}

// Every empty reference of the scene as "Type.field", with the paths of the objects it is on.
std::map<std::string, std::vector<std::string>> EmptyReferences(const eng::Scene& scene) {
    std::map<std::string, std::vector<std::string>> out;
    scene.ForEachObject([&](eng::GameObject& o) {
        for (const auto& c : o.components()) {
            eng::FieldWriter fields;
            c->Reflect(fields);
            for (const std::string& f : fields.EmptyReferences())
                out[std::string(c->TypeName()) + "." + f].push_back(o.Path());
        }
    });
    return out;
}

TEST(SceneWiring, EveryReferenceOfBothScenesIsSetUnlessListedAsMayBeEmpty) {
    std::set<std::string> listedAndEmpty;
    for (int index : {game::kLoadingSceneIndex, game::kGameSceneIndex}) {
        testing_support::TempDir dir;
        eng::Harness h(game::Definition(), dir.path(), index);
        h.Frames(1);
        ASSERT_EQ(h.scene().buildIndex(), index);
        for (const auto& [reference, paths] : EmptyReferences(h.scene())) {
            const std::string listed = WithoutIndex(reference);
            if (kMayBeEmpty.count(listed)) {
                listedAndEmpty.insert(listed);
                continue;
            }
            ADD_FAILURE() << h.scene().name() << " scene: " << reference << " is empty (on "
                          << paths.front() << (paths.size() > 1 ? " and others" : "") << ")";
        }
    }
    for (const std::string& listed : kMayBeEmpty)
        EXPECT_TRUE(listedAndEmpty.count(listed))
            << listed << " is set in every scene now: take it off the list of references that "
            << "may be empty";
}

}  // namespace

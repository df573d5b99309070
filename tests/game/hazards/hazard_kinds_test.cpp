// The hazard-kind table: today's kinds as the game's contacts need them, every tag of the built
// game scene known, and a bad row named by its file and entry.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "engine/scene/GameObject.h"
#include "game/core/Tags.h"
#include "game/hazards/HazardKinds.h"
#include "game/scenes/GameHarness.h"

namespace {

using game::HazardKind;
using game::HazardKinds;

TEST(HazardKinds, TheGamesTableHoldsTodaysKindsWithTheirTagsAndContacts) {
    // The four flags are positional and all bool, so swapping two of them would still compile;
    // their order follows the fields compared below: player, protection, sword, arrow.
    const HazardKind expected[] = {
        {"Trap", "Trap", true, true, false, false},
        {"Arrow", "Arrow", true, true, true, false},
        {"Bat", "Bat", true, true, true, true},
        {"Spider", "Spider", true, true, true, true},
        {"SpiderWeb", "SpiderWeb", false, false, true, true},
    };
    for (const HazardKind& e : expected) {
        const HazardKind& row = HazardKinds::Game().Of(e.kind);
        EXPECT_EQ(row.tag, e.tag) << e.kind;
        EXPECT_EQ(row.killsPlayer, e.killsPlayer) << e.kind;
        EXPECT_EQ(row.absorbedByProtection, e.absorbedByProtection) << e.kind;
        EXPECT_EQ(row.killedBySword, e.killedBySword) << e.kind;
        EXPECT_EQ(row.killedByArrow, e.killedByArrow) << e.kind;
        // The addresses are compared, not the contents: a lookup by tag must lead to the very row
        // that the lookup by kind returned, not to an equal copy.
        EXPECT_EQ(HazardKinds::Game().OfTag(e.tag), &row) << e.kind;
    }
    // A pickup's tag has no row, and the lookup answers that with null rather than an error.
    EXPECT_EQ(HazardKinds::Game().OfTag(game::tags::kGem), nullptr);
}

// A tag the scene gives that is neither a pickup's nor the player's must be a hazard kind's, so a
// new hazard without its row (which nothing would touch) fails here.
TEST(HazardKinds, EveryTagOfTheGameSceneIsAPickupsThePlayersOrAHazardKinds) {
    game_testing::GameHarness game({}, game_testing::Boot::Run);
    game.Frames(1);
    const std::set<std::string> others = {"Untagged", game::tags::kPlayer, game::tags::kGem,
                                          game::tags::kQuiver};
    std::set<std::string> hazardTags;
    // A std::function because the visitor calls itself for the children, which a lambda held in an
    // auto variable cannot do by name.
    std::function<void(const eng::GameObject&)> visit = [&](const eng::GameObject& o) {
        if (!others.count(o.tag)) {
            EXPECT_NE(HazardKinds::Game().OfTag(o.tag), nullptr) << o.name << " tagged " << o.tag;
            hazardTags.insert(o.tag);
        }
        // Children are visited without asking whether they are active, so a hazard waiting
        // inactive in its pool is checked as well.
        for (int i = 0; i < o.childCount(); ++i)
            visit(*o.GetChild(i));
    };
    for (const auto& root : game.scene().roots())
        visit(*root);
    // Each collected tag was checked for a row above, so equal counts mean that no row lacks an
    // object in the scene, as long as no two rows share a tag.
    EXPECT_EQ(hazardTags.size(), HazardKinds::Game().rows().size())
        << "every kind of the table is in the scene";
}

TEST(HazardKinds, ABadRowIsNamedByItsFileAndEntry) {
    const std::string good =
        R"("kind": "Bat", "tag": "Bat", "killsPlayer": true, "absorbedByProtection": true, )"
        R"("killedBySword": true, "killedByArrow": true)";
    struct Case {
        std::string text;
        std::string error;
    };
    // The first text never closes its outer brace, so it fails while being parsed and is named by
    // file and line; the others parse and are named by the path of the entry. In the last one the
    // two rows are alike, and the second, index 1, is blamed.
    const Case cases[] = {
        {R"({"hazards": [{)" + good + "}]", "data/hazards.json:1:"},
        {R"({"hazards": []})", R"(entry "hazards": must hold at least 1 item)"},
        {R"({"hazard": []})", R"(entry "hazard": is not a known key)"},
        {R"({"hazards": [{"kind": "Bat"}]})", R"(entry "hazards[0].tag": is missing)"},
        {R"({"hazards": [{)" + good + R"(, "speed": 2}]})",
         R"(entry "hazards[0].speed": is not a known key)"},
        {R"({"hazards": [{"kind": "Bat", "tag": "", "killsPlayer": true, "absorbedByProtection": )"
         R"(true, "killedBySword": true, "killedByArrow": true}]})",
         R"(entry "hazards[0].tag": must be a text that is not empty)"},
        {R"({"hazards": [{"kind": "Bat", "tag": "Bat", "killsPlayer": 1, )"
         R"("absorbedByProtection": true, "killedBySword": true, "killedByArrow": true}]})",
         R"(entry "hazards[0].killsPlayer": must be true or false)"},
        {R"({"hazards": [{)" + good + "}, {" + good + "}]}",
         R"(entry "hazards[1].kind": "Bat" is listed twice)"},
    };
    for (const Case& c : cases) {
        // Stays empty if Read accepts the text, and the prefix check below then fails for that
        // case.
        std::string error;
        try {
            HazardKinds::Read(game::data::Table(HazardKinds::kFile, c.text));
        } catch (const game::data::DataError& e) {
            error = e.what();
        }
        // rfind from position 0 matches only at the very start, so this is a test for a prefix.
        EXPECT_EQ(error.rfind("data/hazards.json", 0), 0u) << c.text << ": " << error;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.text << ": " << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
}

}  // namespace

// The game's content: the files of data/ pass the start's check, and a bad entry of any of them is
// one line naming the file and the entry.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/data/TileSets.h"
#include "game/data/Tuning.h"
#include "game/economy/ShopTables.h"
#include "game/scenes/GameData.h"

namespace {

using game::data::Table;

// The check hands back an optional error, so nullopt means that it found nothing to report.
TEST(GameData, TheGamesOwnFilesPassTheStartsCheck) {
    EXPECT_EQ(game::CheckGameData(), std::nullopt);
    // 16 is also the count the shop's reader demands: the table below expects "must hold 16 items"
    // when a list holds one sword.
    EXPECT_EQ(game::ShopTables::Game().swords.size(), 16u);
    // Today's two kinds keep their places in the spawner's draw.
    const std::vector<std::string>& kinds = game::Tuning::Game().flamingArrowSpawner.kinds;
    // An assert, not an expect: with fewer than two kinds the test has to stop here, as indexing
    // past the end of the vector below would be undefined.
    ASSERT_GE(kinds.size(), 2u);
    EXPECT_EQ(kinds[0], "Arrow");
    EXPECT_EQ(kinds[1], "Bat");
}

// The game's file with one text replaced, read by its reader: the error, or "" when it reads.
std::string ErrorOf(const char* file, const std::function<void(const Table&)>& read,
                    const std::string& text) {
    // The table is built inside the try as well, so text that is no JSON and text with a bad entry
    // both come back as a message. Any other exception type passes through and fails the test.
    try {
        read(Table(file, text));
    } catch (const game::data::DataError& e) {
        return e.what();
    }
    return "";
}

TEST(GameData, ABadEntryIsNamedByItsFileAndEntry) {
    // Wrapping the readers gives them one signature, so a row of the case table can hold whichever
    // it needs.
    const auto shop = [](const Table& t) { game::ShopTables::Read(t); };
    const auto tuning = [](const Table& t) { game::Tuning::Read(t); };
    const auto tiles = [](const Table& t) { game::TileSets::Read(t); };
    std::string swords;
    // The comma goes before each entry but the first, which keeps the list valid JSON. The costs
    // are the first "10" in the finished text, so a case can find swords[0].cost by searching for
    // it.
    for (int i = 0; i < 16; ++i)
        swords += std::string(i ? ", " : "") + R"({"name": "S", "cost": 10})";
    // The price stays last, so that a step ends in "5}", the text a case below searches for from
    // the end.
    const std::string step = R"({"description": "D", "effectiveness": 1, "price": 5})";
    const std::string ladder =
        "[" + step + ", " + step + ", " + step + ", " + step + ", " + step + "]";
    // The shield ladder comes last, so the last "5}" is the price of its fifth step. Cutting there
    // and adding a quoted 5 with the closing brackets spoils shieldLadder[4].price alone.
    const std::string goodShop = R"({"swords": [)" + swords + R"(], "wingLadder": )" + ladder +
                                 R"(, "shieldLadder": )" + ladder + "}";
    const std::string sizes =
        R"([{"size": "ExtraSmall", "depth": 0.25, "hang": 0.3}, {"size": "Small", "depth": 0.4, )"
        R"("hang": 0.6}, {"size": "Medium", "depth": 0.55, "hang": 0.9}])";
    const std::string looks = R"(["stone", "stone", "stone", "wood", "wood", "wood"])";
    struct Case {
        const char* file;
        std::function<void(const Table&)> read;
        std::string text;
        std::string error;  // "" when the text reads
    };
    const Case cases[] = {
        {"data/shop.json", shop, goodShop, ""},
        {"data/shop.json", shop,
         R"({"swords": [{"name": "S", "cost": 10}], "wingLadder": [], "shieldLadder": []})",
         R"(data/shop.json: entry "swords": must hold 16 items)"},
        {"data/shop.json", shop,
         goodShop.substr(0, goodShop.find("10")) + "-1" + goodShop.substr(goodShop.find("10") + 2),
         R"(data/shop.json: entry "swords[0].cost": must be a whole number from 0 to 1000000)"},
        {"data/shop.json", shop, goodShop.substr(0, goodShop.rfind("5}")) + "\"5\"}]}",
         R"(data/shop.json: entry "shieldLadder[4].price": must be a whole number)"},
        {"data/tuning.json", tuning,
         R"({"FlamingArrowSpawner": {"kinds": [], "countdown": 4}, "TileSpawner": {}})",
         R"(data/tuning.json: entry "FlamingArrowSpawner.countdownStep": is missing)"},
        {"data/tuning.json", tuning,
         R"({"FlamingArrowSpawner": {"kinds": [], "countdown": 4, "countdownStep": 0.02, )"
         R"("minPlayerX": 50, "rows": 8, "topRowY": 2.5, "beyondView": 5, "sfxVolume": 0.5}, )"
         R"("TileSpawner": {"trapChance": 0.2, "spiderChance": 0.03}})",
         R"(data/tuning.json: entry "FlamingArrowSpawner.kinds": must hold at least 1 item)"},
        {"data/tuning.json", tuning,
         R"({"FlamingArrowSpawner": {"kinds": ["Bat"], "countdown": 4, "countdownStep": 0.02, )"
         R"("minPlayerX": 50, "rows": 8, "topRowY": 2.5, "beyondView": 5, "sfxVolume": 0.5}, )"
         R"("TileSpawner": {"trapChance": 1.5, "spiderChance": 0.03}})",
         R"(data/tuning.json: entry "TileSpawner.trapChance": must be a number from 0 to 1)"},
        {"data/tilesets.json", tiles, R"({"looks": )" + looks + R"(, "sizes": )" + sizes + "}", ""},
        {"data/tilesets.json", tiles, R"({"looks": ["stone"], "sizes": )" + sizes + "}",
         R"(data/tilesets.json: entry "looks": must hold 6 items)"},
        {"data/tilesets.json", tiles,
         R"({"looks": ["stone", "stone", "stone", "wood", "wood", "glass"], "sizes": )" + sizes +
             "}",
         R"(data/tilesets.json: entry "looks[5]": must be "stone" or "wood")"},
        {"data/tilesets.json", tiles,
         R"({"looks": )" + looks +
             R"(, "sizes": [{"size": "Small", "depth": 0.4, "hang": 0.6}, )"
             R"({"size": "Small", "depth": 0.4, "hang": 0.6}, {"size": "Medium", "depth": 0.5, "hang": 1}]})",
         R"(data/tilesets.json: entry "sizes[1].size": "Small" is listed twice)"},
        {"data/tilesets.json", tiles, "{\"looks\": [\n", "data/tilesets.json:2:"},
    };
    for (const Case& c : cases) {
        const std::string error = ErrorOf(c.file, c.read, c.text);
        // Every string begins with "", so the prefix check below would accept any error here; a
        // text that should read is compared whole instead.
        if (c.error.empty()) {
            EXPECT_EQ(error, "") << c.text;
            continue;
        }
        // rfind from position 0 can match only at the start, so this tests for a prefix.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.text << "\n" << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
}

}  // namespace

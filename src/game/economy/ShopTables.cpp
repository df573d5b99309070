/*
 * Reads the store's swords and its two upgrade ladders from a parsed table, checking counts and
 * price ranges. The game's own tables are read at the first call of Game() and kept.
 */
#include "game/economy/ShopTables.h"

#include "game/art/SwordArt.h"

namespace game {

namespace {

constexpr int kMaxPrice = 1000000;

// Both ladders have exactly five steps, entries 0 to 4: the first four are for sale, and entry 4
// is what a complete ladder shows.
std::vector<LadderStep> Ladder(const data::Entry& entry) {
    std::vector<LadderStep> steps;
    for (const data::Entry& step :
         entry.Items(ShopTables::kLadderSteps, ShopTables::kLadderSteps)) {
        step.Object({"description", "effectiveness", "price"});
        steps.push_back({step["description"].String(), step["effectiveness"].Float(0, 100000),
                         step["price"].Int(0, kMaxPrice)});
    }
    return steps;
}

}  // namespace

ShopTables ShopTables::Read(const data::Table& table) {
    const data::Entry root = table.root().Object({"swords", "wingLadder", "shieldLadder"});
    ShopTables shop;
    // One sword for each picture the art draws and each sword the player's hand holds.
    for (const data::Entry& sword : root["swords"].Items(art::kSwordCount, art::kSwordCount)) {
        sword.Object({"name", "cost"});
        // The file's order is kept, and weapon indices follow from it, so moving a sword in the
        // file gives its index to another one.
        shop.swords.push_back({sword["name"].String(), sword["cost"].Int(0, kMaxPrice)});
    }
    shop.wingLadder = Ladder(root["wingLadder"]);
    shop.shieldLadder = Ladder(root["shieldLadder"]);
    return shop;
}

const ShopTables& ShopTables::Game() {
    static const ShopTables shop = Read(data::Table(kFile));
    return shop;
}

}  // namespace game

#pragma once
// The store's tables, from data/shop.json: the swords of the weapons page in shop order (list
// position k is weapon index k + 1; index 0 is the bow, owned from the start), one for each sword
// picture, and the wing and shield ladders, entry k offered at level k and the last what a
// complete ladder shows.
#include <string>
#include <vector>

#include "game/data/DataTable.h"

namespace game {

struct SwordEntry {
    std::string name;
    int cost = 0;
};

struct LadderStep {
    std::string description;
    float effectiveness = 0;  // metres of a wing flight, seconds of a shield
    int price = 0;
};

struct ShopTables {
    static constexpr const char* kFile = "data/shop.json";
    static constexpr int kLadderSteps = 5;

    std::vector<SwordEntry> swords;
    std::vector<LadderStep> wingLadder;
    std::vector<LadderStep> shieldLadder;

    static ShopTables Read(const data::Table& table);
    // The game's own tables, read once.
    static const ShopTables& Game();
};

}  // namespace game

/*
 * Loads the game's data tables and turns the first data error into a returned message, so the
 * caller has no exception to handle.
 */
#include "game/scenes/GameData.h"

#include <algorithm>
#include <iterator>

#include "game/data/DataFiles.h"
#include "game/data/TileSets.h"
#include "game/data/Tuning.h"
#include "game/economy/ShopTables.h"
#include "game/hazards/HazardKinds.h"

namespace game {

namespace {

// The spawner's kinds name rows of the hazard table.
void CheckSpawnerKinds() {
    const data::Table table(Tuning::kFile);
    const data::Entry kinds = table.root()["FlamingArrowSpawner"]["kinds"];
    for (const data::Entry& kind : kinds.Items()) {
        const std::string name = kind.String();
        // Fails on the entry itself, so the message can point at the name that has no match.
        if (!HazardKinds::Game().Find(name))
            kind.Fail(std::string(HazardKinds::kFile) + " has no kind \"" + name + "\"");
    }
}

}  // namespace

std::optional<std::string> CheckGameData() {
    try {
        // A new data file needs its name here and its loader called below, or the check rejects it
        // as unread.
        constexpr const char* kRead[] = {HazardKinds::kFile, ShopTables::kFile, Tuning::kFile,
                                         TileSets::kFile};
        for (const data::File& file : data::Files())
            if (std::find(std::begin(kRead), std::end(kRead), file.name) == std::end(kRead))
                throw data::DataError(std::string(file.name) + ": no part of the game reads it");
        // Called for their loading alone; the results are dropped. The spawner check comes last
        // because it looks names up in the hazard table.
        HazardKinds::Game();
        ShopTables::Game();
        Tuning::Game();
        TileSets::Game();
        CheckSpawnerKinds();
    } catch (const data::DataError& e) {
        return e.what();
    }
    return std::nullopt;
}

}  // namespace game

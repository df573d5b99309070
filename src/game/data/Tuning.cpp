/*
 * Copies the tuning file into plain fields, each checked against its range on the way, so that the
 * components can use the values without testing them again.
 */
#include "game/data/Tuning.h"

namespace game {

Tuning Tuning::Read(const data::Table& table) {
    // Object demands exactly these keys, so a new tuning value has to be added to the file, to the
    // key list and to the struct together.
    const data::Entry root = table.root().Object({"FlamingArrowSpawner", "TileSpawner"});
    Tuning t;
    const data::Entry spawner =
        root["FlamingArrowSpawner"].Object({"kinds", "countdown", "countdownStep", "minPlayerX",
                                            "rows", "topRowY", "beyondView", "sfxVolume"});
    // The default bounds of Items refuse an empty list, so the draw has at least one kind.
    for (const data::Entry& kind : spawner["kinds"].Items())
        t.flamingArrowSpawner.kinds.push_back(kind.String());
    t.flamingArrowSpawner.countdown = spawner["countdown"].Float(0.001f, 1000);
    // The step must be above 0, or the countdown would never run down.
    t.flamingArrowSpawner.countdownStep = spawner["countdownStep"].Float(0.0001f, 1000);
    t.flamingArrowSpawner.minPlayerX = spawner["minPlayerX"].Float(-1e6f, 1e6f);
    t.flamingArrowSpawner.rows = spawner["rows"].Int(1, 100);
    t.flamingArrowSpawner.topRowY = spawner["topRowY"].Float(-100, 100);
    t.flamingArrowSpawner.beyondView = spawner["beyondView"].Float(0, 100);
    t.flamingArrowSpawner.sfxVolume = spawner["sfxVolume"].Float(0, 1);
    const data::Entry tiles = root["TileSpawner"].Object({"trapChance", "spiderChance"});
    t.tileSpawner.trapChance = tiles["trapChance"].Float(0, 1);
    t.tileSpawner.spiderChance = tiles["spiderChance"].Float(0, 1);
    return t;
}

const Tuning& Tuning::Game() {
    static const Tuning tuning = Read(data::Table(kFile));
    return tuning;
}

}  // namespace game

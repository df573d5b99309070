#pragma once
// Tuning values from data/tuning.json, one section per component that reads them.
#include <string>
#include <vector>

#include "game/data/DataTable.h"

namespace game {

struct Tuning {
    static constexpr const char* kFile = "data/tuning.json";

    // The flaming arrows' and bats' spawner: an attempt whenever the countdown, stepped down once
    // an eligible frame, falls to 0 (then it starts again); each attempt draws one of `kinds`
    // (hazard kinds of data/hazards.json, in the order of the draw) and a row.
    struct FlamingArrowSpawner {
        std::vector<std::string> kinds;
        float countdown = 0;
        float countdownStep = 0;
        float minPlayerX = 0;  // the player's x beyond which frames are eligible
        int rows = 0;
        float topRowY = 0;     // world height of row 0; each row 1 lower
        float beyondView = 0;  // world units right of the view's right edge
        float sfxVolume = 0;   // of the sound a hazard sets off with
    } flamingArrowSpawner;

    // The ceiling's spawner: the chances, per scan, of looking for a trap and for a spider.
    struct TileSpawner {
        float trapChance = 0;
        float spiderChance = 0;
    } tileSpawner;

    static Tuning Read(const data::Table& table);
    // The game's own values, read once.
    static const Tuning& Game();
};

}  // namespace game

#pragma once
// The ceiling's tile sets, from data/tilesets.json: the look of each of the six variants a size
// class is drawn in, and the three size classes in the order of the tile spawner's draw (its
// number 0, 1, 2), each with how deep its body reaches below its position and how far below the
// spawn front it hangs.
#include <string>
#include <string_view>
#include <vector>

#include "game/data/DataTable.h"

namespace game {

struct TileSets {
    static constexpr const char* kFile = "data/tilesets.json";
    static constexpr int kVariants = 6;
    // The size classes the spawner keeps a pool of.
    static constexpr const char* kSizeNames[] = {"Medium", "Small", "ExtraSmall"};

    enum class Look { Stone, Wood };
    struct Size {
        std::string size;  // one of kSizeNames
        float depth = 0;
        float hang = 0;
    };

    std::vector<Look> looks;  // kVariants of them
    std::vector<Size> sizes;  // each size class once

    // The entry of a size class of kSizeNames.
    const Size& Of(std::string_view size) const;

    static TileSets Read(const data::Table& table);
    // The game's own tile sets, read once.
    static const TileSets& Game();
};

}  // namespace game

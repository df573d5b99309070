/*
 * Reads the looks and size classes of the ceiling's tiles from a parsed table, refusing a file
 * with a wrong count, an unknown name or a repeated size. The result of Game() is kept after the
 * first call.
 */
#include "game/data/TileSets.h"

#include <algorithm>
#include <iterator>

namespace game {

const TileSets::Size& TileSets::Of(std::string_view size) const {
    for (const Size& s : sizes)
        if (s.size == size)
            return s;
    throw data::DataError(std::string(kFile) + ": has no size \"" + std::string(size) + "\"");
}

TileSets TileSets::Read(const data::Table& table) {
    const data::Entry root = table.root().Object({"looks", "sizes"});
    TileSets sets;
    for (const data::Entry& look : root["looks"].Items(kVariants, kVariants)) {
        const std::string name = look.String();
        if (name != "stone" && name != "wood")
            look.Fail("must be \"stone\" or \"wood\"");
        sets.looks.push_back(name == "stone" ? Look::Stone : Look::Wood);
    }
    // Exactly as many entries as there are names, each known and none repeated, means that each
    // class is present once. Their order is kept as the file has it and is not checked.
    constexpr auto kSizes = std::size(kSizeNames);
    for (const data::Entry& entry : root["sizes"].Items(kSizes, kSizes)) {
        entry.Object({"size", "depth", "hang"});
        Size size{entry["size"].String(), entry["depth"].Float(0.05f, 2),
                  entry["hang"].Float(0, 5)};
        if (std::find(std::begin(kSizeNames), std::end(kSizeNames), size.size) ==
            std::end(kSizeNames))
            entry["size"].Fail("must be Medium, Small or ExtraSmall");
        for (const Size& earlier : sets.sizes)
            if (earlier.size == size.size)
                entry["size"].Fail("\"" + size.size + "\" is listed twice");
        sets.sizes.push_back(std::move(size));
    }
    return sets;
}

const TileSets& TileSets::Game() {
    // If Read throws, the static stays uninitialised and the next call reads again.
    static const TileSets sets = Read(data::Table(kFile));
    return sets;
}

}  // namespace game

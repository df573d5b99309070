#pragma once
// The game's content: the files of data/ (hazard kinds, shop tables, tuning values, tile sets),
// compiled into the binary by the build, so that no data path is looked for at run time and a
// page needs no files of its own.
#include <span>
#include <string_view>

namespace game::data {

struct File {
    std::string_view name;  // as in the source tree: "data/hazards.json"
    std::string_view text;
};

// Every file of data/, by name.
std::span<const File> Files();

}  // namespace game::data

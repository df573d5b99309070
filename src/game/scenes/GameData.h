#pragma once
// The game's content, checked at start: every file of data/ read, and the tables' references to
// each other resolved, so that a bad entry stops the start instead of a scene.
#include <optional>
#include <string>

namespace game {

// One line naming the file and the entry at fault, or nothing when all is well.
std::optional<std::string> CheckGameData();

}  // namespace game

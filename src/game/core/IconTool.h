#pragma once
// `quillmoor icon SIZE FILE.png`: the game's icon drawn at SIZE x SIZE pixels, written as PNG, for
// what packages and installs it (desktop icon themes, a web app's manifest).
#include <iosfwd>
#include <string>
#include <vector>

namespace game {

// `args` excludes the leading "icon". Returns the exit status.
int RunIconTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace game

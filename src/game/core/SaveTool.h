#pragma once
// `quillmoor save ...`: the save command under the pass phrases of the settings that its storage
// options name, found exactly as the game finds them.
#include <iosfwd>
#include <string>
#include <vector>

namespace game {

// `args` excludes the leading "save". Returns the exit status.
int RunSaveTool(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                std::ostream& err);

}  // namespace game

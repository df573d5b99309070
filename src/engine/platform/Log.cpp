#include "engine/platform/Log.h"

#include <iostream>
#include <string>

namespace eng {

void LogLine(std::string_view text) {
    // One write per line, so lines of a crash report do not interleave.
    std::string line = "quillmoor: ";
    line.append(text);
    line += '\n';
    std::cerr << line << std::flush;
}

}  // namespace eng

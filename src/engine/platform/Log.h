#pragma once
// The game's log: one line on standard error per event, "quillmoor: TEXT". Players never see it;
// it tells a maintainer (or a bug report) what went wrong and where.
#include <string_view>

namespace eng {

void LogLine(std::string_view text);

}  // namespace eng

#pragma once
// Key names as the keyboard's backend reports them ("Space", "J", "Left Shift", "F11"), for code
// above the backends that reads or checks a key's name: settings, scripts. The backend the build
// chooses defines it.
#include <optional>
#include <string>

namespace eng {

// The backend's name of the key that `typed` names in any letter case ("space" -> "Space"); nullopt
// when the backend knows no such key.
std::optional<std::string> KeyName(const std::string& typed);

}  // namespace eng

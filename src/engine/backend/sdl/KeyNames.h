#pragma once
// Key names as the window backend reports them: SDL's ("Space", "J", "Left Shift", "F11").
#include <optional>
#include <string>

namespace eng {

// SDL's name of the key that `typed` names in any letter case ("space" -> "Space"); nullopt when
// SDL knows no such key.
std::optional<std::string> KeyName(const std::string& typed);

}  // namespace eng

#pragma once
// The origin (scheme, host and port) of the page the game runs in, where it runs in one: services
// that come with the page are reached there. Nothing on the desktop.
#include <optional>
#include <string>

namespace eng {

std::optional<std::string> PageOrigin();

}  // namespace eng

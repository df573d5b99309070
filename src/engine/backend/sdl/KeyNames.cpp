#include "engine/platform/KeyNames.h"

#include <SDL.h>

namespace eng {

std::optional<std::string> KeyName(const std::string& typed) {
    // SDL matches names without regard to case and needs no initialisation for it.
    const SDL_Keycode key = SDL_GetKeyFromName(typed.c_str());
    if (key == SDLK_UNKNOWN)
        return std::nullopt;
    std::string name = SDL_GetKeyName(key);
    if (name.empty())
        return std::nullopt;
    return name;
}

}  // namespace eng

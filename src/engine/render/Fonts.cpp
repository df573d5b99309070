/*
 * Tests both faces by opening and closing each, and throws at the first that fails.
 */
#include "engine/render/Fonts.h"

#include <SDL_ttf.h>

#include "engine/render/AssetError.h"

namespace eng {

void FontFiles::Check() const {
    if (TTF_Init() != 0)
        throw AssetError(std::string("font library: ") + TTF_GetError());
    for (const auto& file : {regular, bold}) {
        if (!std::filesystem::is_regular_file(file)) {
            // SDL_ttf counts its starts, so each way out after a successful TTF_Init() needs one
            // TTF_Quit().
            TTF_Quit();
            throw AssetError("missing font: " + file.string());
        }
        TTF_Font* font = TTF_OpenFont(file.string().c_str(), 12);
        if (!font) {
            TTF_Quit();
            throw AssetError("unreadable font: " + file.string());
        }
        TTF_CloseFont(font);
    }
    TTF_Quit();
}

}  // namespace eng

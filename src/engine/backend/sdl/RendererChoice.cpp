/*
 * Decides between software and hardware drawing, with a reason in words for each choice. An
 * explicit mode is taken as it is; only Auto looks at the renderer name OpenGL reports.
 */
#include "engine/backend/sdl/RendererChoice.h"

#include <algorithm>
#include <cctype>

namespace eng {

// Matches exact lower-case names; anything else gives nullopt.
std::optional<RendererMode> ParseRendererMode(std::string_view name) {
    if (name == "auto")
        return RendererMode::Auto;
    if (name == "gpu")
        return RendererMode::Gpu;
    if (name == "software")
        return RendererMode::Software;
    return std::nullopt;
}

bool IsSoftwareRasteriser(std::string_view glRenderer) {
    // Lower-cased so that the substring search below ignores case; drivers often add details
    // around the name. The cast to unsigned char matters because std::tolower is undefined for
    // negative values.
    std::string lower(glRenderer);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // Mesa's three (swrast calls itself "Software Rasterizer"), Google's, Windows' and Apple's.
    for (std::string_view name : {"llvmpipe", "softpipe", "swrast", "software rasterizer",
                                  "swiftshader", "gdi generic", "apple software renderer"})
        if (lower.find(name) != std::string::npos)
            return true;
    return false;
}

RendererChoice ChooseRenderer(RendererMode mode, std::string_view glRenderer) {
    const std::string gl(glRenderer);
    switch (mode) {
        case RendererMode::Software:
            return {true, "as chosen"};
        case RendererMode::Gpu:
            return {false, "as chosen"};
        case RendererMode::Auto:
            break;
    }
    // An empty name would also fail the software test, so this case changes only the reason given,
    // not the choice.
    if (gl.empty())
        return {false, "OpenGL could not be asked what it draws with"};
    if (IsSoftwareRasteriser(gl))
        return {true, "OpenGL here is " + gl +
                          ", which draws on the processor at several times the cost; "
                          "--renderer gpu keeps it"};
    return {false, "OpenGL here is " + gl};
}

}  // namespace eng

#include "engine/platform/PageOrigin.h"

#include <emscripten.h>

namespace eng {

std::optional<std::string> PageOrigin() {
    const char* origin = emscripten_run_script_string("window.location.origin");
    // A page opened from a file has the opaque origin "null": it has no services.
    if (!origin || !*origin || std::string(origin) == "null")
        return std::nullopt;
    return std::string(origin);
}

}  // namespace eng

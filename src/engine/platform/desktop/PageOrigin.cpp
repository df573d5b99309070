/*
 * A desktop run has no web page, hence no origin.
 */
#include "engine/platform/PageOrigin.h"

namespace eng {

std::optional<std::string> PageOrigin() {
    return std::nullopt;
}

}  // namespace eng

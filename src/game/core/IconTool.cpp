/*
 * Checks the command's arguments, draws the icon at the requested size and saves it as PNG. The
 * exit status is 0 for success or help, 2 for wrong arguments and 1 when saving fails.
 */
#include "game/core/IconTool.h"

#include <ostream>

#include "engine/core/Numbers.h"
#include "engine/render/PngFile.h"
#include "engine/render/Sprite.h"
#include "game/art/IconArt.h"

namespace game {

namespace {
constexpr int kMinSize = 16, kMaxSize = 1024;
constexpr const char* kUsage = "usage: quillmoor icon SIZE FILE.png (SIZE from 16 to 1024)";
}  // namespace

int RunIconTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        out << kUsage << "\n";
        return 0;
    }
    double size = 0;
    // Parsed as a double and compared with its whole part, so "64" passes while "64.5" gets the
    // usage message. The limits 16 and 1024 are themselves allowed.
    if (args.size() != 2 || !eng::ParseNumber(args[0], size) || size != static_cast<int>(size) ||
        size < kMinSize || size > kMaxSize) {
        err << "quillmoor icon: " << kUsage << "\n";
        return 2;
    }
    const eng::Sprite icon = art::Icon(static_cast<int>(size));
    std::string error;
    if (!eng::SavePng(icon.texture->surface(), args[1], &error)) {
        err << "quillmoor icon: " << error << "\n";
        return 1;
    }
    return 0;
}

}  // namespace game

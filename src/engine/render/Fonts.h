#pragma once
// The two faces text is drawn in.
#include <filesystem>

namespace eng {

struct FontFiles {
    std::filesystem::path regular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    std::filesystem::path bold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    // Throws AssetError "missing font: FILE" for the first face that cannot be opened.
    void Check() const;
};

}  // namespace eng

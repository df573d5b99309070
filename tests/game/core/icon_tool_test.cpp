/*
 * Runs the icon tool as a command line would, with a size and a file name, then loads the written
 * PNG to check its dimensions and transparency. The exit code tells the outcomes apart: 0 for a
 * written icon, 2 with a usage text for bad arguments, 1 when the file cannot be written.
 */
#include "game/core/IconTool.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <sstream>

#include "engine/render/PngFile.h"
#include "support/TempDir.h"

namespace {

TEST(IconTool, WritesTheIconAtEachSizeAskedForAndRefusesOthers) {
    testing_support::TempDir dir;
    for (int size : {16, 192, 512}) {
        const auto file = dir / ("icon-" + std::to_string(size) + ".png");
        std::ostringstream out, err;
        ASSERT_EQ(game::RunIconTool({std::to_string(size), file.string()}, out, err), 0)
            << err.str();
        std::string error;
        SDL_Surface* picture = eng::LoadPng(file, &error);
        ASSERT_TRUE(picture) << error;
        EXPECT_EQ(picture->w, size);
        EXPECT_EQ(picture->h, size);
        // Transparent in the corners, opaque in the middle: the round emblem, not a blank.
        const auto* pixels = static_cast<const Uint32*>(picture->pixels);
        // The pitch counts bytes and a pixel takes four, so this is the row length in pixels,
        // including any padding.
        const int pitch = picture->pitch / 4;
        EXPECT_EQ(pixels[0] >> 24, 0u);
        // Row size / 2, column size / 2: for size 16 with unpadded rows this is index 8 * 16 + 8 =
        // 136.
        EXPECT_EQ(pixels[size / 2 * pitch + size / 2] >> 24, 0xffu);
        SDL_FreeSurface(picture);
    }
    for (const std::vector<std::string>& bad :
         {std::vector<std::string>{"8", "x.png"}, {"2000", "x.png"}, {"64.5", "x.png"}, {"64"}}) {
        std::ostringstream out, err;
        EXPECT_EQ(game::RunIconTool(bad, out, err), 2) << bad[0];
        EXPECT_NE(err.str().find("usage"), std::string::npos);
    }
    std::ostringstream out, err;
    EXPECT_EQ(game::RunIconTool({"64", (dir / "no" / "such" / "x.png").string()}, out, err), 1);
}

}  // namespace

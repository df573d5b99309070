/*
 * Checks the registry of textures and sprites: one instance per Services, lookup by name, and
 * errors that name what is missing. Pictures come from the striped test textures, either added
 * directly or saved as PNG and loaded again, and pixels are compared through PixelAt. Failures are
 * expected as AssetError, with the message checked too.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "engine/render/Assets.h"
#include "engine/render/PixelCanvas.h"
#include "engine/render/PngFile.h"

namespace eng {
namespace {

using testing_support::SpriteOf;
using testing_support::Stripes;

TEST(Assets, OneServicePerRun) {
    Services services;
    Assets& first = Assets::Of(services);
    EXPECT_EQ(&Assets::Of(services), &first);
    EXPECT_EQ(services.Get<Assets>(), &first);
}

TEST(Assets, FindsWhatWasAddedByName) {
    Assets assets;
    auto texture = Stripes({0xff00ff00}, 4, 4);
    assets.AddTexture(texture);
    Sprite gem = SpriteOf(texture);
    // SpriteOf copies the texture's name, \"stripes\". Renaming the sprite lets the last check
    // show that textures and sprites are looked up separately.
    gem.name = "gem";
    assets.AddSprite(gem);
    EXPECT_EQ(assets.texture("stripes"), texture);
    EXPECT_EQ(assets.sprite("gem").texture, texture);
    EXPECT_TRUE(assets.HasSprite("gem"));
    EXPECT_FALSE(assets.HasSprite("stripes"));
}

TEST(Assets, AnythingMissingIsOneLineNamingIt) {
    Assets assets;
    // Pairs each request with its full message. A request that does not throw is reported by
    // ADD_FAILURE, and the loop goes on to the next.
    const std::pair<std::function<void()>, std::string> cases[] = {
        {[&] { assets.sprite("hook"); }, "missing sprite: hook"},
        {[&] { assets.texture("atlas"); }, "missing texture: atlas"},
        {[&] { assets.LoadTexture("/no/such/art.png", "art"); }, "missing image: /no/such/art.png"},
        {[] { FontFiles{"/no/such/Regular.ttf"}.Check(); }, "missing font: /no/such/Regular.ttf"},
    };
    for (const auto& [ask, message] : cases) {
        try {
            ask();
            ADD_FAILURE() << "no error for " << message;
        } catch (const AssetError& e) {
            EXPECT_EQ(e.what(), message);
        }
    }
}

TEST(Assets, LoadsAPngFileAsItWasWritten) {
    const auto file = std::filesystem::path(QUILL_BINARY_DIR) / "test-output" / "swatch.png";
    std::filesystem::create_directories(file.parent_path());
    // Three columns of 3 pixels make the width 9. The last colour is half transparent: 0x8040c020
    // is alpha 128, red 64, green 192, blue 32, so the alpha has to survive the file too.
    auto made = Stripes({0xff0000ff, 0xffff0000, 0x8040c020}, 3, 5);
    std::string error;
    ASSERT_TRUE(SavePng(made->surface(), file, &error)) << error;
    Assets assets;
    auto loaded = assets.LoadTexture(file, "swatch");
    EXPECT_EQ(loaded->width(), 9);
    EXPECT_EQ(loaded->height(), 5);
    EXPECT_EQ(assets.texture("swatch"), loaded);
    const std::pair<float, testing_support::Rgba> stripes[] = {
        {1, {0, 0, 255, 255}}, {4, {255, 0, 0, 255}}, {7, {64, 192, 32, 128}}};
    // The x values 1, 4 and 7 are the middles of the columns, and y = 2 is the middle of five
    // rows. Tolerance 0 demands the exact colours.
    for (const auto& [x, colour] : stripes) {
        const testing_support::Rgba p = testing_support::PixelAt(loaded->surface(), x, 2);
        EXPECT_TRUE(testing_support::Near(p, colour, 0))
            << "at " << x << ": " << p.r << " " << p.g << " " << p.b << " " << p.a;
    }
}

TEST(Assets, AFileThatIsNoPngIsUnreadable) {
    const auto file = std::filesystem::path(QUILL_BINARY_DIR) / "test-output" / "not-a.png";
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << "GIF89a, not what it says";
    Assets assets;
    try {
        assets.LoadTexture(file, "fake");
        ADD_FAILURE() << "no error";
    } catch (const AssetError& e) {
        // Only the start of the message is compared, up to the opening bracket, so the detail
        // after it may vary.
        EXPECT_EQ(std::string(e.what()).rfind("unreadable image: " + file.string() + " (", 0), 0u)
            << e.what();
    }
    // A failed load must not leave an entry under the requested name.
    EXPECT_FALSE(assets.HasTexture("fake"));
}

}  // namespace
}  // namespace eng

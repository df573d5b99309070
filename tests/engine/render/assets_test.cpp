#include <gtest/gtest.h>

#include <SDL_image.h>

#include <functional>

#include "engine/render/Assets.h"
#include "engine/render/PixelCanvas.h"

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
    gem.name = "gem";
    assets.AddSprite(gem);
    EXPECT_EQ(assets.texture("stripes"), texture);
    EXPECT_EQ(assets.sprite("gem").texture, texture);
    EXPECT_TRUE(assets.HasSprite("gem"));
    EXPECT_FALSE(assets.HasSprite("stripes"));
}

TEST(Assets, AnythingMissingIsOneLineNamingIt) {
    Assets assets;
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

TEST(Assets, LoadsAnImageFile) {
    const auto file = std::filesystem::path(QUILL_BINARY_DIR) / "test-output" / "swatch.png";
    std::filesystem::create_directories(file.parent_path());
    auto made = Stripes({0xff0000ff, 0xffff0000}, 3, 5);
    ASSERT_EQ(IMG_SavePNG(made->surface(), file.string().c_str()), 0);
    Assets assets;
    auto loaded = assets.LoadTexture(file, "swatch");
    EXPECT_EQ(loaded->width(), 6);
    EXPECT_EQ(loaded->height(), 5);
    EXPECT_EQ(assets.texture("swatch"), loaded);
}

}  // namespace
}  // namespace eng

// The game hands the window system its icon as it starts.
#include <gtest/gtest.h>

#include <SDL.h>

#include <sstream>

#include "engine/app/CommandLine.h"
#include "engine/app/Engine.h"
#include "engine/backend/Backend.h"
#include "engine/render/Sprite.h"
#include "game/scenes/Scenes.h"
#include "support/TempDir.h"

namespace {

// A backend that draws nothing and keeps a copy of the icon it is handed, so the test can read its
// pixels. Init reports success so that the engine's start carries on.
class IconBackend final : public eng::Backend {
  public:
    // The converted surface belongs to this object; it stays null if no icon ever came.
    ~IconBackend() override {
        if (icon)
            SDL_FreeSurface(icon);
    }
    bool Init(eng::Services&, std::string*) override { return true; }
    void PollEvents(eng::Services&) override {}
    void Present(eng::Scene&) override {}
    bool SaveShot(const std::filesystem::path&, std::string*) override { return false; }
    bool realTime() const override { return false; }
    void SetIcon(const eng::Texture& picture) override {
        // Conversion makes a new surface, so the copy does not depend on the texture's lifetime,
        // and its fixed 32-bit format is what AlphaAt reads.
        icon = SDL_ConvertSurfaceFormat(picture.surface(), SDL_PIXELFORMAT_ARGB8888, 0);
    }
    SDL_Surface* icon = nullptr;
};

// Needs an ARGB8888 surface and a point inside it. Rows are pitch bytes apart, which may be more
// than width times 4. Alpha is the top byte: 0xFF102030 shifted right by 24 gives 255.
Uint8 AlphaAt(SDL_Surface* s, int x, int y) {
    const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
    Uint32 pixel;
    SDL_memcpy(&pixel, row + x * 4, 4);
    return static_cast<Uint8>(pixel >> 24);
}

TEST(WindowIcon, TheGameGivesTheWindowASquareIconWithItsShapeOnClear) {
    testing_support::TempDir dir;
    auto backend = std::make_unique<IconBackend>();
    // Taken before the move, which empties the pointer; it stays good while the engine keeps the
    // backend.
    IconBackend& seen = *backend;
    eng::Engine engine(std::move(backend));
    eng::Options options = {};
    options.dataDir = dir.path().string();
    options.headless = true;
    std::ostringstream err;
    ASSERT_EQ(eng::PrepareEngine(engine, options, game::Definition(), err), 0) << err.str();
    ASSERT_NE(seen.icon, nullptr);
    const int size = seen.icon->w;
    EXPECT_EQ(seen.icon->h, size);
    EXPECT_GE(size, 64);
    // The corners are tested one pixel in from the edge: for a size of 64 that is 1 and 62.
    for (auto [x, y] : {std::pair{1, 1}, {size - 2, 1}, {1, size - 2}, {size - 2, size - 2}})
        EXPECT_EQ(AlphaAt(seen.icon, x, y), 0) << x << "," << y;
    EXPECT_EQ(AlphaAt(seen.icon, size / 2, size / 2), 255);
}

}  // namespace

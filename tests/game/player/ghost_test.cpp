/*
 * Boots whole games on a temporary directory to follow the ghost of the best run from recording to
 * replay. A run that raises the best leaves its path, one point per frame, in a file, and the next
 * game started on that directory loads it and replays it from the launch. The directory is shared
 * between two harnesses, and the first must be gone before the second boots. Further tests cover
 * shorter runs, the setting that hides the ghost, and files that can't be used.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/platform/Files.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/GameSettings.h"
#include "game/core/GameVersion.h"
#include "game/persistence/GhostFile.h"
#include "game/player/Ghost.h"
#include "game/scenes/GameHarness.h"

namespace {

using game_testing::Boot;
using game_testing::GameHarness;

std::filesystem::path GhostPath(GameHarness& g) {
    return g.dir()->path() / game::GhostFile::kFileName;
}

// A run that launches, lets the hook hang a while and then falls out of view; the frames it took.
int RunAndFall(GameHarness& g, int hooks = 0) {
    g.h().Run("key Space");
    for (int i = 0; i < hooks; ++i) {
        g.Frames(20);
        g.h().Run("key J");
        g.Frames(40);
    }
    return g.FallUntilGameOver();
}

TEST(Ghost, ARunThatRaisesTheBestIsKeptAndTheNextRunRacesIt) {
    auto dir = std::make_shared<testing_support::TempDir>();
    // Declared outside the block because the first game is destroyed before the second one is
    // compared with its run.
    game::GhostRun best;
    {
        GameHarness g(game_testing::Setup{}.Dir(dir), Boot::Run);
        game::Ghost& ghost = g.Find<game::Ghost>();
        EXPECT_EQ(ghost.bestFrames, 0);
        EXPECT_FALSE(ghost.marker->activeSelf()) << "no best run yet";
        RunAndFall(g, 3);
        ASSERT_TRUE(g.gm().newBest);
        const auto kept = game::GhostFile(dir->path(), game::kGameVersion).Load();
        ASSERT_TRUE(kept);
        best = *kept;
        // The distance kept with the path is the run's score, and the second game puts its marker
        // at that x.
        EXPECT_NEAR(best.distance, g.gm().score, 1e-4f);
        EXPECT_EQ(static_cast<int>(best.path.size()), ghost.runFrames);
        EXPECT_EQ(ghost.bestFrames, ghost.runFrames);
        EXPECT_GT(best.path.size(), 100u);
    }
    GameHarness g(game_testing::Setup{}.Dir(dir), Boot::Run);
    game::Ghost& ghost = g.Find<game::Ghost>();
    EXPECT_EQ(ghost.bestFrames, static_cast<int>(best.path.size()));
    EXPECT_TRUE(ghost.marker->activeSelf());
    EXPECT_NEAR(ghost.marker->transform().position().x, best.distance, 1e-4f);
    // -1 means no frame of the path is shown yet.
    EXPECT_EQ(ghost.frame, -1) << "waits for the launch";
    EXPECT_FALSE(ghost.ghostSprite->enabled());
    g.h().Run("key Space");
    g.Frames(30);
    // The ghost is where the best run's player was as many frames after its launch.
    const eng::Json inspected = g.h().Inspect("Ghost")[0];
    const int frame = inspected["fields"]["frame"];
    // The index counts from 0: after 30 recorded frames the ghost stands at point 29. The lower
    // bound of 20 below rules out a ghost that has barely started.
    EXPECT_EQ(frame, ghost.runFrames - 1);
    EXPECT_GT(frame, 20);
    const eng::Vec2 was = best.path[static_cast<size_t>(frame)];
    EXPECT_NEAR(inspected["position"][0].get<float>(), was.x, 1e-4f);
    EXPECT_NEAR(inspected["position"][1].get<float>(), was.y, 1e-4f);
    EXPECT_TRUE(ghost.ghostSprite->enabled());
    EXPECT_LT(ghost.ghostSprite->color.a, 1) << "see-through";
}

TEST(Ghost, AShorterRunLeavesTheBestRunsGhostAsItIs) {
    auto dir = std::make_shared<testing_support::TempDir>();
    {
        GameHarness g(game_testing::Setup{}.Dir(dir), Boot::Run);
        RunAndFall(g, 3);
    }
    const std::string kept = eng::ReadWholeFile(dir->path() / game::GhostFile::kFileName).data;
    // Without this, two missing files would compare as equal and the test would pass for nothing.
    ASSERT_FALSE(kept.empty());
    GameHarness g(game_testing::Setup{}.Dir(dir), Boot::Run);
    RunAndFall(g);
    EXPECT_FALSE(g.gm().newBest);
    // The whole content is compared, so even rewriting the same path with another distance would
    // fail.
    EXPECT_EQ(eng::ReadWholeFile(GhostPath(g)).data, kept);
}

TEST(Ghost, TheSettingHidesGhostAndBannerAndTheRunIsKeptAllTheSame) {
    auto dir = std::make_shared<testing_support::TempDir>();
    // Written before the game boots, so that it starts with the ghost switched off.
    std::ofstream(dir->path() / "settings.json")
        << R"({"leaderboardUrl": "http://127.0.0.1:0/lb/", "ghost": false})";
    {
        GameHarness g(game_testing::Setup{}.Dir(dir), Boot::Run);
        RunAndFall(g, 2);
        // Recording does not depend on the setting: the file exists although the ghost was hidden
        // for the whole run.
        EXPECT_TRUE(std::filesystem::exists(GhostPath(g)));
    }
    GameHarness g(game_testing::Setup{}.Dir(dir), Boot::Run);
    game::Ghost& ghost = g.Find<game::Ghost>();
    g.h().Run("key Space");
    g.Frames(30);
    EXPECT_FALSE(ghost.shown);
    // The run has been going for 30 frames, yet a hidden ghost does not advance.
    EXPECT_EQ(ghost.frame, -1);
    EXPECT_FALSE(ghost.ghostSprite->enabled());
    EXPECT_FALSE(ghost.marker->activeSelf());
    // The settings screen's switch brings it back at once.
    g.h().Run("invoke SettingsMenu.ToggleGhost");
    g.Frames(1);
    EXPECT_TRUE(ghost.shown);
    EXPECT_TRUE(ghost.ghostSprite->enabled());
    EXPECT_TRUE(ghost.marker->activeSelf());
}

TEST(Ghost, AFileOfAnotherVersionOrUnreadableIsIgnoredWithOneLineAndReplacedByTheNextBest) {
    // The directory is a dummy, since this object just encodes and decodes text in memory.
    const game::GhostFile file("unused", game::kGameVersion);
    const std::string good = file.Encode({12.5f, {{1, 2}, {3.25f, -4}}});
    // Replaces the first occurrence of a piece of the good text. A piece that does not occur makes
    // std::string::replace throw, so a changed format can't silently turn a bad case into a good
    // one.
    auto swap = [&good](const std::string& from, const std::string& to) {
        std::string text = good;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    // In order: another format number, another game version, JSON cut short, a coordinate without
    // its partner, and a coordinate that is no number. Points are stored as a flat list of x and y
    // in hundredths, so (3.25, -4) becomes 325, -400.
    for (const std::string& bad :
         {swap("\"format\":1", "\"format\":2"), swap(game::kGameVersion, "0.9"),
          std::string("{\"format\":"), swap("[100,200,325,-400]", "[100,200,325]"),
          swap("[100,200,325,-400]", "[100,200,325,\"x\"]")}) {
        auto dir = std::make_shared<testing_support::TempDir>();
        std::ofstream(dir->path() / game::GhostFile::kFileName) << bad;
        // The capture has to begin before the boot, because the file is read and the line logged
        // while the harness is constructed.
        testing::internal::CaptureStderr();
        GameHarness g(game_testing::Setup{}.Dir(dir), Boot::Run);
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
        EXPECT_NE(log.find(game::GhostFile::kFileName + std::string(" is ignored")),
                  std::string::npos)
            << log;
        game::Ghost& ghost = g.Find<game::Ghost>();
        EXPECT_EQ(ghost.bestFrames, 0) << bad;
        RunAndFall(g, 2);
        EXPECT_GT(ghost.bestFrames, 0);
        // The unusable file must not block saving: after the run a file of the current version
        // loads.
        EXPECT_TRUE(game::GhostFile(dir->path(), game::kGameVersion).Load()) << bad;
    }
    // The unaltered text must decode, which shows that the cases above failed because of their
    // changes. 12.5 and 3.25 have exact float values, so they are compared without a tolerance.
    const auto back = file.Decode(good, nullptr);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->distance, 12.5f);
    ASSERT_EQ(back->path.size(), 2u);
    EXPECT_EQ(back->path[1].x, 3.25f);
    EXPECT_EQ(back->path[1].y, -4);
}

}  // namespace

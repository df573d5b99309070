// The golden replay: a seeded run of a little over three minutes (the free gems' advertisement, a
// wing charge bought, a wing flight past 50 m into the arrows and bats, a death, a continue
// through the advertisement and a run that races the first one's ghost) replays to the same
// final scene, whose dump must keep this hash.
//
// After a change that moves the game's play on purpose, record it again and take the hash it
// prints:
//   scripts/golden-replay build/ci      (rewrites tests/data/replays/golden.replay)
#include <gtest/gtest.h>

#include <fstream>

#include "engine/app/CommandLine.h"
#include "engine/app/ReplayFormat.h"
#include "engine/platform/Files.h"
#include "game/scenes/Scenes.h"
#include "support/TempDir.h"

namespace {

constexpr const char* kGoldenDumpHash = "8ba19ffc64f6fd9f";
const std::filesystem::path kReplay =
    std::filesystem::path(QUILL_TEST_DATA) / "replays" / "golden.replay";

TEST(GoldenReplay, ASeededRunOfThreeMinutesReplaysToItsStoredSceneDump) {
    const std::string text = eng::ReadWholeFile(kReplay).data;
    const size_t end = text.rfind("\nend ");
    ASSERT_NE(end, std::string::npos);
    EXPECT_GE(std::stoll(text.substr(end + 5)), 3 * 60 * 60) << "three minutes of frames";

    testing_support::TempDir dir;
    const std::filesystem::path script = dir / "after.txt";
    std::ofstream(script) << "dump\ninspect GameManager\ninspect Ghost\n";
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int status =
        eng::AppMain({"--headless", "--replay", kReplay.string(), "--script", script.string()},
                     game::Definition());
    std::istringstream out(testing::internal::GetCapturedStdout());
    const std::string err = testing::internal::GetCapturedStderr();
    ASSERT_EQ(status, 0) << err;
    std::string dump, manager, ghost;
    std::getline(out, dump);
    std::getline(out, manager);
    std::getline(out, ghost);
    EXPECT_EQ(eng::TextHash(dump), kGoldenDumpHash);
    // What the run is for: the wing flight's distance, the continue, the ghost of the best run.
    const eng::Json gm = eng::Json::parse(manager)[0]["fields"];
    EXPECT_GE(gm["highScore"].get<int>(), 300);
    const eng::Json g = eng::Json::parse(ghost)[0]["fields"];
    EXPECT_NEAR(g["bestDistance"].get<float>(), gm["highScore"].get<float>(), 1);
    EXPECT_GT(g["bestFrames"].get<int>(), 0);
}

}  // namespace

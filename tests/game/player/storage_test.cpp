/*
 * Checks which save store the player uses and what carries over from one start to the next. At the
 * first start the answer to a permission request is stored as the preference "IsInternal"; later
 * starts read that value, and it selects the private or the shared store the record is loaded
 * from. Building a PlayerHarness already performs the start and the load, so files, preferences
 * and services must be in place before it. Tests of persistence build a second harness or a
 * separate store object on the same TempDir.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "engine/app/CommandLine.h"
#include "engine/app/Engine.h"
#include "game/core/GameSettings.h"
#include "game/persistence/SaveLoad.h"
#include "game/player/PlayerFixture.h"
#include "support/FileSystem.h"

namespace {

using game::Data;
using player_testing::PlayerHarness;
using player_testing::PlayerSetup;
using testing_support::TempDir;

// Lets a test write or read the private save without a running engine. Just the directory is set,
// so the rest of the configuration keeps its defaults.
game::SaveLoadInternal PrivateStore(const std::filesystem::path& dataDir) {
    game::SaveLoadInternalConfig config;
    config.dataDir = dataDir;
    return game::SaveLoadInternal(config);
}

// Answers every permission request with `answer` and counts the requests.
struct PermissionProbe {
    eng::PermissionAnswer answer = eng::PermissionAnswer::Denied;
    int requests = 0;
    // The returned function swaps the permission service before the player starts. It captures
    // this probe by pointer, so the probe must outlive the harness. The answer is read at the time
    // of the request, and the count runs on over several harnesses.
    std::function<void(eng::Engine&)> Prepare() {
        return [this](eng::Engine& engine) {
            engine.services().permissions = eng::Permissions([this](const std::string& name) {
                EXPECT_EQ(name, "android.permission.WRITE_EXTERNAL_STORAGE");
                ++requests;
                return answer;
            });
        };
    }
};

// Anything but a grant selects the private store, stored as 1; a grant is stored as -1 and selects
// the shared one.
TEST(PlayerStorage, TheFirstStartAsksOnceAndEveryLaterStartReadsTheChoice) {
    struct Case {
        eng::PermissionAnswer answer;
        int stored;
        bool internal;
    };
    const Case cases[] = {{eng::PermissionAnswer::Denied, 1, true},
                          {eng::PermissionAnswer::ShouldAsk, 1, true},
                          {eng::PermissionAnswer::Granted, -1, false}};
    for (const Case& c : cases) {
        auto dir = std::make_shared<TempDir>();
        // Declared outside the inner scope, so the count covers both starts: still 1 after the
        // second means that nobody was asked again.
        PermissionProbe probe{c.answer};
        {
            PlayerHarness p(PlayerSetup(), dir, probe.Prepare());
            EXPECT_EQ(probe.requests, 1);
            EXPECT_EQ(p.h().services().prefs.GetInt("IsInternal"), c.stored);
            EXPECT_EQ(p.player().isInternal, c.internal);
        }
        // The answer would now be the opposite; the stored choice wins and nobody is asked.
        probe.answer = c.internal ? eng::PermissionAnswer::Granted : eng::PermissionAnswer::Denied;
        PlayerHarness again(PlayerSetup(), dir, probe.Prepare());
        EXPECT_EQ(probe.requests, 1);
        EXPECT_EQ(again.player().isInternal, c.internal);
        EXPECT_EQ(again.h().services().prefs.GetInt("IsInternal"), c.stored);
    }
}

// 0 is the telling case: it is a stored choice like the others, so it must not be mistaken for a
// missing one and lead to a new request.
TEST(PlayerStorage, AStoredValueOtherThanOneMeansTheSharedStore) {
    for (int stored : {1, -1, 0, 7}) {
        auto dir = std::make_shared<TempDir>();
        {
            // Closed at the end of this scope, before the harness opens the same preferences file.
            eng::Prefs prefs(dir->path() / "prefs.json");
            prefs.SetInt("IsInternal", stored);
        }
        PermissionProbe probe;
        PlayerHarness p(PlayerSetup(), dir, probe.Prepare());
        EXPECT_EQ(probe.requests, 0) << stored;
        EXPECT_EQ(p.player().isInternal, stored == 1) << stored;
    }
}

TEST(PlayerStorage, TheFirstFrameLoadsTheRecordOfTheChosenStoreOnly) {
    auto dir = std::make_shared<TempDir>();
    Data saved;
    saved.SetGem(1234);
    saved.SetWingValue(true);
    saved.SetShieldValue(true);
    saved.SetHookMasterValue(true);
    saved.SetUsername(std::string("Wren"));
    PrivateStore(dir->path()).Save(saved);

    PermissionProbe denied;
    PlayerHarness p(PlayerSetup(), dir, denied.Prepare());
    game::CharacterController2D& c = p.player();
    // Compares whole records, so a field that gets lost on the way fails here even without a check
    // of its own below.
    EXPECT_EQ(c.data, saved);
    EXPECT_EQ(c.ReturnGemCount(), 1234);
    EXPECT_TRUE(c.hasWing);
    EXPECT_TRUE(c.hasShield);
    EXPECT_TRUE(c.ReturnHookMaster());
    EXPECT_EQ(c.ReturnUsername(), std::optional<std::string>("Wren"));
    EXPECT_TRUE(c.wingsAnimator->gameObject().activeSelf()) << "a wing charge shows the wings";

    // The shared store has no file of its own: a fresh record, whatever the private one holds.
    auto other = std::make_shared<TempDir>();
    // The private save is present here too, so an empty record proves that the shared store does
    // not fall back on it.
    PrivateStore(other->path()).Save(saved);
    PermissionProbe granted{eng::PermissionAnswer::Granted};
    PlayerHarness shared(PlayerSetup(), other, granted.Prepare());
    EXPECT_EQ(shared.player().data, Data());
    EXPECT_EQ(shared.player().ReturnGemCount(), 0);
    EXPECT_FALSE(shared.player().wingsAnimator->gameObject().activeSelf());
}

TEST(PlayerStorage, TheSharedStoreLivesUnderTheSharedDirWhenOneIsNamed) {
    auto dir = std::make_shared<TempDir>();
    const std::filesystem::path shared = dir->path() / "shared";
    PermissionProbe granted{eng::PermissionAnswer::Granted};
    eng::Options options;
    options.dataDir = dir->path().string();
    options.sharedDir = shared.string();
    // Both services are replaced in one function, as the paths and the permission must be settled
    // before the player chooses and opens its store.
    PlayerHarness p(PlayerSetup(), dir, [&](eng::Engine& engine) {
        granted.Prepare()(engine);
        engine.services().paths = eng::PathsFor(options);  // as --shared-dir sets it
    });
    p.player().gemCount = 12;
    p.player().SaveAllProgress();
    game::SaveLoadExternalConfig config;
    config.dataDir = dir->path();
    config.sharedRoot = shared;
    // Read back through a separate store pointed at the shared directory, so the save must really
    // have landed there.
    const auto saved = game::SaveLoadExternal(config).Load();
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->ReturnGem(), 12);
}

TEST(PlayerStorage, TheStartRemovesWhatKilledWritesOfTheSaveAndThePrefsLeft) {
    auto dir = std::make_shared<TempDir>();
    // The suffix is the id of a process that has ended, so both files look like writes that were
    // cut off when their process died.
    const std::string ended = std::to_string(testing_support::EndedPid());
    const auto saveLeftover = dir->path() / ("rchr.rrw.tmp." + ended);
    const auto prefsLeftover = dir->path() / ("prefs.json.tmp." + ended);
    std::ofstream(saveLeftover) << "half";
    std::ofstream(prefsLeftover) << "{";
    // Keeps what the start prints out of the test log; the captured text is not examined.
    testing::internal::CaptureStderr();
    PlayerHarness p(PlayerSetup(), dir);
    testing::internal::GetCapturedStderr();
    EXPECT_FALSE(std::filesystem::exists(saveLeftover));
    EXPECT_FALSE(std::filesystem::exists(prefsLeftover));
}

// Bad content must neither stop the start nor be lost: the player begins with default data, and
// the old file is set aside under another name once a save needs its place.
TEST(PlayerStorage, AFileThatYieldsNoRecordStartsAFreshOneAndIsKeptBesideTheNextSave) {
    auto dir = std::make_shared<TempDir>();
    std::ofstream(dir->path() / "rchr.rrw") << "not a save file at all";
    PlayerHarness p(PlayerSetup(), dir);
    EXPECT_EQ(p.player().data, Data());
    p.player().gemCount = 5;
    p.player().SaveAllProgress();
    int copies = 0;
    // rfind with position 0 matches at the very start of the name, so the comparison is a prefix
    // test whose result adds 0 or 1.
    for (const auto& e : std::filesystem::directory_iterator(dir->path()))
        copies += e.path().filename().string().rfind("rchr.rrw.unreadable.", 0) == 0;
    EXPECT_EQ(copies, 1);
    // The normal file name must hold a readable record again, not just the copy beside it.
    const auto reloaded = PrivateStore(dir->path()).Load();
    ASSERT_TRUE(reloaded.has_value());
    EXPECT_EQ(reloaded->ReturnGem(), 5);
}

}  // namespace

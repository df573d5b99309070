/*
 * Makes saving really fail, by putting a folder where the save file or its temporary copy belongs,
 * and checks what the player keeps and is told. RestartLevel and ReturnMenu carry the unsaved
 * record into the new scene, which shows a warning; Exit quits all the same and reports in a
 * message box if a presenter is installed. A refused save also writes to stderr. OnDisk reads the
 * file with a loader of its own, so those checks see the disk and not the game's memory.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"
#include "game/persistence/SaveLoad.h"
#include "game/scenes/GameHarness.h"

namespace {

using game_testing::GameHarness;

std::filesystem::path SaveFile(GameHarness& g) {
    return g.dir()->path() / "rchr.rrw";
}

// A folder where the save file should be: every save is refused, as by a full disk.
void BlockTheSave(GameHarness& g) {
    // Call this before the first successful save: create_directory fails if a regular file already
    // has the name.
    std::filesystem::create_directory(SaveFile(g));
}

// Returns an empty optional when there is no save to load, so callers check that before they read
// a field.
std::optional<game::Data> OnDisk(GameHarness& g) {
    game::SaveLoadInternalConfig config;
    config.dataDir = g.dir()->path();
    return game::SaveLoadInternal(config).Load();
}

std::string WarningShown(GameHarness& g) {
    const eng::CanvasGroup& group =
        game_testing::Required(g.gm().warningTextCanvasGroup, "GameManager.warningTextCanvasGroup");
    // The text counts only while its group is visible, because a hidden group may still hold a
    // string.
    return group.alpha() > 0
               ? game_testing::Required(g.gm().warningText, "GameManager.warningText").text
               : "";
}

// The manager is passed in at each call rather than bound once, since a reload replaces it and the
// same save point is used again in the new scene.
struct SavePoint {
    const char* name;
    std::function<void(game::GameManager&)> call;
};

const std::vector<SavePoint>& ReloadingSavePoints() {
    static const std::vector<SavePoint> points{
        {"RestartLevel", [](game::GameManager& gm) { gm.RestartLevel(); }},
        {"ReturnMenu", [](game::GameManager& gm) { gm.ReturnMenu(); }},
    };
    return points;
}

TEST(SaveFailure, ARefusedSaveKeepsTheGameGoingAndTheProgressForTheNextSavePoint) {
    for (const SavePoint& point : ReloadingSavePoints()) {
        SCOPED_TRACE(point.name);
        GameHarness g;
        g.StartRun();
        // Set on the player directly, so the count exists only in memory when the save is refused.
        g.player().gemCount = 42;
        BlockTheSave(g);

        testing::internal::CaptureStderr();
        ASSERT_NO_THROW(point.call(g.gm()));
        const std::string log = testing::internal::GetCapturedStderr();
        // One line, naming the file and the reason.
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
        EXPECT_NE(log.find("quillmoor: progress not saved"), std::string::npos) << log;
        EXPECT_NE(log.find(SaveFile(g).string()), std::string::npos) << log;
        EXPECT_NE(log.find("directory"), std::string::npos) << log;

        g.Frames(2);  // the reload, then the new scene's first frame
        EXPECT_EQ(g.player().ReturnGemCount(), 42)
            << "the new scene starts from the unsaved record";
        EXPECT_EQ(g.player().ReturnUsername(), "Ann");
        EXPECT_EQ(WarningShown(g), "Progress could not be saved!");
        // The failed save must leave what stands in its way alone, not delete it to make room.
        EXPECT_TRUE(std::filesystem::is_directory(SaveFile(g)));

        // Space is back: the next save point writes what was kept, and nothing is left to warn of.
        std::filesystem::remove(SaveFile(g));
        // One more gem tells the two records apart: 43 on disk shows that the present count was
        // written, and not just the kept 42.
        g.player().gemCount += 1;
        testing::internal::CaptureStderr();
        point.call(g.gm());
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        const auto saved = OnDisk(g);
        ASSERT_TRUE(saved.has_value());
        EXPECT_EQ(saved->ReturnGem(), 43);
        EXPECT_EQ(saved->ReturnUsername(), "Ann");
        g.Frames(2);
        EXPECT_EQ(g.player().ReturnGemCount(), 43);
        // The warning belongs to the failed save only; after a good one the next scene starts
        // without it.
        EXPECT_EQ(WarningShown(g), "");
    }
}

TEST(SaveFailure, TheFileOnDiskStaysTheLastGoodSave) {
    GameHarness g;
    g.StartRun();
    g.player().gemCount = 7;
    g.gm().RestartLevel();
    g.Frames(2);
    ASSERT_TRUE(OnDisk(g).has_value());

    // A folder where the temporary copy goes refuses the write while the good file is there.
    const auto tmp = SaveFile(g).string() + ".tmp." + std::to_string(::getpid());
    // The save is written under this name, which ends in the process id, before it replaces the
    // real file. A failure at this stage leaves the 7 gems on disk untouched, while the 99 live on
    // in memory.
    std::filesystem::create_directory(tmp);
    g.player().gemCount = 99;
    testing::internal::CaptureStderr();
    ASSERT_NO_THROW(g.gm().RestartLevel());
    // Ends the capture and drops the text, which keeps the expected message out of the test
    // output.
    testing::internal::GetCapturedStderr();
    std::filesystem::remove(tmp);
    EXPECT_EQ(OnDisk(g)->ReturnGem(), 7);
    g.Frames(2);
    EXPECT_EQ(g.player().ReturnGemCount(), 99);
}

// One harness at a time: the registry's instance is the newest scene's.
TEST(SaveFailure, ExitTellsThePlayerInAMessageBoxThenQuits) {
    struct Case {
        const char* name;
        bool blocked;
        bool window;  // a presenter is installed, as the window backend does
    };
    for (const Case& c :
         {Case{"refused, window", true, true}, Case{"refused, headless", true, false},
          Case{"saved, window", false, true}}) {
        SCOPED_TRACE(c.name);
        GameHarness g;
        g.StartRun();
        if (c.blocked)
            BlockTheSave(g);
        std::vector<std::string> shown;
        if (c.window)
            g.services().dialogs.SetPresenter(
                [&](const std::string& title, const std::string& text) {
                    // Title and text are joined so that the searches below find a phrase in
                    // either.
                    shown.push_back(title + "|" + text);
                    return true;
                });
        testing::internal::CaptureStderr();
        ASSERT_NO_THROW(g.gm().Exit());
        const std::string log = testing::internal::GetCapturedStderr();
        // The quit is requested whether or not the save worked, so a full disk cannot keep the
        // player in the game.
        EXPECT_TRUE(g.services().sceneManager->QuitRequested());
        if (!c.blocked) {
            EXPECT_EQ(log, "");
            // A presenter is installed in this case as well, so the empty list shows that a good
            // save opens no box.
            EXPECT_TRUE(shown.empty());
            EXPECT_TRUE(OnDisk(g).has_value());
            continue;
        }
        EXPECT_NE(log.find("progress not saved"), std::string::npos) << log;
        EXPECT_NE(log.find(SaveFile(g).string()), std::string::npos) << log;
        // Without a window there is no box to check, and the line on stderr is the whole report.
        if (!c.window)
            continue;
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_NE(shown[0].find("could not be saved"), std::string::npos) << shown[0];
        EXPECT_NE(shown[0].find(SaveFile(g).string()), std::string::npos) << shown[0];
    }
}

}  // namespace

/*
 * Runs the save tool in process, with string streams for its input and output, against a temporary
 * data folder whose settings name their own pass phrase. CustomFolder writes those settings and a
 * first save, Tool runs one command, and the result is read back through the game's own save
 * classes. A save that loads with the expected gems therefore proves that the tool found the right
 * folder and phrase.
 */
#include "game/core/SaveTool.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "game/persistence/SaveLoad.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// What one run leaves behind: the exit status, 0 for success and 2 for bad arguments, and the text
// of both output streams.
struct Outcome {
    int status;
    std::string out;
    std::string err;
};

Outcome Tool(const std::vector<std::string>& args, const std::string& input = "") {
    std::istringstream in(input);
    std::ostringstream out, err;
    const int status = game::RunSaveTool(args, in, out, err);
    return {status, out.str(), err.str()};
}

constexpr const char* kPhrase = "a phrase of the player's own";

// A data folder whose settings name their own pass phrase, holding a save written under it.
struct CustomFolder {
    // Must stay declared before dataDir, whose initialiser uses it; members are initialised in the
    // order of declaration.
    testing_support::TempDir tmp;
    fs::path dataDir = tmp.path() / "storage" / "Android" / "data" / "quillmoor" / "files";
    CustomFolder() {
        fs::create_directories(dataDir);
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before anything reads the settings. Its folder has to exist by then, or the
        // file would not open.
        std::ofstream(dataDir / "settings.json") << nlohmann::json{
            {"saveInternalPassPhrase", kPhrase},
            {"saveExternalPassPhrase", kPhrase}}.dump();
        game::Data d;
        d.SetGem(77);
        Store().Save(d);
    }
    game::SaveLoadInternal Store() const { return game::SaveLoadInternal({dataDir, kPhrase}); }
};

TEST(SaveTool, BothFormsOfTheDataDirReadTheSettingsOfThatFolder) {
    for (const bool joined : {false, true}) {
        SCOPED_TRACE(joined ? "--data-dir=D" : "--data-dir D");
        CustomFolder f;
        // Takes the arguments by value and appends to its own copy, so the same helper serves both
        // the show and the write command.
        auto withDataDir = [&](std::vector<std::string> args) {
            if (joined) {
                args.push_back("--data-dir=" + f.dataDir.string());
            } else {
                args.push_back("--data-dir");
                args.push_back(f.dataDir.string());
            }
            return args;
        };
        const Outcome shown = Tool(withDataDir({"show"}));
        ASSERT_EQ(shown.status, 0) << shown.err;
        // The 77 was saved under the folder's phrase, so reading it back shows that the tool took
        // the phrase from that folder's settings.
        EXPECT_EQ(nlohmann::json::parse(shown.out)["gem"], 77);

        const Outcome written = Tool(withDataDir({"write"}), R"({"gem": 78})");
        ASSERT_EQ(written.status, 0) << written.err;
        // Written under the folder's own phrase; the real save was not taken for unreadable.
        const auto back = f.Store().Load();
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(back->ReturnGem(), 78);
        EXPECT_EQ(written.out.find("kept"), std::string::npos) << written.out;
        for (const auto& e : fs::directory_iterator(f.dataDir))
            EXPECT_EQ(e.path().filename().string().find("unreadable"), std::string::npos)
                << e.path();
    }
}

TEST(SaveTool, TheSharedDirAndSettingsOptionsAreTheGamesOwn) {
    CustomFolder f;
    const fs::path shared = f.tmp.path() / "elsewhere";
    const fs::path settings = f.tmp.path() / "moved-settings.json";
    // With the settings moved out of the data folder, only the --settings option can lead the tool
    // to the phrase.
    fs::rename(f.dataDir / "settings.json", settings);
    const Outcome written =
        Tool({"write", "--store", "external", "--data-dir", f.dataDir.string(),
              "--shared-dir=" + shared.string(), "--settings", settings.string()},
             R"({"gem": 5})");
    ASSERT_EQ(written.status, 0) << written.err;
    const auto back =
        game::SaveLoadExternal({f.dataDir, kPhrase, game::kDefaultLibraryName, shared}).Load();
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->ReturnGem(), 5);
    EXPECT_FALSE(fs::exists(f.tmp.path() / ".Quillmoor")) << "not four levels up";

    // In turn: an empty value, a missing value, and an option the tool does not accept even with a
    // value. They must end with status 2 and a message of exactly one line, counted by its
    // newlines.
    for (const auto& bad : std::vector<std::vector<std::string>>{
             {"show", "--data-dir="}, {"show", "--shared-dir"}, {"show", "--seed", "3"}}) {
        const Outcome r = Tool(bad);
        EXPECT_EQ(r.status, 2) << bad.back();
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
}

}  // namespace

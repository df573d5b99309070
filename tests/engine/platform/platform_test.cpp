/*
 * Checks stored preferences, declared settings, random ranges, the shared storage path and basic
 * file writing. Most storage tests write text, load it through one object, change or save it, then
 * compare the raw text on disk or what a second object reads. Load and Save return an optional
 * error, so a false result means success. Temporary folders keep the tests apart.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/platform/Files.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Random.h"
#include "engine/platform/Settings.h"
#include "support/TempDir.h"

using testing_support::TempDir;

namespace {
// Reads through a plain stream, so the text on disk is seen without the engine's own reader. A
// file that can't be opened gives an empty string.
std::string Slurp(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}
// Replaces the old content; the unnamed stream is closed, and so flushed, when the statement ends.
void Write(const std::filesystem::path& p, const std::string& text) {
    std::ofstream(p) << text;
}
}  // namespace

TEST(Prefs, SurviveANewInstanceAndAbsentKeysReadZero) {
    TempDir dir;
    {
        // The inner scope ends this instance before the next is made, so the values can reach the
        // second one through the file alone.
        eng::Prefs prefs(dir / "prefs.json");
        prefs.SetInt("MusicOff", 1);
        prefs.SetInt("IsInternal", -1);
    }
    eng::Prefs again(dir / "prefs.json");
    EXPECT_EQ(again.GetInt("MusicOff"), 1);
    EXPECT_EQ(again.GetInt("IsInternal"), -1);
    EXPECT_EQ(again.GetInt("SoundOff"), 0);
}

TEST(Prefs, MalformedFileReadsEmptyAndIsKeptUntilTheNextWrite) {
    // The first text is cut short; the second is well formed, but 1e400 is too large for a double.
    // Either way the whole file is passed over, including the readable MusicOff.
    for (const std::string broken :
         {"{\"MusicOff\": 1,", "{\"MusicOff\": 1, \"SoundOff\": 1e400}"}) {
        TempDir dir;
        Write(dir / "prefs.json", broken);
        eng::Prefs prefs(dir / "prefs.json");
        EXPECT_EQ(prefs.GetInt("MusicOff"), 0) << broken;
        // Loading must not rewrite the broken text; it is replaced by the first SetInt.
        EXPECT_EQ(Slurp(dir / "prefs.json"), broken);
        prefs.SetInt("SoundOff", 1);
        eng::Prefs again(dir / "prefs.json");
        EXPECT_EQ(again.GetInt("SoundOff"), 1);
    }
}

TEST(Settings, DefaultsFileOverridesAndFaultsNamePosition) {
    TempDir dir;
    eng::Settings s;
    s.Declare("leaderboardUrl", "http://127.0.0.1:8080/lb/");
    s.Declare("adsReady", true);
    // A missing file is no error, and the declared defaults stay.
    EXPECT_FALSE(s.Load(dir / "absent.json"));
    EXPECT_EQ(s.GetString("leaderboardUrl"), "http://127.0.0.1:8080/lb/");

    Write(dir / "ok.json", "{\"adsReady\": false}");
    EXPECT_FALSE(s.Load(dir / "ok.json"));
    EXPECT_FALSE(s.GetBool("adsReady"));

    const std::string bad = "{\n  \"adsReady\": tru\n}";
    Write(dir / "bad.json", bad);
    auto error = s.Load(dir / "bad.json");
    ASSERT_TRUE(error);
    // The broken word stands on the second line, hence ":2:" after the file name.
    EXPECT_NE(error->find("bad.json:2:"), std::string::npos) << *error;
    EXPECT_EQ(Slurp(dir / "bad.json"), bad);

    // The syntax is fine and the number is what can't be held, so the error names the entry
    // instead of a line.
    const std::string huge = "{\"adsReady\": true, \"leaderboardUrl\": 1e400}";
    Write(dir / "huge.json", huge);
    error = s.Load(dir / "huge.json");
    ASSERT_TRUE(error);
    EXPECT_EQ(*error, (dir / "huge.json").string() +
                          ": entry \"leaderboardUrl\": number overflow parsing '1e400'");
    EXPECT_EQ(Slurp(dir / "huge.json"), huge);

    // The default was a bool, so a string is refused, as is a key that was never declared.
    Write(dir / "wrongtype.json", "{\"adsReady\": \"yes\"}");
    EXPECT_TRUE(s.Load(dir / "wrongtype.json"));
    Write(dir / "unknown.json", "{\"nope\": 1}");
    EXPECT_TRUE(s.Load(dir / "unknown.json"));
}

// Save writes the changed entries into the file as it stands and nothing else, and never a file
// that could not be loaded.
TEST(Settings, SaveWritesOnlyItsEntriesIntoTheFileAsItStands) {
    // Makes a new set with the same declarations each time, so a second object can stand for a new
    // start of the program.
    auto declared = [] {
        eng::Settings s;
        s.Declare("keyJump", "Space");
        s.Declare("keyHook", "J");
        // The check returns nothing for a value it accepts and the reason for one it refuses: 40
        // passes, 120 and 300 don't.
        s.Declare("volume", 100, [](const nlohmann::json& v) -> std::optional<std::string> {
            if (v.get<double>() <= 100)
                return std::nullopt;
            return "is too loud";
        });
        return s;
    };
    struct Case {
        const char* file;  // nullptr: no file
        std::vector<std::pair<std::string, nlohmann::json>> values;
        const char* written;  // the file afterwards; nullptr: still none
        bool saved;
    };
    // The uneven spacing is deliberate: it would be lost if the file were written out afresh
    // instead of edited in place.
    const char* kEdited = "{\n  \"volume\": 40,  \"keyHook\":\"k\"\n}\n";
    const Case cases[] = {
        {kEdited, {{"keyHook", "L"}}, "{\n  \"volume\": 40,  \"keyHook\":\"L\"\n}\n", true},
        {kEdited,
         {{"keyJump", "Up"}},
         "{\n  \"volume\": 40,  \"keyHook\":\"k\",  \"keyJump\": \"Up\"\n}\n",
         true},
        // A default the file does not hold is not added; one it holds is written.
        {kEdited,
         {{"keyJump", "Space"}, {"keyHook", "J"}},
         "{\n  \"volume\": 40,  \"keyHook\":\"J\"\n}\n",
         true},
        {nullptr, {{"keyJump", "Space"}}, nullptr, true},
        {nullptr, {{"keyJump", "W"}}, "{\n  \"keyJump\": \"W\"\n}\n", true},
        // Refused values change nothing, written or held.
        {kEdited, {{"keyJump", "Up"}, {"volume", 120}}, kEdited, false},
        {kEdited, {{"keyJump", 3}}, kEdited, false},
        {kEdited, {{"nope", "x"}}, kEdited, false},
        // Files that did not load stay as they are.
        {"{\"keyJump\": ", {{"keyJump", "Up"}}, "{\"keyJump\": ", false},
        {"{\"volume\": 300}", {{"keyJump", "Up"}}, "{\"volume\": 300}", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file ? c.file : "(no file)");
        TempDir dir;
        const std::filesystem::path file = dir / "settings.json";
        if (c.file)
            Write(file, c.file);
        eng::Settings s = declared();
        // The broken text and the volume of 300 fail here, and Save must then leave the file
        // alone.
        const bool loads = !s.Load(file);
        const unsigned revision = s.revision();
        const auto error = s.Save(c.values);
        EXPECT_EQ(!error, c.saved) << error.value_or("");
        if (c.written)
            EXPECT_EQ(Slurp(file), c.written);
        else
            EXPECT_FALSE(std::filesystem::exists(file));
        // The checks below concern values that took effect, so refused saves and files that didn't
        // load stop here.
        if (!loads || !c.saved)
            continue;
        EXPECT_NE(s.revision(), revision);
        for (const auto& [key, value] : c.values)
            EXPECT_EQ(s.Get(key), value) << key;
        // Reads the result from disk. With no file and keyJump saved as "Space", nothing was
        // written, and the value comes from the default.
        eng::Settings again = declared();
        EXPECT_FALSE(again.Load(file));
        for (const auto& [key, value] : c.values)
            EXPECT_EQ(again.Get(key), value) << "a new start reads " << key;
    }
}

TEST(Settings, SaveLeavesAFileThatNoLongerReadsAsAnObjectOrCannotBeWritten) {
    TempDir dir;
    const std::filesystem::path file = dir / "settings.json";
    Write(file, "{}");
    eng::Settings s;
    s.Declare("keyJump", "Space");
    ASSERT_FALSE(s.Load(file));
    // The closing brace is missing, so the entry can't be placed and Save reports an error instead
    // of writing over the edit.
    Write(file, "{\"keyJump\": \"Up\"");  // the player is halfway through an edit
    EXPECT_TRUE(s.Save({{"keyJump", "K"}}));
    EXPECT_EQ(Slurp(file), "{\"keyJump\": \"Up\"");
    EXPECT_EQ(s.GetString("keyJump"), "K") << "the value holds for this run all the same";

    // A folder under the file's name makes the write fail whatever the permissions are.
    std::filesystem::remove(file);
    std::filesystem::create_directory(file);
    const auto error = s.Save({{"keyJump", "L"}});
    ASSERT_TRUE(error);
    EXPECT_NE(error->find("settings.json"), std::string::npos) << *error;
    EXPECT_TRUE(std::filesystem::is_directory(file));
}

TEST(Random, IntegerRangesExcludeTheTopFloatRangesIncludeBoth) {
    // Fixed seed, so the 2000 draws are the same in each run and sawLow can't fail by chance.
    eng::Random r(7);
    bool sawLow = false;
    for (int i = 0; i < 2000; ++i) {
        int v = r.Range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        sawLow |= v == 0;
        float f = r.Range(-1.5f, 2.5f);
        ASSERT_GE(f, -1.5f);
        ASSERT_LE(f, 2.5f);
    }
    EXPECT_TRUE(sawLow);
    // An empty integer range gives its lower bound, although the top is otherwise excluded.
    EXPECT_EQ(r.Range(5, 5), 5);
    EXPECT_EQ(r.Range(2.0f, 2.0f), 2.0f);
    // Two generators with the same seed must give the same sequence.
    eng::Random a(42), b(42);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(a.Range(0, 1000), b.Range(0, 1000));
}

TEST(Paths, SharedStorageRootIsTheFourthAncestor) {
    // Up from files: quillmoor, data, Android, then store as the fourth.
    eng::Paths p("/home/player/store/Android/data/quillmoor/files");
    EXPECT_EQ(p.SharedStorageRoot(), std::filesystem::path("/home/player/store"));
    // The trailing slash must not count as a level: from e the steps are d, c, b, a.
    eng::Paths trailing("/a/b/c/d/e/");
    EXPECT_EQ(trailing.SharedStorageRoot(), std::filesystem::path("/a"));
}

TEST(Paths, ATestsDataFolderHasItsSharedRootInsideItsOwnTemporaryFolder) {
    TempDir dir;
    const std::filesystem::path root = eng::Paths(dir.path()).SharedStorageRoot();
    // Relative to the temporary directory, the first part is the test's own folder; a root outside
    // it would begin with "..".
    const std::filesystem::path inTemp =
        root.lexically_relative(std::filesystem::temp_directory_path());
    ASSERT_FALSE(inTemp.empty()) << root;
    EXPECT_EQ(inTemp.begin()->string().rfind("quill-test-", 0), 0u) << root;
    EXPECT_TRUE(std::filesystem::is_directory(root)) << "removed with the test's folder";
}

TEST(Files, AtomicWriteReplacesWholeFileAndMissingIsNotUnreadable) {
    TempDir dir;
    EXPECT_EQ(eng::ReadWholeFile(dir / "none").status, eng::FileRead::Status::Missing);
    ASSERT_TRUE(eng::WriteFileAtomic(dir / "f", "a long first version"));
    // Shorter than the first text, so a leftover tail would show if the old content were
    // overwritten in place.
    ASSERT_TRUE(eng::WriteFileAtomic(dir / "f", "short"));
    EXPECT_EQ(eng::ReadWholeFile(dir / "f").data, "short");
    std::string error;
    EXPECT_FALSE(eng::WriteFileAtomic(dir / "no-such-folder" / "f", "x", &error));
    EXPECT_FALSE(error.empty());
    // Just "f" remains: no temporary was left behind, and the failed write didn't create its
    // folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

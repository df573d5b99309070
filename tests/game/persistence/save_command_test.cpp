/*
 * Runs the save command in-process, with string streams for its input and output and a temporary
 * directory for its files, and checks the exit status, the printed text and the files. Status 0
 * means success, 1 a file or record that could not be used, and 2 a wrong command line; the
 * failures checked here print a single line of error. SaveFile and SaveLoadExternal prepare files
 * or read them back without the command, so show and write are not only tested against each other.
 * The conversion between record and JSON is also tested directly, for the remaining time at the
 * limits of float.
 */
#include "game/persistence/SaveCommand.h"

#include "game/persistence/RecordJson.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <sstream>

#include <nlohmann/json.hpp>

#include "PersistenceTestSupport.h"
#include "support/FileSystem.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using test::FixturePath;
using test::FixtureRecords;
using test::ReadText;
using test::TempDir;
using test::WriteText;

struct Outcome {
    int status;
    std::string out;
    std::string err;
};

// Counts line feeds, so a result of 1 also means that the message ends its line.
std::size_t Lines(const std::string& s) {
    return static_cast<std::size_t>(std::count(s.begin(), s.end(), '\n'));
}

class SaveCommand : public ::testing::Test {
  protected:
    // Must stay declared before dataDir, whose initialiser uses its path; members are initialised
    // in the order of declaration.
    TempDir tmp;
    // The depth matters: the external store lies beside "a", four levels above "files", and with
    // this path it still falls inside the temporary directory. The directory is not created here.
    fs::path dataDir = tmp.path() / "s" / "a" / "b" / "c" / "files";

    Outcome Run(std::vector<std::string> args, const std::string& input = "") {
        std::istringstream in(input);
        std::ostringstream out, err;
        // dataDir is what the command falls back on when the arguments give no --data-dir.
        int status = RunSaveCommand(args, dataDir.string(), in, out, err);
        // Whatever happens, the pass phrases are never printed.
        for (const char* secret : {kInternalPassPhrase, kExternalPassPhrase}) {
            EXPECT_EQ(out.str().find(secret), std::string::npos);
            EXPECT_EQ(err.str().find(secret), std::string::npos);
        }
        return {status, out.str(), err.str()};
    }
};

TEST_F(SaveCommand, ShowPrintsTheRecordWithDataFieldNamesInOrder) {
    Outcome r = Run({"show", FixturePath("nonascii.internal.rrw").string()});
    ASSERT_EQ(r.status, 0) << r.err;
    // The ordered type keeps the keys as they were written, so comparing the dumps also checks the
    // order of the fields; plain json would sort them. Parsing both sides first makes layout
    // irrelevant.
    auto expected = nlohmann::ordered_json::parse(R"({
        "username": "Zoë 李🐉", "highScore": -1, "gem": -2147483648, "wing": false,
        "shield": true, "bossChapterLevel": 0, "hookMaster": false, "wingIndex": 1,
        "shieldIndex": 0, "selectedWeaponIndex": 0, "purchasedIndexes": [true, false, true],
        "forceFieldPurchased": false, "remainingTime": 0.1,
        "lastSavedTime": {"ticks": 630822815990000000, "kind": 1}, "enemyTracing": false})");
    EXPECT_EQ(nlohmann::ordered_json::parse(r.out).dump(), expected.dump());
    EXPECT_TRUE(r.err.empty());
}

TEST_F(SaveCommand, ShowPrintsNullForAnAbsentNameAndArray) {
    Outcome r = Run({"show", FixturePath("nullarray.internal.rrw").string()});
    ASSERT_EQ(r.status, 0) << r.err;
    auto j = nlohmann::json::parse(r.out);
    EXPECT_TRUE(j["username"].is_null());
    EXPECT_TRUE(j["purchasedIndexes"].is_null());
    EXPECT_EQ(j["gem"], 5);
}

TEST_F(SaveCommand, ShowFindsEachStoresFileUnderTheDataDirectory) {
    fs::path shared = tmp.path() / "s" / ".Quillmoor";
    fs::create_directories(dataDir);
    fs::create_directories(shared);
    fs::copy_file(FixturePath("full.internal.rrw"), dataDir / "rchr.rrw");
    // The two stores get different records, so the output tells which file was read.
    fs::copy_file(FixturePath("nullarray.external.rrw"), shared / "rchr.rrw");
    fs::path other = tmp.path() / "other" / "a" / "b" / "c" / "files";

    Outcome in = Run({"show", "--data-dir", dataDir.string()});
    Outcome ex = Run({"show", "--store=external", "--data-dir=" + dataDir.string()});
    Outcome byDefault = Run({"show"});
    // No file exists under this other root, so the failure shows that the external store is found
    // from --data-dir and not from the default directory.
    Outcome elsewhere = Run({"show", "--store", "external", "--data-dir", other.string()});
    ASSERT_EQ(in.status, 0) << in.err;
    ASSERT_EQ(ex.status, 0) << ex.err;
    EXPECT_EQ(nlohmann::json::parse(in.out)["username"], "Ana Lee");
    EXPECT_EQ(nlohmann::json::parse(ex.out)["gem"], 5);
    EXPECT_EQ(byDefault.out, in.out);
    EXPECT_EQ(elsewhere.status, 1);
}

TEST_F(SaveCommand, FilesThatYieldNoRecordAreOneLineAndAFailure) {
    fs::create_directories(dataDir);
    fs::path empty = tmp.path() / "empty.rrw", folder = tmp.path() / "folder.rrw";
    WriteText(empty, "");
    fs::create_directories(folder);
    // A path given outright is still read as a file of the chosen store, internal unless --store
    // says otherwise. The two crossed cases therefore fail although each file is good for its own
    // store.
    const std::vector<std::vector<std::string>> cases{
        {"show", (tmp.path() / "none.rrw").string()},
        {"show", empty.string()},
        {"show", folder.string()},
        {"show", FixturePath("full.external.rrw").string()},
        {"show", "--store", "external", FixturePath("full.internal.rrw").string()},
        {"show", FixturePath("full.nrbf").string()},
    };
    for (const auto& args : cases) {
        Outcome r = Run(args);
        EXPECT_EQ(r.status, 1) << args.back();
        EXPECT_EQ(Lines(r.err), 1u) << r.err;
        EXPECT_TRUE(r.out.empty());
    }
}

TEST_F(SaveCommand, WriteThenShowRoundTripsEveryFixtureRecord) {
    for (const auto& f : FixtureRecords()) {
        SCOPED_TRACE(f.name);
        SaveFile file(tmp.path() / (f.name + ".rrw"), kInternalPassPhrase);
        file.Save(f.data);
        Outcome first = Run({"show", file.Path().string()});
        ASSERT_EQ(first.status, 0) << first.err;
        // The printed text goes back in as it is, but into the other store, so the record crosses
        // from one pass phrase to the other.
        Outcome written =
            Run({"write", "--store", "external", "--data-dir", dataDir.string()}, first.out);
        ASSERT_EQ(written.status, 0) << written.err;
        // Loaded without the command, so an error that show and write had in common would still be
        // seen.
        EXPECT_EQ(SaveLoadExternal({dataDir}).Load(), f.data);
        Outcome again = Run({"show", "--store", "external"});
        EXPECT_EQ(again.out, first.out);
    }
}

TEST_F(SaveCommand, WriteFillsMissingFieldsWithAFreshRecordsDefaults) {
    fs::path file = tmp.path() / "x.rrw";
    Outcome r =
        Run({"write", file.string()},
            R"({"gem": 5, "remainingTime": "NaN", "lastSavedTime": {"ticks": 7, "kind": 2}})");
    ASSERT_EQ(r.status, 0) << r.err;
    auto loaded = SaveFile(file, kInternalPassPhrase).Load();
    ASSERT_TRUE(loaded);
    Data expected;
    expected.SetGem(5);
    expected.SetDateTime(DateTime(7, DateTime::Kind::Local));
    // NaN is unequal even to itself and would make the whole comparison fail, so it is checked
    // alone and then replaced by 0, the value a fresh record holds.
    EXPECT_TRUE(std::isnan(loaded->ReturnRemainingTime()));
    loaded->SetRemainingTime(0);
    EXPECT_EQ(*loaded, expected);
}

TEST(RecordJson, EveryFiniteRemainingTimeSurvivesItsOwnText) {
    // The float limits print as shortest decimals that read back just beyond them.
    const float limit = std::numeric_limits<float>::max();
    // Both limits, the neighbour just below the upper one, the smallest normal value, the smallest
    // magnitude there is, and a fraction with no exact binary form.
    for (float t : {limit, -limit, std::nextafter(limit, 0.0f), std::numeric_limits<float>::min(),
                    -std::numeric_limits<float>::denorm_min(), 0.1f}) {
        Data data;
        data.SetRemainingTime(t);
        std::string error;
        auto back = RecordFromJson(nlohmann::json::parse(RecordToJson(data).dump()), error);
        ASSERT_TRUE(back) << t << ": " << error;
        EXPECT_EQ(back->ReturnRemainingTime(), t);
    }
    std::string error;
    // The largest float is about 3.40282347e38, and numbers round back to it up to about
    // 3.40282357e38. So 3.4028235e38, though above the limit, is taken as the limit, while
    // 3.4028236e38 below lies past the halfway point.
    auto shortest =
        RecordFromJson(nlohmann::json::parse(R"({"remainingTime": -3.4028235e38})"), error);
    ASSERT_TRUE(shortest) << error;
    EXPECT_EQ(shortest->ReturnRemainingTime(), -limit);
    // Past the point where it would round to infinity, a number is still refused.
    EXPECT_FALSE(
        RecordFromJson(nlohmann::json::parse(R"({"remainingTime": 3.4028236e38})"), error));
}

TEST_F(SaveCommand, NaNIsWrittenAsTheReferenceSerializersPatternAndRoundTripsByteForByte) {
    const fs::path written = tmp.path() / "nan.rrw";
    ASSERT_EQ(Run({"write", written.string()}, R"({"remainingTime": "NaN"})").status, 0);
    const auto loaded = SaveFile(written, kInternalPassPhrase).Load();
    ASSERT_TRUE(loaded);
    // The bits are compared because NaN equals nothing; this pattern is a quiet NaN with the sign
    // bit set.
    EXPECT_EQ(std::bit_cast<uint32_t>(loaded->ReturnRemainingTime()), 0xffc00000u);

    // A file the reference wrote with its NaN goes through show and write unchanged.
    Data reference = FixtureRecords()[0].data;
    reference.SetRemainingTime(std::bit_cast<float>(0xffc00000u));
    const fs::path original = tmp.path() / "reference.rrw";
    SaveFile(original, kInternalPassPhrase).Save(reference);
    const Outcome shown = Run({"show", original.string()});
    ASSERT_EQ(shown.status, 0) << shown.err;
    const fs::path copy = tmp.path() / "copy.rrw";
    ASSERT_EQ(Run({"write", copy.string()}, shown.out).status, 0);
    // This relies on a record being saved to the same bytes each time; a random element in the
    // file format would break it.
    EXPECT_EQ(ReadText(copy), ReadText(original));
}

TEST_F(SaveCommand, WriteRefusesRecordsItCannotTakeLiterally) {
    fs::path file = tmp.path() / "x.rrw";
    // Several inputs sit one step outside a range: 2147483648 and -2147483649 around a 32-bit
    // integer, and ticks of 3155378976000000000, one past the last tick of the year 9999. Others
    // have the wrong type, an unknown key or a missing part: a field of the record may be left
    // out, but a time needs both ticks and kind.
    const char* inputs[] = {
        "",
        "{\"gem\": 5",
        "[1, 2]",
        R"({"gems": 5})",
        R"({"gem": "5"})",
        R"({"gem": 1.5})",
        R"({"gem": 2147483648})",
        R"({"highScore": -2147483649})",
        R"({"wing": 1})",
        R"({"username": 7})",
        R"({"purchasedIndexes": [true, 1]})",
        R"({"purchasedIndexes": true})",
        R"({"remainingTime": "soon"})",
        R"({"remainingTime": 1e39})",
        R"({"lastSavedTime": 5})",
        R"({"lastSavedTime": {"ticks": -1, "kind": 0}})",
        R"({"lastSavedTime": {"ticks": 3155378976000000000, "kind": 0}})",
        R"({"lastSavedTime": {"ticks": 0, "kind": 4}})",
        R"({"lastSavedTime": {"ticks": 0}})",
        R"({"lastSavedTime": {"ticks": 0, "kind": 0, "zone": "UTC"}})",
    };
    for (const char* input : inputs) {
        Outcome r = Run({"write", file.string()}, input);
        EXPECT_EQ(r.status, 1) << input;
        EXPECT_EQ(Lines(r.err), 1u) << input << ": " << r.err;
        // The same path serves every input, so a file wrongly written would be reported for the
        // later inputs too.
        EXPECT_FALSE(fs::exists(file)) << input;
    }
}

TEST_F(SaveCommand, WriteOverAFileWithNoRecordSaysWhereTheOldOneIsKept) {
    fs::path file = tmp.path() / "x.rrw";
    WriteText(file, "garbage");
    Outcome r = Run({"write", file.string()}, "{}");
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string said = "is kept as ";
    const auto at = r.out.find(said);
    ASSERT_NE(at, std::string::npos) << r.out;
    // The path runs from the end of the phrase to the next closing bracket, so a bracket in the
    // temporary directory's name would cut it short.
    const fs::path kept = r.out.substr(at + said.size(), r.out.find(')', at) - at - said.size());
    EXPECT_EQ(kept.parent_path(), tmp.path());
    EXPECT_EQ(kept.filename().string().rfind("x.rrw.unreadable.", 0), 0u) << kept;
    EXPECT_EQ(ReadText(kept), "garbage");
}

TEST_F(SaveCommand, ShowOfAFifoIsOneLineAndAFailureWithoutBlocking) {
    const fs::path fifo = tmp.path() / "fifo.rrw";
    testing_support::MakeFifo(fifo);
    Outcome r{};
    // Opening a FIFO for reading normally waits until something opens it for writing, so the
    // command has to notice the file's type before such an open.
    EXPECT_TRUE(testing_support::FinishesWithoutBlocking(fifo, [&] {
        r = Run({"show", fifo.string()});
    }));
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(Lines(r.err), 1u) << r.err;
    EXPECT_NE(r.err.find("not a regular file"), std::string::npos) << r.err;
}

TEST_F(SaveCommand, AValueNoNumberCanHoldIsNamedByItsEntryAndNothingIsWritten) {
    fs::path file = tmp.path() / "x.rrw";
    const struct {
        const char* input;
        const char* said;
    } cases[] = {
        {R"({"gem": 1e400})", "standard input: entry \"gem\": number overflow parsing '1e400'"},
        {R"({"username": "A", "purchasedIndexes": [1, -1e999]})",
         "entry \"purchasedIndexes\": number overflow"},
        {"{\n \"gem\": 5,\n \"gem\"", "standard input:3:"},
    };
    for (const auto& c : cases) {
        Outcome r = Run({"write", file.string()}, c.input);
        EXPECT_EQ(r.status, 1) << c.input;
        EXPECT_EQ(Lines(r.err), 1u) << r.err;
        EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
        EXPECT_FALSE(fs::exists(file)) << c.input;
    }
}

TEST_F(SaveCommand, HelpPrintsTheUsageAndSucceedsWhereverItStands) {
    // The last command line also names a store that does not exist; help wins over that error.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--help"},
                                                 {"show", "-h"},
                                                 {"write", "--store", "x", "--help"}}) {
        Outcome r = Run(args);
        EXPECT_EQ(r.status, 0) << args[0];
        EXPECT_EQ(r.out.rfind("usage: quillmoor save show|write", 0), 0u) << r.out;
        EXPECT_NE(r.out.find("--store"), std::string::npos);
        EXPECT_EQ(r.err, "");
    }
}

TEST_F(SaveCommand, UsageErrorsExitWithTwo) {
    // In order: no command, an unknown command, an unknown store, two options without their value,
    // one file too many and an unknown option.
    const std::vector<std::vector<std::string>> cases{
        {},
        {"frob"},
        {"show", "--store", "middle"},
        {"show", "--store"},
        {"show", "--data-dir"},
        {"show", "a.rrw", "b.rrw"},
        {"write", "--force"},
    };
    for (const auto& args : cases) {
        Outcome r = Run(args);
        // 2 keeps a mistyped command line apart from a file or record that failed, which gives 1.
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(Lines(r.err), 1u) << r.err;
    }
}

}  // namespace
}  // namespace game

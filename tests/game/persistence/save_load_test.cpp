#include "game/persistence/SaveLoad.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>
#include <algorithm>
#include <csignal>

#include "PersistenceTestSupport.h"
#include "game/persistence/SaveCipher.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using test::FixturePath;
using test::FixtureRecords;
using test::HasSaveFiles;
using test::ReadText;
using test::TempDir;
using test::WriteText;

Data Sample(int gem) {
    Data d;
    d.SetUsername("Ana Lee");
    d.SetGem(gem);
    d.SetWingIndex(2);
    d.SignPurchasedWeapon(std::vector<bool>{true, false, true});
    d.SetDateTime(DateTime(638'462'979'123'456'789, DateTime::Kind::Local));
    return d;
}

void LimitFileSize(rlim_t bytes) {
    struct rlimit limit {};
    limit.rlim_cur = limit.rlim_max = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

// A data directory nested like the phone's, so that its fourth ancestor is inside the test folder.
class SaveStores : public ::testing::Test {
  protected:
    TempDir tmp;
    fs::path root = tmp.path() / "storage";
    fs::path dataDir = root / "Android" / "data" / "quillmoor" / "files";
    SaveLoadInternal internal{SaveLoadInternalConfig{dataDir}};
    SaveLoadExternal external{SaveLoadExternalConfig{dataDir}};
    fs::path internalFile = dataDir / "rchr.rrw";
    fs::path externalFile = root / ".Quillmoor" / "rchr.rrw";

    std::vector<std::string> FilesIn(const fs::path& folder) {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(folder))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(SaveStores, FilesLiveInTheDataDirectoryAndFourLevelsAbove) {
    EXPECT_EQ(internal.File().Path(), internalFile);
    EXPECT_EQ(fs::weakly_canonical(external.File().Path()), fs::weakly_canonical(externalFile));
    EXPECT_EQ(SharedStorageRoot(dataDir / ""), SharedStorageRoot(dataDir));
    EXPECT_EQ(SharedStorageRoot(dataDir / "." / "x" / ".."), root);
    EXPECT_EQ(SharedStorageRoot("/a/b"), fs::path("/"));
}

TEST_F(SaveStores, FreshAndFullRecordsRoundTripThroughBothStores) {
    for (const auto& f : FixtureRecords()) {
        SCOPED_TRACE(f.name);
        internal.Save(f.data);
        external.Save(f.data);
        EXPECT_EQ(internal.Load(), f.data);
        EXPECT_EQ(external.Load(), f.data);
    }
}

TEST_F(SaveStores, ReferenceSaveFilesLoadFromTheirOwnStoreOnly) {
    fs::create_directories(dataDir);
    fs::create_directories(externalFile.parent_path());
    for (const auto& f : FixtureRecords()) {
        if (!HasSaveFiles(f.name))
            continue;
        SCOPED_TRACE(f.name);
        fs::copy_file(FixturePath(f.name + ".internal.rrw"), internalFile,
                      fs::copy_options::overwrite_existing);
        fs::copy_file(FixturePath(f.name + ".external.rrw"), externalFile,
                      fs::copy_options::overwrite_existing);
        EXPECT_EQ(internal.Load(), f.data);
        EXPECT_EQ(external.Load(), f.data);
        SaveFile crossedIn(internalFile, kExternalPassPhrase);
        SaveFile crossedOut(externalFile, kInternalPassPhrase);
        EXPECT_EQ(crossedIn.LoadDetailed().status, LoadResult::Status::Undecodable);
        EXPECT_EQ(crossedOut.LoadDetailed().status, LoadResult::Status::Undecodable);
    }
}

TEST_F(SaveStores, ProgressDoesNotMoveBetweenStores) {
    internal.Save(Sample(10));
    EXPECT_EQ(external.LoadDetailed().status, LoadResult::Status::Missing);
    external.Save(Sample(20));
    EXPECT_EQ(internal.Load()->ReturnGem(), 10);
    EXPECT_EQ(external.Load()->ReturnGem(), 20);
}

TEST_F(SaveStores, MissingAndEmptyFilesGiveNoRecord) {
    EXPECT_EQ(internal.LoadDetailed().status, LoadResult::Status::Missing);
    EXPECT_EQ(internal.Load(), std::nullopt);
    fs::create_directories(dataDir);
    for (const char* text : {"", "\xEF\xBB\xBF"}) {
        WriteText(internalFile, text);
        EXPECT_EQ(internal.LoadDetailed().status, LoadResult::Status::Empty);
        EXPECT_EQ(internal.Load(), std::nullopt);
    }
}

TEST_F(SaveStores, FileWithAByteOrderMarkLoads) {
    fs::create_directories(dataDir);
    WriteText(internalFile, "\xEF\xBB\xBF" + ReadText(FixturePath("full.internal.rrw")));
    EXPECT_EQ(internal.Load(), FixtureRecords()[1].data);
}

TEST_F(SaveStores, UnreadableFileIsReportedNotTreatedAsMissing) {
    fs::create_directories(internalFile);  // a folder where the file should be
    LoadResult r = internal.LoadDetailed();
    EXPECT_EQ(r.status, LoadResult::Status::Unreadable);
    EXPECT_NE(r.error.find("rchr.rrw"), std::string::npos);
    EXPECT_THROW(internal.Load(), SaveError);
    EXPECT_THROW(internal.Save(Sample(1)), SaveError);
    EXPECT_TRUE(fs::is_directory(internalFile));
}

TEST_F(SaveStores, SharedFolderIsCreatedOnTheFirstSave) {
    fs::create_directories(dataDir);
    ASSERT_FALSE(fs::exists(root / ".Quillmoor"));
    external.Save(Sample(1));
    EXPECT_TRUE(fs::is_regular_file(externalFile));
    // The folder exists but the file does not.
    fs::remove(externalFile);
    external.Save(Sample(2));
    EXPECT_EQ(external.Load()->ReturnGem(), 2);
}

TEST_F(SaveStores, MissingDataDirectoryIsCreatedOnTheFirstSave) {
    internal.Save(Sample(3));
    EXPECT_EQ(internal.Load()->ReturnGem(), 3);
}

TEST_F(SaveStores, FileHoldsExactlyOneLineOfTheNewText) {
    Data longer = Sample(1);
    longer.SetUsername(std::string(300, 'n'));
    internal.Save(longer);
    Data shorter;
    internal.Save(shorter);
    std::string text = ReadText(internalFile);
    EXPECT_EQ(text, EncodeSave(shorter, kInternalPassPhrase, kDefaultLibraryName));
    EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos);
    EXPECT_EQ(FilesIn(dataDir), std::vector<std::string>{"rchr.rrw"});
}

TEST_F(SaveStores, FileThatYieldsNoRecordIsKeptBesideTheNewSave) {
    fs::create_directories(dataDir);
    const fs::path copy = dataDir / "rchr.rrw.unreadable";
    struct Case {
        const char* what;
        std::string content;
    };
    const Case cases[] = {
        {"the other store's file", ReadText(FixturePath("full.external.rrw"))},
        {"damaged text", "definitely not a save"},
        {"a cut file", ReadText(FixturePath("full.internal.rrw")).substr(0, 100)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteText(internalFile, c.content);
        internal.Save(Sample(7));
        EXPECT_EQ(ReadText(copy), c.content);  // one copy, the latest
        EXPECT_EQ(internal.Load()->ReturnGem(), 7);
    }
    // A good file is replaced without a copy: the last copy stays as it was.
    internal.Save(Sample(8));
    EXPECT_EQ(ReadText(copy), cases[2].content);
    EXPECT_EQ(FilesIn(dataDir), (std::vector<std::string>{"rchr.rrw", "rchr.rrw.unreadable"}));
}

TEST_F(SaveStores, EmptyFileIsReplacedWithoutACopy) {
    fs::create_directories(dataDir);
    WriteText(internalFile, "");
    internal.Save(Sample(1));
    EXPECT_EQ(FilesIn(dataDir), std::vector<std::string>{"rchr.rrw"});
}

// Death tests fork, so the child saves into this test's own folder.
// The save is killed the way a crash would kill it: the file-size limit stops the process with
// SIGXFSZ while it writes the temporary file, before anything is renamed.
TEST_F(SaveStores, SaveKilledBeforeItsRenameLeavesThePreviousFileLoadable) {
    internal.Save(Sample(41));
    const std::string before = ReadText(internalFile);
    Data big = Sample(42);
    big.SetUsername(std::string(4000, 'z'));
    auto saveUnderASmallFileLimit = [&] {
        LimitFileSize(100);
        internal.Save(big);
        std::_Exit(0);
    };
    EXPECT_EXIT(saveUnderASmallFileLimit(), ::testing::KilledBySignal(SIGXFSZ), "");
    EXPECT_EQ(ReadText(internalFile), before);
    EXPECT_EQ(internal.Load()->ReturnGem(), 41);
    // The next save goes through regardless of the stale temporary file.
    internal.Save(Sample(43));
    EXPECT_EQ(internal.Load()->ReturnGem(), 43);
}

// A full disk: the write fails, the save reports it, the previous file is untouched and no
// temporary file is left behind.
TEST_F(SaveStores, FailedWriteReportsAndLeavesThePreviousFile) {
    external.Save(Sample(41));
    Data big = Sample(42);
    big.SetUsername(std::string(4000, 'z'));
    auto saveOntoAFullDisk = [&] {
        std::signal(SIGXFSZ, SIG_IGN);  // the write then fails with EFBIG, as on a full disk
        LimitFileSize(100);
        try {
            external.Save(big);
        } catch (const SaveError&) {
            std::_Exit(3);
        }
        std::_Exit(0);
    };
    EXPECT_EXIT(saveOntoAFullDisk(), ::testing::ExitedWithCode(3), "");
    EXPECT_EQ(external.Load()->ReturnGem(), 41);
    EXPECT_EQ(FilesIn(externalFile.parent_path()), std::vector<std::string>{"rchr.rrw"});
}

}  // namespace
}  // namespace game

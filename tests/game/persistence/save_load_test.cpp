/*
 * Runs both save stores against real files: records are written, loaded back and compared, and
 * trouble is staged by putting raw text, folders, fifos or links at the save path. The SaveStores
 * fixture builds both stores from one data directory, yet they end at different files with
 * different pass phrases. Tests that care why no record came back ask LoadDetailed for a status,
 * while Load folds a missing or empty file into nullopt and throws SaveError for an unreadable
 * one. The last two tests stop or starve a save in a child process, so that the parent can inspect
 * what stayed on disk.
 */
#include "game/persistence/SaveLoad.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>
#include <algorithm>
#include <csignal>

#include "PersistenceTestSupport.h"
#include "game/persistence/SaveCipher.h"
#include "support/FileSystem.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using test::FixturePath;
using test::FixtureRecords;
using test::HasSaveFiles;
using test::ReadText;
using test::TempDir;
using test::WriteText;

// The gem count serves as a marker: after several saves, the number that Load returns tells which
// of them is on disk, as with 41 kept and 42 failed. The other fields are the same in every
// sample.
Data Sample(int gem) {
    Data d;
    d.SetUsername("Ana Lee");
    d.SetGem(gem);
    d.SetWingIndex(2);
    d.SignPurchasedWeapon(std::vector<bool>{true, false, true});
    d.SetDateTime(DateTime(638'462'979'123'456'789, DateTime::Kind::Local));
    return d;
}

// Applies to the whole process, and lowering the hard limit too means an ordinary process cannot
// raise it again, so call this only in a child that is about to end. A write past the limit raises
// SIGXFSZ, or fails with EFBIG when that signal is ignored.
void LimitFileSize(rlim_t bytes) {
    struct rlimit limit {};
    limit.rlim_cur = limit.rlim_max = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

// A data directory nested like the phone's, so that its fourth ancestor is inside the test folder.
class SaveStores : public ::testing::Test {
  protected:
    // The members below are initialised in declaration order and each reads earlier ones, so this
    // one must stay first and the paths must stay above the stores that take them.
    TempDir tmp;
    fs::path root = tmp.path() / "storage";
    // Going up from files passes quillmoor, data and Android and reaches storage at the fourth
    // step, which is root.
    fs::path dataDir = root / "Android" / "data" / "quillmoor" / "files";
    SaveLoadInternal internal{SaveLoadInternalConfig{dataDir}};
    SaveLoadExternal external{SaveLoadExternalConfig{dataDir}};
    fs::path internalFile = dataDir / "rchr.rrw";
    fs::path externalFile = root / ".Quillmoor" / "rchr.rrw";

    // Directory iteration has no defined order, hence the sort. Comparing the whole listing is how
    // the tests notice a leftover temporary file or an unexpected copy. The folder must exist, or
    // the iterator throws.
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
    // Neither file exists yet, and the two paths may be spelled differently, so both are
    // normalised in a way that tolerates missing parts.
    EXPECT_EQ(fs::weakly_canonical(external.File().Path()), fs::weakly_canonical(externalFile));
    // A trailing separator adds an empty last component, which must not count as one of the four
    // levels.
    EXPECT_EQ(SharedStorageRoot(dataDir / ""), SharedStorageRoot(dataDir));
    // The path steps into x and out again, so it still means dataDir although x does not exist.
    EXPECT_EQ(SharedStorageRoot(dataDir / "." / "x" / ".."), root);
    // Only two levels exist above here; the climb has to stop at the file system root.
    EXPECT_EQ(SharedStorageRoot("/a/b"), fs::path("/"));
}

TEST_F(SaveStores, FreshAndFullRecordsRoundTripThroughBothStores) {
    // From the second record on, each save replaces an existing file, so the loop covers
    // overwriting as well as first creation.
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
        // Later passes find the previous record's file in place, and copy_file would report an
        // error without the overwrite option.
        fs::copy_file(FixturePath(f.name + ".internal.rrw"), internalFile,
                      fs::copy_options::overwrite_existing);
        fs::copy_file(FixturePath(f.name + ".external.rrw"), externalFile,
                      fs::copy_options::overwrite_existing);
        EXPECT_EQ(internal.Load(), f.data);
        EXPECT_EQ(external.Load(), f.data);
        // Both files have just loaded with their own pass phrase, so a failure here can only come
        // from using the other store's phrase.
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
    // Read only after the external save, so a store that wrote to both files would show 20 here.
    EXPECT_EQ(internal.Load()->ReturnGem(), 10);
    EXPECT_EQ(external.Load()->ReturnGem(), 20);
}

TEST_F(SaveStores, MissingAndEmptyFilesGiveNoRecord) {
    EXPECT_EQ(internal.LoadDetailed().status, LoadResult::Status::Missing);
    EXPECT_EQ(internal.Load(), std::nullopt);
    // The folder is made only now, so the checks above ran with the directory itself absent.
    fs::create_directories(dataDir);
    // The second text is a UTF-8 byte order mark and nothing else; it has to count as empty, not
    // as undecodable.
    for (const char* text : {"", "\xEF\xBB\xBF"}) {
        WriteText(internalFile, text);
        EXPECT_EQ(internal.LoadDetailed().status, LoadResult::Status::Empty);
        EXPECT_EQ(internal.Load(), std::nullopt);
    }
}

TEST_F(SaveStores, FileWithAByteOrderMarkLoads) {
    fs::create_directories(dataDir);
    WriteText(internalFile, "\xEF\xBB\xBF" + ReadText(FixturePath("full.internal.rrw")));
    // Index 1 must be the record that the full files were made from, so the order of
    // FixtureRecords matters here.
    EXPECT_EQ(internal.Load(), FixtureRecords()[1].data);
}

TEST_F(SaveStores, UnreadableFileIsReportedNotTreatedAsMissing) {
    fs::create_directories(internalFile);  // a folder where the file should be
    LoadResult r = internal.LoadDetailed();
    EXPECT_EQ(r.status, LoadResult::Status::Unreadable);
    EXPECT_NE(r.error.find("rchr.rrw"), std::string::npos);
    // A nullopt would look just like a first run, so this case has to throw instead.
    EXPECT_THROW(internal.Load(), SaveError);
    EXPECT_THROW(internal.Save(Sample(1)), SaveError);
    EXPECT_TRUE(fs::is_directory(internalFile));
}

TEST_F(SaveStores, SharedFolderIsCreatedOnTheFirstSave) {
    fs::create_directories(dataDir);
    // Guards the premise: if building the store had already made the folder, the save below would
    // prove nothing.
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
    // The first text must be longer than the second, so that a save which overwrote without
    // truncating would leave a tail behind.
    longer.SetUsername(std::string(300, 'n'));
    internal.Save(longer);
    Data shorter;
    internal.Save(shorter);
    std::string text = ReadText(internalFile);
    // Holds only because encoding the same record with the same pass phrase and library name gives
    // the same text each time.
    EXPECT_EQ(text, EncodeSave(shorter, kInternalPassPhrase, kDefaultLibraryName));
    EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos);
    EXPECT_EQ(FilesIn(dataDir), std::vector<std::string>{"rchr.rrw"});
}

TEST_F(SaveStores, EveryFileThatYieldsNoRecordGetsACopyOfItsOwnAndTheNewestFiveStay) {
    fs::create_directories(dataDir);
    // The order counts: the final check expects the first two to be dropped as oldest and the
    // third to survive.
    const std::vector<std::string> contents{
        ReadText(FixturePath("full.external.rrw")),  // the other store's file
        "definitely not a save",
        ReadText(FixturePath("full.internal.rrw")).substr(0, 100),  // a cut file
    };
    std::vector<fs::path> kept;
    for (const std::string& content : contents) {
        WriteText(internalFile, content);
        testing::internal::CaptureStderr();
        const auto copy = internal.Save(Sample(7));
        const std::string log = testing::internal::GetCapturedStderr();
        ASSERT_TRUE(copy.has_value());
        EXPECT_EQ(copy->parent_path(), dataDir);
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        EXPECT_EQ(copy->filename().string().rfind("rchr.rrw.unreadable.", 0), 0u) << *copy;
        EXPECT_NE(log.find(copy->string()), std::string::npos) << "the log says where: " << log;
        EXPECT_EQ(internal.Load()->ReturnGem(), 7);
        kept.push_back(*copy);
    }
    // None replaced an earlier one.
    for (std::size_t i = 0; i < contents.size(); ++i)
        EXPECT_EQ(ReadText(kept[i]), contents[i]);
    // A good file is replaced without a copy.
    EXPECT_FALSE(internal.Save(Sample(8)).has_value());
    EXPECT_EQ(FilesIn(dataDir).size(), 1 + contents.size());

    // Past five, the oldest go; an unstamped copy of an earlier version counts as the oldest.
    WriteText(dataDir / "rchr.rrw.unreadable", "from an older version");
    // Four copies exist at this point, three stamped and one not. Garbage 0 makes five and removes
    // nothing; garbage 1, 2 and 3 then push out the unstamped copy, contents[0] and contents[1] in
    // turn.
    for (int i = 0; i < 4; ++i) {
        WriteText(internalFile, "garbage " + std::to_string(i));
        testing::internal::CaptureStderr();
        internal.Save(Sample(9));
        testing::internal::GetCapturedStderr();
    }
    std::vector<std::string> left;
    for (const std::string& name : FilesIn(dataDir))
        if (name != "rchr.rrw")
            left.push_back(ReadText(dataDir / name));
    // FilesIn sorts by name, so this order also shows that the stamped names sort from oldest to
    // newest.
    EXPECT_EQ(left, (std::vector<std::string>{contents[2], "garbage 0", "garbage 1", "garbage 2",
                                              "garbage 3"}));
}

TEST_F(SaveStores, ASaveKeepsTheFilesModeAndWritesThroughASymbolicLink) {
    fs::create_directories(dataDir);
    // With this mask an ordinary new file would be readable by everyone, so the private mode below
    // must come from the save itself. The mask belongs to the process and is put back afterwards.
    const mode_t oldMask = ::umask(022);
    internal.Save(Sample(1));
    EXPECT_EQ(fs::status(internalFile).permissions(),
              fs::perms::owner_read | fs::perms::owner_write)
        << "a new save is private";
    // Group read differs from the mode of a new save, so the next check can tell a kept mode from
    // a reset one.
    fs::permissions(internalFile,
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    internal.Save(Sample(2));
    EXPECT_EQ(fs::status(internalFile).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ::umask(oldMask);

    // The player keeps the real file elsewhere and links to it.
    const fs::path elsewhere = tmp.path() / "synced";
    fs::create_directories(elsewhere);
    fs::rename(internalFile, elsewhere / "rchr.rrw");
    fs::create_symlink(elsewhere / "rchr.rrw", internalFile);
    internal.Save(Sample(3));
    // Renaming a temporary file onto the link itself would have replaced it with a regular file.
    EXPECT_TRUE(fs::is_symlink(internalFile));
    EXPECT_EQ(internal.Load()->ReturnGem(), 3);
    EXPECT_EQ(FilesIn(elsewhere), std::vector<std::string>{"rchr.rrw"});
    EXPECT_EQ(FilesIn(dataDir), std::vector<std::string>{"rchr.rrw"});
}

TEST_F(SaveStores, StaleTemporariesOfAKilledSaveAreRemovedAndTheRecordStays) {
    internal.Save(Sample(4));
    // The suffix is a process id; taking that of an ended process means no running save owns the
    // file.
    const fs::path stale =
        dataDir / ("rchr.rrw.tmp." + std::to_string(testing_support::EndedPid()));
    WriteText(stale, "half a save");
    testing::internal::CaptureStderr();
    EXPECT_EQ(internal.File().RemoveStaleTemporaries(), std::vector<fs::path>{stale});
    EXPECT_NE(testing::internal::GetCapturedStderr().find(stale.string()), std::string::npos);
    EXPECT_EQ(FilesIn(dataDir), std::vector<std::string>{"rchr.rrw"});
    EXPECT_EQ(internal.Load()->ReturnGem(), 4);
}

TEST_F(SaveStores, AFifoAtTheSavePathNeitherBlocksTheLoadNorTheSave) {
    fs::create_directories(dataDir);
    // Opening a fifo to read normally waits for a writer, so a store that opened it plainly would
    // hang.
    testing_support::MakeFifo(internalFile);
    LoadResult loaded;
    EXPECT_TRUE(testing_support::FinishesWithoutBlocking(
        internalFile, [&] { loaded = internal.LoadDetailed(); }));
    EXPECT_EQ(loaded.status, LoadResult::Status::Unreadable);
    EXPECT_NE(loaded.error.find("not a regular file"), std::string::npos) << loaded.error;
    EXPECT_TRUE(
        testing_support::FinishesWithoutBlocking(internalFile, [&] { internal.Save(Sample(5)); }));
    // With no link involved, the save puts a regular file in the fifo's place.
    EXPECT_EQ(internal.Load()->ReturnGem(), 5);
}

TEST_F(SaveStores, ASaveThroughALinkToAFifoFailsAndLeavesTheFifo) {
    fs::create_directories(dataDir);
    const fs::path fifo = tmp.path() / "fifo";
    testing_support::MakeFifo(fifo);
    fs::create_symlink(fifo, internalFile);
    EXPECT_TRUE(testing_support::FinishesWithoutBlocking(fifo, [&] {
        EXPECT_THROW(internal.Save(Sample(5)), SaveError);
    }));
    // The fifo must still be one: behind a link, the save refuses instead of replacing the target.
    EXPECT_EQ(fs::symlink_status(fifo).type(), fs::file_type::fifo);
    EXPECT_EQ(FilesIn(dataDir), std::vector<std::string>{"rchr.rrw"});
}

TEST_F(SaveStores, EmptyFileIsReplacedWithoutACopy) {
    fs::create_directories(dataDir);
    // An empty file holds nothing worth keeping, unlike the undecodable ones, so no copy is
    // expected.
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
    // Makes the encoded text far longer than the 100 bytes allowed below.
    big.SetUsername(std::string(4000, 'z'));
    auto saveUnderASmallFileLimit = [&] {
        LimitFileSize(100);
        internal.Save(big);
        // Reached only if the limit did not stop the save; exit code 0 then fails the expectation.
        // Leaving this way skips destructors, so the child cleans up nothing that the parent still
        // uses.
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
            // Code 3 means the error was reported and 0 that the save claimed success, so the
            // parent can tell them apart.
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

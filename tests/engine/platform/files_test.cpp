/*
 * Exercises atomic writing, link resolution, cleanup of leftover temporaries and whole-file
 * reading on a real file system. Each test works in its own temporary folder, sets up files,
 * links, FIFOs or sockets there, makes the call, and then checks the result together with what
 * must have stayed untouched: modes, links, file types and neighboring entries.
 */
#include "engine/platform/Files.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>

#include <cstring>
#include <fstream>

#include "support/FileSystem.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::TempDir;

// stat follows links, so a link gives its target's mode. The mask drops the file type and keeps
// the permission, setuid, setgid and sticky bits.
mode_t ModeOf(const fs::path& p) {
    struct stat st {};
    EXPECT_EQ(::stat(p.c_str(), &st), 0) << p;
    return st.st_mode & 07777;
}

std::string Text(const fs::path& p) {
    return eng::ReadWholeFile(p).data;
}

TEST(Files, AReplacedFileKeepsItsModeAndANewOneIsPrivate) {
    TempDir dir;
    // Under this mask a plainly created file would get 0644, so the 0600 below must come from the
    // writer. The mask belongs to the whole process and is put back at the end.
    const mode_t oldMask = ::umask(022);
    ASSERT_TRUE(eng::WriteFileAtomic(dir / "new", "x"));
    EXPECT_EQ(ModeOf(dir / "new"), 0600u);
    for (mode_t mode : {0600u, 0640u, 0644u, 0400u}) {
        ::chmod((dir / "new").c_str(), mode);
        // For 0400 the old file can't be opened for writing by an ordinary owner; replacing it
        // needs write permission on the folder alone.
        ASSERT_TRUE(eng::WriteFileAtomic(dir / "new", "y"));
        EXPECT_EQ(ModeOf(dir / "new"), mode) << std::oct << mode;
    }
    ::umask(oldMask);
}

TEST(Files, AWriteThroughASymbolicLinkReplacesItsTargetInTheTargetsFolder) {
    TempDir dir;
    fs::create_directories(dir / "real");
    fs::create_directories(dir / "here");
    // The unnamed stream closes at the end of the statement, so the text is on disk before the
    // next step.
    std::ofstream(dir / "real" / "save") << "old";
    ::chmod((dir / "real" / "save").c_str(), 0640);
    // A relative link, and a link to that link.
    fs::create_symlink("../real/save", dir / "here" / "save");
    fs::create_symlink(dir / "here" / "save", dir / "outer");
    // The relative link is joined to the folder that holds it and the ".." stays, as paths are
    // compared here by their parts and not by the file they reach.
    EXPECT_EQ(eng::ResolveLinks(dir / "outer"), dir / "here" / ".." / "real" / "save");

    ASSERT_TRUE(eng::WriteFileAtomic(dir / "outer", "new", nullptr, "save.kept"));
    EXPECT_TRUE(fs::is_symlink(dir / "outer"));
    EXPECT_TRUE(fs::is_symlink(dir / "here" / "save"));
    EXPECT_EQ(Text(dir / "real" / "save"), "new");
    EXPECT_EQ(ModeOf(dir / "real" / "save"), 0640u);
    EXPECT_EQ(Text(dir / "real" / "save.kept"), "old") << "kept beside the target";
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "here"), {}), 1) << "no temporary left";

    // A link whose target does not exist yet: the target is created, the link stays.
    fs::create_symlink(dir / "real" / "later", dir / "dangling");
    ASSERT_TRUE(eng::WriteFileAtomic(dir / "dangling", "first"));
    EXPECT_TRUE(fs::is_symlink(dir / "dangling"));
    EXPECT_EQ(Text(dir / "real" / "later"), "first");
}

TEST(Files, StaleTemporariesOfEndedProcessesAreRemovedAndOthersStay) {
    TempDir dir;
    // The number after ".tmp." is read as a process id. This process has ended, while the parent
    // of the test is still running, so its temporary may be in use.
    const pid_t ended = testing_support::EndedPid();
    const fs::path stale = dir / ("prefs.json.tmp." + std::to_string(ended));
    const fs::path running = dir / ("prefs.json.tmp." + std::to_string(::getppid()));
    const fs::path other = dir / ("other.json.tmp." + std::to_string(ended));
    const fs::path notAPid = dir / "prefs.json.tmp.x1";
    for (const fs::path& p : {stale, running, other, notAPid})
        std::ofstream(p) << "partial";
    std::ofstream(dir / "prefs.json") << "{}";

    const auto removed = eng::RemoveStaleTemporaries(dir / "prefs.json");
    EXPECT_EQ(removed, std::vector<fs::path>{stale});
    EXPECT_FALSE(fs::exists(stale));
    for (const fs::path& p : {running, other, notAPid, dir / "prefs.json"})
        EXPECT_TRUE(fs::exists(p)) << p;
}

// A listening Unix socket at `path`, closed (the name stays) when the test ends.
struct SocketFile {
    // Opened before the constructor body runs, so bind can use it.
    int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    explicit SocketFile(const fs::path& path) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // The address is zeroed and the last byte left alone, so the name stays terminated.
        std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
        EXPECT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0) << path;
    }
    ~SocketFile() { ::close(fd); }
};

TEST(Files, AWriteThroughALinkToAnythingButARegularFileFailsAndLeavesItAsItWas) {
    TempDir dir;
    fs::create_directories(dir / "real");
    testing_support::MakeFifo(dir / "real" / "fifo");
    SocketFile socket(dir / "real" / "socket");
    fs::create_directories(dir / "real" / "folder");
    // The two links point at each other, so following them never reaches a file.
    fs::create_symlink("loop-b", dir / "loop-a");
    fs::create_symlink("loop-a", dir / "loop-b");
    for (const char* name : {"fifo", "socket", "folder"}) {
        SCOPED_TRACE(name);
        const fs::path target = dir / "real" / name;
        // symlink_status doesn't follow links, so this is the type of the entry itself, to compare
        // after the refused write.
        const fs::file_type type = fs::symlink_status(target).type();
        fs::create_symlink(target, dir / name);
        std::string error;
        EXPECT_FALSE(eng::WriteFileAtomic(dir / name, "data", &error, std::string(name) + ".kept"));
        // The error must name the target, where the trouble is, and not the link that was passed.
        EXPECT_NE(error.find(target.string() + ": "), std::string::npos) << error;
        EXPECT_EQ(fs::symlink_status(target).type(), type) << "the target is left as it was";
        EXPECT_TRUE(fs::is_symlink(dir / name));
    }
    std::string error;
    EXPECT_FALSE(eng::WriteFileAtomic(dir / "loop-a", "data", &error));
    EXPECT_TRUE(fs::is_symlink(dir / "loop-a"));
    EXPECT_TRUE(fs::is_symlink(dir / "loop-b"));
    // The three are the FIFO, the socket and the folder; a temporary or a ".kept" copy would raise
    // the count.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "real"), {}), 3) << "nothing added";
    EXPECT_FALSE(eng::WriteFileAtomic(dir / "missing-folder" / "file", "data", &error));
}

TEST(Files, ANonRegularFileIsUnreadableWithoutBlocking) {
    TempDir dir;
    testing_support::MakeFifo(dir / "fifo");
    fs::create_directories(dir / "folder");
    for (const char* name : {"fifo", "folder"}) {
        SCOPED_TRACE(name);
        eng::FileRead read;
        // Opening a FIFO for reading normally waits until a writer appears, so a plain open could
        // hang here.
        EXPECT_TRUE(testing_support::FinishesWithoutBlocking(
            dir / "fifo", [&] { read = eng::ReadWholeFile(dir / name); }));
        EXPECT_EQ(read.status, eng::FileRead::Status::Unreadable);
        EXPECT_FALSE(read.error.empty());
    }
}

}  // namespace

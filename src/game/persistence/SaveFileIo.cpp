/*
 * Reads a whole file up to a size limit, and replaces a file so that its name refers to either the
 * old content or the complete new one. Reading reports its outcome as a status and does not throw
 * SaveError; writing throws it with the path and the system's reason. A write goes to a temporary
 * neighbour, is flushed and closed, and then takes over the name by rename, after which the folder
 * is flushed too. The order matters, as each step relies on the one before.
 */
#include "game/persistence/SaveFileIo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace game {

namespace {

std::string Reason(int err) {
    return std::generic_category().message(err);
}

// Closes on scope exit unless released; keeps error paths short.
class Fd final {
  public:
    // Accepts the negative result of a failed open, so callers can wrap the call directly and test
    // get() afterwards.
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    // Closes now and reports whether the kernel accepted the close.
    int Close() {
        int rc = ::close(fd_);
        // Forgotten even when close fails, so that the destructor does not close the number again;
        // by then it could belong to another file.
        fd_ = -1;
        return rc;
    }

  private:
    int fd_;
};

void WriteAll(int fd, const std::string& text, const std::filesystem::path& tmp) {
    const char* p = text.data();
    std::size_t left = text.size();
    // write may take only part of the text: if 4096 of 10000 bytes go out, the next round starts
    // at byte 4096 with 5904 left. An interrupted call is simply repeated.
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throw SaveError("cannot write " + tmp.string() + ": " + Reason(errno));
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
}

// Makes the rename itself durable, since flushing a file does not flush the folder entry that
// names it. When this throws, the new file is already in place.
void SyncFolder(const std::filesystem::path& folder) {
    Fd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() < 0)
        throw SaveError("cannot open folder " + folder.string() + ": " + Reason(errno));
    // Some file systems cannot sync a folder; the rename has happened all the same.
    if (::fsync(dir.get()) != 0 && errno != EINVAL)
        throw SaveError("cannot flush folder " + folder.string() + ": " + Reason(errno));
}

}  // namespace

FileText ReadWholeFile(const std::filesystem::path& path, std::size_t maxBytes) {
    FileText result;
    Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) {
        int err = errno;
        if (err == ENOENT || err == ENOTDIR) {
            result.status = FileText::Status::Missing;
        } else {
            result.status = FileText::Status::Unreadable;
            result.error = Reason(err);
        }
        return result;
    }
    // Zeroed so that the mode tests below read defined bits even if fstat fails. The check is
    // needed because opening a folder for reading succeeds.
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
        result.status = FileText::Status::Unreadable;
        result.error = S_ISDIR(st.st_mode) ? "is a folder" : "not a regular file";
        return result;
    }
    char buffer[4096];
    for (;;) {
        ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            result.status = FileText::Status::Unreadable;
            result.error = Reason(errno);
            result.text.clear();
            return result;
        }
        if (n == 0)
            break;
        // The limit is checked against the bytes actually read, before they are appended. With a
        // limit of 5000, reads of 4096 and 904 fit exactly, and one byte more gives TooLarge with
        // the text cleared.
        if (result.text.size() + static_cast<std::size_t>(n) > maxBytes) {
            result.status = FileText::Status::TooLarge;
            result.text.clear();
            return result;
        }
        result.text.append(buffer, static_cast<std::size_t>(n));
    }
    result.status = FileText::Status::Ok;
    return result;
}

void WriteFileAtomic(const std::filesystem::path& path, const std::string& text,
                     const std::optional<std::filesystem::path>& keepAside) {
    // The temporary sits beside the target because rename cannot cross file systems. The process
    // id keeps two processes from writing to the same one.
    std::filesystem::path tmp = path;
    tmp += ".tmp." + std::to_string(::getpid());
    std::filesystem::path folder = path.parent_path();
    if (folder.empty())
        folder = ".";

    Fd fd(::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
    if (fd.get() < 0)
        throw SaveError("cannot create " + tmp.string() + ": " + Reason(errno));
    try {
        WriteAll(fd.get(), text, tmp);
        // Flushed before the rename; otherwise a power loss could leave the final name on a file
        // whose data had not reached the disk.
        if (::fsync(fd.get()) != 0)
            throw SaveError("cannot flush " + tmp.string() + ": " + Reason(errno));
        if (fd.Close() != 0)
            throw SaveError("cannot close " + tmp.string() + ": " + Reason(errno));
        bool movedAside = false;
        if (keepAside) {
            // The old file moves only once its replacement is complete. ENOENT means there was
            // nothing to keep.
            if (::rename(path.c_str(), keepAside->c_str()) == 0)
                movedAside = true;
            else if (errno != ENOENT)
                throw SaveError("cannot keep " + path.string() + " as " + keepAside->string() +
                                ": " + Reason(errno));
        }
        if (::rename(tmp.c_str(), path.c_str()) != 0) {
            // Saved first because the rename that puts the old file back may change errno.
            int err = errno;
            if (movedAside)
                ::rename(keepAside->c_str(), path.c_str());
            throw SaveError("cannot replace " + path.string() + ": " + Reason(err));
        }
    } catch (...) {
        ::unlink(tmp.c_str());
        throw;
    }
    // Outside the try block, since the temporary no longer exists under its own name once the
    // rename has succeeded.
    SyncFolder(folder);
}

}  // namespace game

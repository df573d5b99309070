/*
 * Reads whole files up to a size limit, and replaces files by way of a temporary copy so that a
 * failed write leaves the old content in place. A write follows links to the real target, fills
 * and flushes the copy beside it, optionally renames the old file aside, then renames the copy
 * over the target and flushes the folder. That order matters: the content must be on disk before
 * the name points at it. The copy's name carries the writer's pid, by which the cleanup finds
 * copies whose process has ended.
 */
#include "engine/platform/Files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "engine/platform/Storage.h"

namespace eng {

namespace {

constexpr mode_t kPrivateMode = 0600;
constexpr int kMaxLinkSteps = 40;  // as the kernel's own limit on nested links

std::string Reason(int err) {
    return std::generic_category().message(err);
}

std::string Because(const std::string& what, int err) {
    return what + ": " + Reason(err);
}

// Closes on scope exit; keeps error paths short.
class Fd {
  public:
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
        // Keeps the destructor from closing the same number again, which by then may belong to
        // another open file.
        fd_ = -1;
        return rc;
    }

  private:
    int fd_;
};

std::string NotRegular(mode_t mode) {
    return S_ISDIR(mode) ? "is a folder" : "not a regular file";
}

// A single write may take only part of the data: of 10000 bytes it may accept 4096, and the loop
// goes on with the other 5904. On false, errno still holds the reason for the caller's message.
bool WriteAll(int fd, const std::string& data) {
    const char* p = data.data();
    std::size_t left = data.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

// The temporary copy's name for `file`, and the pid in a name of that form.
std::string TemporaryName(const std::filesystem::path& file, long pid) {
    return file.filename().string() + ".tmp." + std::to_string(pid);
}

// With the prefix "save.tmp." the name "save.tmp.1234" gives 1234, while "save.tmp." and
// "save.tmp.12a" give nothing. Nine digits at most keep the number within a 32-bit long, so stol
// cannot throw.
std::optional<long> TemporaryPid(const std::string& name, const std::string& prefix) {
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0)
        return std::nullopt;
    const std::string digits = name.substr(prefix.size());
    if (digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    return std::stol(digits);
}

bool ProcessRuns(long pid) {
    // To kill, zero and negative numbers mean process groups, not one process.
    if (pid <= 0)
        return false;
    // Nothing of this process writes while it looks for leftovers.
    if (pid == ::getpid())
        return false;
    // Signal 0 delivers nothing and only checks that the process exists; EPERM means it does but
    // belongs to another user. A pid since reused by another program also counts as running, so
    // that leftover is kept.
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

}  // namespace

// The data is filled only when the status is Ok; each failure clears what was read so far.
FileRead ReadWholeFile(const std::filesystem::path& path, std::size_t maxBytes) {
    FileRead out;
    auto unreadable = [&out](std::string why) {
        out.status = FileRead::Status::Unreadable;
        out.error = std::move(why);
        out.data.clear();
        return out;
    };
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            return out;  // Missing
        return unreadable(Reason(errno));
    }
    if (!S_ISREG(st.st_mode))
        return unreadable(NotRegular(st.st_mode));
    // Non-blocking all the same, should a pipe take the file's place after the check.
    Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    // The file may have vanished since the check above, which still counts as missing rather than
    // unreadable.
    if (fd.get() < 0)
        return errno == ENOENT ? out : unreadable(Reason(errno));
    // Asks again through the descriptor, since the path may name something else by now but the
    // open file cannot change.
    if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode))
        return unreadable(NotRegular(st.st_mode));
    char buffer[4096];
    for (;;) {
        ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return unreadable(Reason(errno));
        }
        if (n == 0)
            break;
        // Checked before appending, so a file of exactly maxBytes passes. With a limit of 5000, a
        // block of 4096 and one of 904 fit, but 4096 and 905 give TooLarge.
        if (out.data.size() + static_cast<std::size_t>(n) > maxBytes) {
            out.status = FileRead::Status::TooLarge;
            out.data.clear();
            return out;
        }
        out.data.append(buffer, static_cast<std::size_t>(n));
    }
    out.status = FileRead::Status::Ok;
    return out;
}

// Follows links only in the last part of the path. A path that does not exist is no link and comes
// back unchanged, so new files work too.
std::filesystem::path ResolveLinks(const std::filesystem::path& path) {
    std::filesystem::path p = path;
    for (int step = 0; step < kMaxLinkSteps; ++step) {
        std::error_code ec;
        if (!std::filesystem::is_symlink(p, ec))
            return p;
        std::filesystem::path target = std::filesystem::read_symlink(p, ec);
        if (ec)
            return p;
        // A relative target counts from the link's own folder: /a/link pointing to b/file becomes
        // /a/b/file.
        p = target.is_absolute() ? target : p.parent_path() / target;
    }
    return p;  // a loop: the rename below reports it
}

bool WriteFileAtomic(const std::filesystem::path& path, const std::string& data, std::string* error,
                     const std::optional<std::string>& keepAsideName) {
    auto fail = [error](std::string why) {
        if (error)
            *error = std::move(why);
        return false;
    };
    const std::filesystem::path target = ResolveLinks(path);
    std::filesystem::path folder = target.parent_path();
    if (folder.empty())
        folder = ".";
    // In the target's own folder because rename cannot cross file systems; the pid keeps two
    // processes from writing the same copy.
    const std::filesystem::path tmp = folder / TemporaryName(target, ::getpid());

    // A link points somewhere the game does not own: there only a regular file is replaced, as
    // renaming over a FIFO, a socket or a device node would turn it into a file. A link left
    // unresolved (a loop) is never replaced either.
    std::error_code linkError;
    const bool throughLink = std::filesystem::is_symlink(path, linkError);
    mode_t mode = kPrivateMode;
    struct stat old {};
    // lstat does not follow links, so a link left unresolved shows up as one and is refused below.
    if (::lstat(target.c_str(), &old) == 0) {
        if (S_ISLNK(old.st_mode) || (throughLink && !S_ISREG(old.st_mode)))
            return fail(target.string() + ": " + NotRegular(old.st_mode) + ", left as it is");
        // An old file of mode 0644 passes 0644 on to the new one; the mask drops the file type
        // bits. Without an old file the mode stays 0600.
        if (S_ISREG(old.st_mode))
            mode = old.st_mode & 07777;
    } else if (errno != ENOENT) {
        return fail(Because("cannot check " + target.string(), errno));
    }

    // O_TRUNC empties a leftover of the same name, and O_NOFOLLOW makes the open fail if that name
    // is a link.
    Fd fd(::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, kPrivateMode));
    if (fd.get() < 0)
        return fail(Because("cannot create " + tmp.string(), errno));
    // For failures while the copy still exists. Callers build the message first, so the unlink
    // cannot disturb the errno it reports.
    auto abandon = [&](std::string why) {
        ::unlink(tmp.c_str());
        return fail(std::move(why));
    };
    // Set explicitly: the umask must not loosen or tighten what the old file had.
    if (::fchmod(fd.get(), mode) != 0)
        return abandon(Because("cannot set the mode of " + tmp.string(), errno));
    if (!WriteAll(fd.get(), data))
        return abandon(Because("cannot write " + tmp.string(), errno));
    // Without this flush, a crash after the rename could leave the target's name on incomplete
    // content.
    if (::fsync(fd.get()) != 0)
        return abandon(Because("cannot flush " + tmp.string(), errno));
    if (fd.Close() != 0)
        return abandon(Because("cannot close " + tmp.string(), errno));

    std::optional<std::filesystem::path> aside;
    // From this rename until the next one the target's name does not exist. ENOENT means there was
    // no old file to keep, and the write simply goes on.
    if (keepAsideName) {
        const std::filesystem::path copy = folder / *keepAsideName;
        if (::rename(target.c_str(), copy.c_str()) == 0)
            aside = copy;
        else if (errno != ENOENT)
            return abandon(
                Because("cannot keep " + target.string() + " as " + copy.string(), errno));
    }
    if (::rename(tmp.c_str(), target.c_str()) != 0) {
        // Saved first, because putting the old file back may overwrite errno.
        const int err = errno;
        if (aside)
            ::rename(aside->c_str(), target.c_str());
        return abandon(Because("cannot replace " + target.string(), err));
    }
    // The copy has now become the target, so failures from here on call fail, not abandon: false
    // then means the new content is in place but its rename may not survive a power cut.
    Fd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() < 0)
        return fail(Because("cannot open folder " + folder.string(), errno));
    // Some file systems cannot flush a folder; the rename has happened all the same.
    if (::fsync(dir.get()) != 0 && errno != EINVAL)
        return fail(Because("cannot flush folder " + folder.string(), errno));
    PersistStorage();
    return true;
}

std::vector<std::filesystem::path> RemoveStaleTemporaries(const std::filesystem::path& path) {
    std::vector<std::filesystem::path> removed;
    const std::filesystem::path target = ResolveLinks(path);
    std::filesystem::path folder = target.parent_path();
    if (folder.empty())
        folder = ".";
    const std::string prefix = target.filename().string() + ".tmp.";
    std::error_code ec;
    // A folder that cannot be opened sets ec and gives no entries, so the result is empty.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        std::optional<long> pid = TemporaryPid(name, prefix);
        if (!pid || ProcessRuns(*pid))
            continue;
        std::error_code removeError;
        // Only files this call really deleted are listed; one already gone or refused is passed
        // over silently.
        if (std::filesystem::remove(entry.path(), removeError))
            removed.push_back(entry.path());
    }
    return removed;
}

}  // namespace eng

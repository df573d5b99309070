#include "engine/platform/Files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace eng {

FileRead ReadWholeFile(const std::filesystem::path& path) {
    FileRead out;
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        out.status = ec ? FileRead::Status::Unreadable : FileRead::Status::Missing;
        return out;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        out.status = FileRead::Status::Unreadable;
        return out;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) {
        out.status = FileRead::Status::Unreadable;
        return out;
    }
    out.data = ss.str();
    out.status = FileRead::Status::Ok;
    return out;
}

namespace {
bool Fail(std::string* error, const std::string& what) {
    if (error)
        *error = what + ": " + std::strerror(errno);
    return false;
}
}  // namespace

bool WriteFileAtomic(const std::filesystem::path& path, const std::string& data,
                     std::string* error) {
    const std::filesystem::path tmp =
        path.parent_path() / (path.filename().string() + ".tmp." + std::to_string(::getpid()));
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return Fail(error, "cannot create " + tmp.string());
    size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            Fail(error, "cannot write " + tmp.string());
            ::close(fd);
            ::unlink(tmp.c_str());
            return false;
        }
        done += static_cast<size_t>(n);
    }
    if (::fsync(fd) != 0) {
        Fail(error, "cannot flush " + tmp.string());
        ::close(fd);
        ::unlink(tmp.c_str());
        return false;
    }
    if (::close(fd) != 0) {
        Fail(error, "cannot close " + tmp.string());
        ::unlink(tmp.c_str());
        return false;
    }
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        Fail(error, "cannot replace " + path.string());
        ::unlink(tmp.c_str());
        return false;
    }
    const std::filesystem::path dir = path.has_parent_path() ? path.parent_path() : ".";
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

}  // namespace eng

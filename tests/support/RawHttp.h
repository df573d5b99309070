#pragma once
// A blocking HTTP/1.1 connection on loopback that sends exactly the bytes it is given, for tests,
// trials and benchmarks that need what a library client would not send: pipelines, absolute
// targets, slow, oversized or unfinished requests.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace testing_support {

struct RawAnswer {
    int status = 0;
    std::string head;  // the status line and the header lines
    std::string body;
    // The first header of that name (any case), without its blanks; empty when there is none.
    std::string Header(std::string_view name) const {
        size_t line = head.find("\r\n");
        while (line != std::string::npos && line + 2 < head.size()) {
            const size_t begin = line + 2;
            const size_t end = head.find("\r\n", begin);
            const std::string_view field(head.data() + begin,
                                         (end == std::string::npos ? head.size() : end) - begin);
            const size_t colon = field.find(':');
            if (colon == name.size()) {
                bool same = true;
                for (size_t i = 0; i < colon && same; ++i)
                    same = (field[i] | 0x20) == (name[i] | 0x20);
                if (same) {
                    std::string_view value = field.substr(colon + 1);
                    while (!value.empty() && value.front() == ' ')
                        value.remove_prefix(1);
                    return std::string(value);
                }
            }
            line = end;
        }
        return {};
    }
};

// "GET target HTTP/1.1" with a Host and the given header lines (each ending in "\r\n").
inline std::string RawGet(std::string_view target, std::string_view headers = {},
                          std::string_view method = "GET") {
    std::string request(method);
    request += ' ';
    request += target;
    request += " HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    request += headers;
    request += "\r\n";
    return request;
}

class RawConnection {
  public:
    // Connects at once; reads wait at most `timeout`. connected() tells whether it worked.
    explicit RawConnection(int port, std::chrono::milliseconds timeout = std::chrono::seconds(5)) {
        fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_port = htons(static_cast<uint16_t>(port));
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (fd_ >= 0 && connect(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
            close(fd_);
            fd_ = -1;
        }
        if (fd_ < 0)
            return;
        const int one = 1;
        setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        SetTimeout(timeout);
    }
    ~RawConnection() {
        if (fd_ >= 0)
            close(fd_);
    }
    RawConnection(RawConnection&& other) noexcept
        : fd_(std::exchange(other.fd_, -1)), buffered_(std::move(other.buffered_)) {}
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    bool connected() const { return fd_ >= 0; }
    // For a caller that reads the answers itself.
    int fd() const { return fd_; }

    void SetTimeout(std::chrono::milliseconds timeout) {
        timeval tv{};
        tv.tv_sec = static_cast<time_t>(timeout.count() / 1000);
        tv.tv_usec = static_cast<suseconds_t>(timeout.count() % 1000 * 1000);
        setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    }

    bool Send(std::string_view bytes) {
        while (!bytes.empty()) {
            const ssize_t n = send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
            if (n <= 0)
                return false;
            bytes.remove_prefix(static_cast<size_t>(n));
        }
        return true;
    }

    // One answer, framed by its Content-Length (none: empty body; `head`: the answer to a HEAD,
    // whose length has no body). Nothing when the connection closed or the wait timed out first.
    std::optional<RawAnswer> Read(bool head = false) {
        size_t end;
        while ((end = buffered_.find("\r\n\r\n")) == std::string::npos)
            if (!Fill())
                return std::nullopt;
        RawAnswer answer;
        answer.head = buffered_.substr(0, end);
        buffered_.erase(0, end + 4);
        if (answer.head.size() < 12 || answer.head.compare(0, 5, "HTTP/") != 0)
            return std::nullopt;
        answer.status = std::stoi(answer.head.substr(9, 3));
        const std::string length = answer.Header("Content-Length");
        const size_t size = head || length.empty() ? 0 : std::stoul(length);
        while (buffered_.size() < size)
            if (!Fill())
                return std::nullopt;
        answer.body = buffered_.substr(0, size);
        buffered_.erase(0, size);
        return answer;
    }

    std::optional<RawAnswer> Get(std::string_view target, std::string_view headers = {}) {
        if (!Send(RawGet(target, headers)))
            return std::nullopt;
        return Read();
    }

    // Whether an answer (or the close) has come, waiting at most `wait`.
    bool Readable(std::chrono::milliseconds wait) {
        if (!buffered_.empty())
            return true;
        pollfd p{fd_, POLLIN, 0};
        return poll(&p, 1, static_cast<int>(wait.count())) == 1;
    }

    // Whether the other side closes (or resets) the connection within the timeout, with nothing
    // more to read before that.
    bool ClosedByPeer() {
        char byte;
        const ssize_t n = recv(fd_, &byte, 1, 0);
        return n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK);
    }

  private:
    bool Fill() {
        char chunk[16384];
        const ssize_t n = recv(fd_, chunk, sizeof chunk, 0);
        if (n <= 0)
            return false;
        buffered_.append(chunk, static_cast<size_t>(n));
        return true;
    }

    int fd_ = -1;
    std::string buffered_;
};

}  // namespace testing_support

/*
 * Runs an HTTP/1 server for the score service, a metrics page and static files on one or more
 * single-threaded event loops. The first loop accepts connections and deals them out in turn; a
 * Session then stays on its loop's thread, so its fields need no lock. Continue parses buffered
 * bytes, HandleRequest answers or starts a store call, Finish appends the answer to out_,
 * StartWrite sends it, and OnWritten returns to Continue. A sweep on each loop enforces the
 * deadlines. ServeFiles and Bind belong before Run, which blocks until Stop has let the loops end.
 */
#include "LeaderboardServer.h"

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ip/v6_only.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/string_body.hpp>

#include <ctime>
#include <list>
#include <optional>
#include <thread>
#include <utility>

#include "HttpAnswer.h"
#include "Metrics.h"
#include "StaticFiles.h"

namespace lb {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;
using Clock = std::chrono::steady_clock;
using ErrorCode = boost::system::error_code;

namespace {
constexpr size_t kMaxRequestLine = 8 * 1024;   // longer: 414
constexpr size_t kMaxHeaderBytes = 16 * 1024;  // line and header fields together; longer: 431
constexpr size_t kMaxBodyBytes = 16 * 1024;    // the service reads no body; longer: 413
// The most that one OnReadable takes in before Continue parses it. Longer input arrives over
// several rounds.
constexpr size_t kReadChunk = 4096;
constexpr size_t kWriteAt = 256 * 1024;  // answers to a pipeline go out at least this often
// A client must take some of an answer within this; a slow link may take long for all of it.
constexpr auto kSendTimeout = std::chrono::seconds(30);
// After the last answer the connection reads what the client still sends before closing, so
// the answer is not lost to a reset.
constexpr auto kLingerTimeout = std::chrono::seconds(2);
// Deadlines are looked at this often, so a connection can outlive its deadline by about this much.
constexpr auto kSweepInterval = std::chrono::milliseconds(100);
// After a stop, connections still open when this has passed are closed whatever they are doing.
constexpr auto kStopGrace = std::chrono::seconds(5);
constexpr auto kAcceptPause = std::chrono::milliseconds(50);
constexpr auto kNoticeInterval = std::chrono::seconds(1);
// A poll's turn that took longer than this gave the core to another thread, which wants it.
constexpr auto kYieldedAway = std::chrono::microseconds(100);
constexpr auto kPollPause = std::chrono::milliseconds(20);

const char* ReasonPhrase(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 204:
            return "No Content";
        case 304:
            return "Not Modified";
        case 400:
            return "Bad Request";
        case 403:
            return "Forbidden";
        case 404:
            return "Not Found";
        case 405:
            return "Method Not Allowed";
        case 408:
            return "Request Timeout";
        case 413:
            return "Content Too Large";
        case 414:
            return "URI Too Long";
        case 431:
            return "Request Header Fields Too Large";
        case 500:
            return "Internal Server Error";
        default:
            return "Unknown";
    }
}

// The clock as the log and the Date header show it, formatted once a second per thread.
struct Dates {
    std::time_t second = -1;
    std::string http;
    std::string log;
};

// The texts belong to the calling thread, so no lock is needed. The reference stays good, but the
// next call on the same thread may change what it shows.
const Dates& Today() {
    thread_local Dates dates;
    const std::time_t now = std::time(nullptr);
    if (now != dates.second) {
        std::tm tm{};
        gmtime_r(&now, &tm);
        char text[64];
        dates.http.assign(text, std::strftime(text, sizeof text, "%a, %d %b %Y %H:%M:%S GMT", &tm));
        dates.log.assign(text, std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &tm));
        dates.second = now;
    }
    return dates;
}

// An IPv4 peer of a dual-stack socket shows as itself, not as ::ffff:a.b.c.d.
asio::ip::address Plain(const asio::ip::address& a) {
    if (a.is_v6() && a.to_v6().is_v4_mapped())
        return asio::ip::make_address_v4(asio::ip::v4_mapped, a.to_v6());
    return a;
}

HttpAnswer Text(int status, std::string body, std::string headers = {}) {
    return {status, "text/plain; charset=utf-8", std::move(body) + "\n", std::move(headers), false};
}

HttpAnswer FromService(const Response& r) {
    return {r.status, "text/plain; charset=utf-8", r.body, {}, false};
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

// The bare "/lb" and "/lb?x" belong to the service too and get its 404 instead of being looked up
// as files. "/lbx" does not.
bool IsServicePath(std::string_view path) {
    return path == "/lb" || path.substr(0, 4) == "/lb/" || path.substr(0, 4) == "/lb?";
}

std::string_view WithoutQuery(std::string_view path) {
    return path.substr(0, path.find_first_of("?#"));
}
}  // namespace

class Session;

// One thread's event loop and the connections it serves.
struct Worker {
    // The 1 is a hint that one thread runs this context. RunLoop is called by a single thread per
    // worker, so handlers of one loop do not overlap.
    asio::io_context io{1};
    asio::steady_timer sweeper{io};
    std::unique_ptr<ScoreStore> store;  // the loop's own part of the store, if it has one
    // Plain pointers that own nothing: a session enters itself in Start and leaves in Close, and
    // its pending handlers keep it alive. Used on the loop's thread.
    std::list<Session*> sessions;
    // Store calls of this loop's requests not answered yet: atomic, since an answer that is
    // dropped unused goes on the store's thread.
    std::atomic<int> awaitingStore{0};
    // Polling stops until then once another thread wanted the core: a sleeping thread is woken
    // promptly on a busy machine, one that polls waits for its turn like any busy one.
    Clock::time_point pollAgainAt;
    bool stopping = false;
    Clock::time_point stopBy;
    std::thread thread;
};

class LeaderboardServer::Impl {
  public:
    Impl(ScoreStore& store, ServiceSettings settings, LogSink log)
        : store_(store), settings_(std::move(settings)), log_(std::move(log)) {
        // hardware_concurrency may return 0 when the number is unknown, hence the minimum of 1.
        // Run lends the calling thread to the first worker, so four workers start three threads.
        const int threads =
            settings_.threads > 0
                ? settings_.threads
                : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
        for (int i = 0; i < threads; ++i)
            workers_.push_back(std::make_unique<Worker>());
        // This make_address throws for text that is not an address, so a bad proxy setting makes
        // the constructor fail.
        for (const std::string& proxy : settings_.trustedProxies)
            trusted_.push_back(Plain(asio::ip::make_address(proxy)));
        anyOrigin_ = std::find(settings_.corsOrigins.begin(), settings_.corsOrigins.end(), "*") !=
                     settings_.corsOrigins.end();
    }

    bool Bind(const std::string& host, int port, int* bound, std::string* error);
    void Run();
    void Stop();
    void Log(const std::string& line) {
        if (log_)
            log_(line);
    }
    bool IsTrusted(const asio::ip::address& a) const {
        // The stored proxies went through Plain as well, so an IPv4 proxy matches even when a
        // dual-stack socket reports it as a mapped IPv6 address.
        return std::find(trusted_.begin(), trusted_.end(), Plain(a)) != trusted_.end();
    }
    // The CORS headers of an answer to a request from `origin` (empty: none sent).
    std::string CorsHeaders(std::string_view origin) const;
    bool AllowsOrigin(std::string_view origin) const {
        return anyOrigin_ || std::find(settings_.corsOrigins.begin(), settings_.corsOrigins.end(),
                                       origin) != settings_.corsOrigins.end();
    }

    ScoreStore& store_;
    // Constant after construction, which lets the loops read it without a lock.
    const ServiceSettings settings_;
    const LogSink log_;
    std::optional<StaticFiles> files_;
    Metrics metrics_;
    // Counts a connection from Accept until its Session is destroyed, not until Close: a closed
    // session that a store callback still holds takes up a place.
    std::atomic<size_t> open_{0};

  private:
    void Accept();
    // The loop's io.run(), which polls instead of sleeping while a store answer is due.
    void RunLoop(Worker& worker) const;
    void Sweep(Worker& worker);
    void BeginStop(Worker& worker);
    void NoteRefused(const std::string& why);

    std::vector<std::unique_ptr<Worker>> workers_;
    std::vector<asio::ip::address> trusted_;
    bool anyOrigin_ = false;
    std::optional<tcp::acceptor> acceptor_;
    std::optional<asio::steady_timer> acceptPause_;
    size_t nextWorker_ = 0;
    std::atomic<bool> stopRequested_{false};
    // The acceptor's thread's own: refusals are logged at most once a second.
    Clock::time_point lastNotice_{};
    size_t refusedSinceNotice_ = 0;

    friend class Session;
};

// One connection: reads requests, answers them in order, and closes when told, when its client
// goes, or when a deadline passes.
class Session final : public std::enable_shared_from_this<Session> {
  public:
    Session(LeaderboardServer::Impl& server, Worker& worker, tcp::socket socket)
        : server_(server), worker_(worker), socket_(std::move(socket)) {}
    ~Session() { server_.open_.fetch_sub(1, std::memory_order_relaxed); }

    void Start();
    void Close();
    void CheckDeadline(Clock::time_point now);
    // The server stops: a connection waiting for a request closes now, one busy after its answer.
    void Stop();

  private:
    // Waiting covers the time between requests and the sending of an answer, Receiving starts with
    // a request's first byte, Busy means the store has the request, Lingering discards input after
    // the last answer, and Closed is final.
    enum class Phase { Waiting, Receiving, Busy, Lingering, Closed };

    void Continue();
    void WaitForBytes();
    void OnReadable(ErrorCode ec);
    void NewParser();
    void HandleRequest(http::request<http::string_body>& request);
    bool HeaderTooLong() const;
    void RefuseUnreadable(ErrorCode ec);
    void Finish(HttpAnswer answer, Metrics::Action action, const std::string& note = {});
    void StartWrite();
    void OnWritten(ErrorCode ec, size_t n);
    void Linger();
    std::string ClientAddress(const http::request<http::string_body>& request) const;
    HttpAnswer OptionsAnswer(const http::request<http::string_body>& request) const;
    template <class Results>
    auto WhenStored(void (Session::*then)(Results));
    void OnAdded(StoreFailure failure);
    void OnListed(std::pair<std::vector<ScoreEntry>, StoreFailure> listed);

    LeaderboardServer::Impl& server_;
    Worker& worker_;
    tcp::socket socket_;
    // Set by Start and used up by Close, so Close must not run before Start has registered the
    // session.
    std::list<Session*>::iterator registration_;
    Phase phase_ = Phase::Waiting;
    // What it limits depends on phase_: the arrival of a request, the idle time or the lingering.
    Clock::time_point deadline_;
    bool waiting_ = false;   // for bytes to read
    bool handling_ = false;  // inside the store's call for the request
    // While set, a pending write points into out_, so nothing may be appended there.
    // writeDeadline_ then applies in place of deadline_.
    bool writing_ = false;
    Clock::time_point writeDeadline_;
    bool answeredOne_ = false;
    bool keepAlive_ = true;
    bool closeAfterWrite_ = false;
    // May hold bytes beyond the request in progress when a client sends several at once.
    beast::flat_buffer buffer_;
    std::optional<http::request_parser<http::string_body>> parser_;
    size_t headerBytes_ = 0;  // of the request in progress, taken by the parser
    // Answers not completely sent, in the order of their requests. outSent_ tells how far the
    // current write has come.
    std::string out_;
    size_t outSent_ = 0;
    asio::ip::address peer_;
    std::string peerText_;

    // The request in progress.
    Clock::time_point started_;
    // Copies, because the parsed request no longer exists when a store's answer arrives later.
    std::string client_;
    std::string method_;
    std::string target_;
    std::string cors_;
    bool head_ = false;
    bool http10_ = false;
};

void Session::Start() {
    // Registration comes first, since the early return below goes through Close, which erases this
    // entry.
    registration_ = worker_.sessions.insert(worker_.sessions.end(), this);
    ErrorCode ec;
    const tcp::endpoint remote = socket_.remote_endpoint(ec);
    if (ec || worker_.stopping)
        return Close();
    peer_ = Plain(remote.address());
    peerText_ = peer_.to_string();
    socket_.set_option(tcp::no_delay(true), ec);
    // OnReadable and the 408 answer call the socket directly on the loop's thread. They must get
    // would_block instead of holding up the loop's other connections.
    socket_.non_blocking(true, ec);
    // A new connection must deliver its first request within the header timeout.
    deadline_ = Clock::now() + server_.settings_.headerTimeout;
    WaitForBytes();
}

void Session::Close() {
    if (phase_ == Phase::Closed)
        return;
    // Closing the socket cancels its pending waits and writes, whose handlers still run later.
    // They find Closed here and return, as does a store answer that comes too late.
    phase_ = Phase::Closed;
    worker_.sessions.erase(registration_);
    ErrorCode ignored;
    socket_.close(ignored);
}

void Session::Stop() {
    keepAlive_ = false;
    // A request in progress or an answer on its way is left to finish. Sweep limits how long that
    // may take.
    if (phase_ == Phase::Waiting && !writing_)
        Close();
}

void Session::CheckDeadline(Clock::time_point now) {
    // deadline_ may already have passed here, for instance with half a pipelined request behind a
    // slow answer. It counts again once the write is done.
    if (writing_) {
        if (now >= writeDeadline_)
            Close();
        return;
    }
    // A request that waits for the store has no deadline of its own.
    if (phase_ == Phase::Busy || now < deadline_)
        return;
    if (phase_ == Phase::Receiving) {
        // A request begun and not finished in time: said so, in a single write that may fail.
        static constexpr std::string_view kTimedOut =
            "HTTP/1.1 408 Request Timeout\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
        ErrorCode ignored;
        // No other write is in progress at this point, so these bytes cannot land in the middle of
        // an answer.
        socket_.write_some(asio::buffer(kTimedOut.data(), kTimedOut.size()), ignored);
        server_.metrics_.CountRequest(Metrics::Action::Other, 408);
        server_.Log(Today().log + " " + peerText_ + " - - 408 request line and headers not in " +
                    "within the header timeout");
        return Linger();
    }
    Close();
}

// Waits for readability without handing over a buffer, so an idle connection needs none. The
// handler's shared pointer keeps the session alive, and waiting_ keeps Linger from adding a second
// wait.
void Session::WaitForBytes() {
    waiting_ = true;
    socket_.async_wait(tcp::socket::wait_read,
                       [self = shared_from_this()](ErrorCode ec) { self->OnReadable(ec); });
}

void Session::OnReadable(ErrorCode ec) {
    waiting_ = false;
    if (phase_ == Phase::Closed)
        return;
    if (ec)
        return Close();
    if (phase_ == Phase::Lingering) {
        char discard[4096];
        // Reads until the socket is empty and then waits again. The client closing its side shows
        // up as an error, which ends the session.
        while (true) {
            socket_.read_some(asio::buffer(discard), ec);
            if (ec == asio::error::would_block)
                return WaitForBytes();
            if (ec)
                return Close();
        }
    }
    const size_t n = socket_.read_some(buffer_.prepare(kReadChunk), ec);
    if (ec == asio::error::would_block)
        return WaitForBytes();
    if (ec)
        return Close();
    buffer_.commit(n);
    Continue();
}

void Session::NewParser() {
    headerBytes_ = 0;
    parser_.emplace();
    parser_->header_limit(kMaxHeaderBytes);
    parser_->body_limit(kMaxBodyBytes);
    // Lets one put go on from the header into the body instead of stopping between them.
    parser_->eager(true);
}

// Answers buffered requests until the input runs out, the store is needed, the connection is to
// close or enough answers have gathered. Then it writes what there is, or waits for bytes if there
// is nothing. Call it only while no write is in progress.
void Session::Continue() {
    while (phase_ != Phase::Closed && !closeAfterWrite_ && out_.size() < kWriteAt) {
        if (buffer_.size() == 0)
            break;
        if (!parser_)
            NewParser();
        if (phase_ == Phase::Waiting) {
            phase_ = Phase::Receiving;
            // A kept-alive connection's next request has the header timeout from its first byte.
            if (answeredOne_)
                deadline_ = Clock::now() + server_.settings_.headerTimeout;
        }
        ErrorCode ec;
        const bool inHeader = !parser_->is_header_done();
        // Tested before put, so a header over the common limit is refused without being parsed
        // further.
        if (inHeader && HeaderTooLong()) {
            RefuseUnreadable(http::error::header_limit);
            return StartWrite();
        }
        const size_t used = parser_->put(buffer_.data(), ec);
        buffer_.consume(used);
        if (inHeader)
            headerBytes_ += used;
        // What the parser did not take stays in buffer_ and is offered again together with the
        // bytes that follow.
        if (ec == http::error::need_more)
            break;
        if (ec) {
            RefuseUnreadable(ec);
            return StartWrite();
        }
        if (parser_->is_done()) {
            http::request<http::string_body> request = parser_->release();
            parser_.reset();
            HandleRequest(request);
            // No read is started meanwhile, so the client cannot pile up more input. Earlier
            // answers in out_ wait and go out together with this one.
            if (phase_ == Phase::Busy)
                return;  // the store answers later, and Continue() goes on from there
        } else if (used == 0) {
            // The parser took nothing and reported nothing, so going round again with the same
            // bytes would not end.
            break;
        }
    }
    if (phase_ == Phase::Closed)
        return;
    // Requests left in buffer_ are not forgotten: OnWritten calls Continue again before any new
    // read.
    if (!out_.empty())
        return StartWrite();
    if (buffer_.size() == 0 && phase_ == Phase::Waiting)
        buffer_.shrink_to_fit();  // an idle connection holds no read buffer
    WaitForBytes();
}

bool Session::HeaderTooLong() const {
    // The parser takes the request line, then the header fields, each with a limit of its own:
    // the limit of both together is kept here. Taken bytes end in a line end.
    if (headerBytes_ + buffer_.size() <= kMaxHeaderBytes)
        return false;
    // With 10000 bytes taken and 8000 buffered, 6384 of the buffered ones are still allowed, and
    // the header must end within them. The buffer itself may be longer, as a body or the next
    // request can follow.
    const std::string_view allowed(static_cast<const char*>(buffer_.data().data()),
                                   kMaxHeaderBytes - std::min(headerBytes_, kMaxHeaderBytes));
    // When earlier lines were already taken, a line end right at the front is the blank line that
    // ends the header.
    const bool ends = (headerBytes_ > 0 && allowed.substr(0, 2) == "\r\n") ||
                      allowed.find("\r\n\r\n") != std::string_view::npos;
    return !ends;
}

void Session::RefuseUnreadable(ErrorCode ec) {
    int status = 400;
    std::string why = "unreadable request: " + ec.message();
    if (ec == http::error::header_limit) {
        // Which was too long: the request line (not taken yet, and no line end within its
        // limit) or the rest.
        const auto* bytes = static_cast<const char*>(buffer_.data().data());
        const std::string_view seen(bytes, std::min(buffer_.size(), kMaxRequestLine + 2));
        // A line of exactly 8 KiB still passes as complete, as seen has two bytes more for its
        // line end. Once the parser has taken something, the request line was fine and the fields
        // were too long.
        status = headerBytes_ == 0 && seen.find("\r\n") == std::string_view::npos ? 414 : 431;
        why = status == 414 ? "request line over 8 KiB" : "request headers over 16 KiB";
    } else if (ec == http::error::body_limit) {
        status = 413;
        why = "request body over 16 KiB";
    }
    // The fields still describe the connection's previous request, so they are replaced before
    // Finish logs and answers with them.
    started_ = Clock::now();
    client_ = peerText_;
    method_ = "-";
    target_ = "-";
    cors_.clear();
    head_ = false;
    http10_ = false;
    // After unreadable bytes it is unclear where a next request would begin, so the connection
    // ends with this answer.
    keepAlive_ = false;
    parser_.reset();
    Finish(Text(status, why), Metrics::Action::Other, why);
}

std::string Session::ClientAddress(const http::request<http::string_body>& request) const {
    const auto forwarded = request.find("X-Forwarded-For");
    // A client can send this header too, so it counts only when the peer is one of the listed
    // proxies.
    if (forwarded == request.end() || !server_.IsTrusted(peer_))
        return peerText_;
    // The proxy appends the address it saw; what stands before it the client may have made up,
    // so the last address that is not a trusted proxy is the client.
    std::string_view list = forwarded->value();
    // Goes from right to left. With "A, B, P" and P a listed proxy, P is passed over and B is
    // returned without looking at A. If each entry is a listed proxy, the peer's address is used.
    while (!list.empty()) {
        const size_t comma = list.rfind(',');
        const std::string_view entry =
            Trimmed(comma == std::string_view::npos ? list : list.substr(comma + 1));
        list = comma == std::string_view::npos ? std::string_view() : list.substr(0, comma);
        ErrorCode ec;
        const asio::ip::address address = asio::ip::make_address(std::string(entry), ec);
        // An entry that is not an address ends the search, since nothing to its left can be relied
        // on.
        if (ec)
            return peerText_;
        if (!server_.IsTrusted(address))
            return Plain(address).to_string();
    }
    return peerText_;
}

std::string LeaderboardServer::Impl::CorsHeaders(std::string_view origin) const {
    // Without configured origins no CORS header is sent at all, not even Vary.
    if (settings_.corsOrigins.empty())
        return {};
    if (anyOrigin_)
        return origin.empty() ? std::string() : "Access-Control-Allow-Origin: *\r\n";
    // The answer differs by Origin, which caches between must know.
    if (origin.empty() || !AllowsOrigin(origin))
        return "Vary: Origin\r\n";
    return "Access-Control-Allow-Origin: " + std::string(origin) + "\r\nVary: Origin\r\n";
}

HttpAnswer Session::OptionsAnswer(const http::request<http::string_body>& request) const {
    // No content type, as a 204 has no body. Access-Control-Allow-Origin is not added here either:
    // it is already in cors_, which Finish appends.
    HttpAnswer answer{204, "", "", "Allow: GET, HEAD, OPTIONS\r\n", false};
    const std::string_view origin = request[http::field::origin];
    const std::string_view method = request[http::field::access_control_request_method];
    // A preflight from an allowed origin: the methods the browser may use, for ten minutes.
    if (!server_.settings_.corsOrigins.empty() && !origin.empty() && !method.empty() &&
        server_.AllowsOrigin(origin))
        answer.headers +=
            "Access-Control-Allow-Methods: GET, HEAD, OPTIONS\r\nAccess-Control-Max-Age: 600\r\n";
    return answer;
}

namespace {
// Counts a store call of a loop from its start until its answer has been handled on the loop, or
// dropped unused.
class AwaitedStore {
  public:
    explicit AwaitedStore(std::atomic<int>& count) : count_(&count) {
        // Relaxed order is enough, as the number only tells RunLoop whether polling is worthwhile
        // and protects no other data.
        count_->fetch_add(1, std::memory_order_relaxed);
    }
    // The source gives up its pointer, so one call is subtracted once however often the object
    // moves.
    AwaitedStore(AwaitedStore&& other) noexcept : count_(std::exchange(other.count_, nullptr)) {}
    AwaitedStore(const AwaitedStore&) = delete;
    AwaitedStore& operator=(const AwaitedStore&) = delete;
    AwaitedStore& operator=(AwaitedStore&&) = delete;
    ~AwaitedStore() {
        if (count_)
            count_->fetch_sub(1, std::memory_order_relaxed);
    }

  private:
    std::atomic<int>* count_;
};
}  // namespace

template <class Results>
auto Session::WhenStored(void (Session::*then)(Results)) {
    // The work guard keeps this connection's event loop running until the answer is back; the
    // answer goes on on the connection's own thread: at once when the store answers there (in
    // the request's own call, HandleRequest's loop goes on), else posted to it.
    return [self = shared_from_this(), work = asio::make_work_guard(worker_.io),
            awaited = std::make_shared<AwaitedStore>(worker_.awaitingStore),
            then](auto... results) mutable {
        // An add passes one value and a list passes two. Both become the single argument the
        // member function takes, a pair in the case of a list.
        Results value(std::move(results)...);
        if (work.get_executor().running_in_this_thread()) {
            ((*self).*then)(std::move(value));
            // With handling_ set, Continue is still further up the call stack and will go on by
            // itself. Calling it here would nest one level for each pipelined request.
            if (!self->handling_)
                self->Continue();
        } else {
            asio::post(work.get_executor(), [self = std::move(self), then, value = std::move(value),
                                             awaited = std::move(awaited)]() mutable {
                ((*self).*then)(std::move(value));
                // Released before Continue, which may start the next store call, so that the
                // answered one is no longer counted beside it.
                awaited.reset();
                self->Continue();
            });
        }
        awaited.reset();
        work.reset();
    };
}

// Either Finish has put an answer into out_ when this returns, or phase_ is Busy and OnAdded or
// OnListed will do it later. Nothing is sent from here.
void Session::HandleRequest(http::request<http::string_body>& request) {
    started_ = Clock::now();
    method_ = std::string(request.method_string());
    target_ = std::string(request.target());
    head_ = request.method() == http::verb::head;
    http10_ = request.version() < 11;
    // Once false it stays false, so a stop or an earlier refusal is not undone by a client that
    // asks to keep the connection.
    keepAlive_ = keepAlive_ && request.keep_alive() && !worker_.stopping;
    client_ = ClientAddress(request);
    cors_ = server_.CorsHeaders(request[http::field::origin]);
    const http::verb verb = request.method();
    const std::string_view target = request.target();

    if (target.size() > kMaxRequestLine) {
        keepAlive_ = false;
        // Keeps the overlong text out of the log line.
        target_ = "-";
        return Finish(Text(414, "request line over 8 KiB"), Metrics::Action::Other);
    }
    if (target == "*")
        return verb == http::verb::options
                   ? Finish(OptionsAnswer(request), Metrics::Action::Other)
                   : Finish(Text(400, "* is only for OPTIONS"), Metrics::Action::Other);
    const std::optional<std::string_view> origin = OriginPath(target);
    if (!origin)
        return Finish(Text(400, "the target must be a path or an absolute URL"),
                      Metrics::Action::Other);
    const std::string path = origin->empty() || origin->front() != '/' ? "/" + std::string(*origin)
                                                                       : std::string(*origin);

    if (IsServicePath(path)) {
        if (verb == http::verb::options)
            return Finish(OptionsAnswer(request), Metrics::Action::Other);
        if (verb != http::verb::get)
            return Finish(Text(405, "the service answers GET", "Allow: GET, OPTIONS\r\n"),
                          Metrics::Action::Other);
        ServiceRequest service = ReadServiceRequest(path, server_.settings_.keys);
        const Metrics::Action action =
            service.action == ServiceRequest::Action::Add    ? Metrics::Action::Add
            : service.action == ServiceRequest::Action::List ? Metrics::Action::List
                                                             : Metrics::Action::Other;
        // Refusals are answered without touching the store, but still count under the kind of
        // request they were.
        if (service.answer)
            return Finish(FromService(*service.answer), action);
        // Must precede the store call. A store that answers at once runs Finish inside it, which
        // sets Waiting, and a later assignment would leave the connection Busy for good.
        phase_ = Phase::Busy;
        // The loop's own store is preferred. ForLoop may have given none, and then the loops use
        // the common one.
        ScoreStore& store = worker_.store ? *worker_.store : server_.store_;
        handling_ = true;
        if (action == Metrics::Action::Add)
            store.AddAsync(std::move(service.name), service.score, WhenStored(&Session::OnAdded));
        else
            store.TopAsync(service.start, service.count, WhenStored(&Session::OnListed));
        handling_ = false;
        return;
    }
    const bool read = verb == http::verb::get || verb == http::verb::head;
    // Comes before the general OPTIONS answer, so this page refuses OPTIONS with 405. When the
    // page is turned off, the path is treated like that of a file.
    if (server_.settings_.metrics && WithoutQuery(path) == "/metrics") {
        if (!read)
            return Finish(Text(405, "GET or HEAD only", "Allow: GET, HEAD\r\n"),
                          Metrics::Action::Metrics);
        HttpAnswer answer{200, "text/plain; version=0.0.4; charset=utf-8",
                          server_.metrics_.Render(server_.open_.load()),
                          "Cache-Control: no-store\r\n", head_};
        return Finish(std::move(answer), Metrics::Action::Metrics);
    }
    if (verb == http::verb::options)
        return Finish(OptionsAnswer(request), Metrics::Action::Other);
    // Tested before the method, so without a folder a POST gets 404 and not 405.
    if (!server_.files_)
        return Finish(Text(404, "not found"), Metrics::Action::Other);
    if (!read)
        return Finish(Text(405, "GET or HEAD only", "Allow: GET, HEAD, OPTIONS\r\n"),
                      Metrics::Action::File);
    Finish(server_.files_->Serve(path, request[http::field::if_none_match], head_),
           Metrics::Action::File);
}

void Session::OnAdded(StoreFailure failure) {
    // The connection may have been closed while the store worked. The result is then dropped,
    // without a log line or a count.
    if (phase_ == Phase::Closed)
        return;
    server_.metrics_.ObserveLatency(Metrics::Action::Add, Clock::now() - started_);
    if (failure) {
        server_.metrics_.CountStoreError();
        // The client gets a fixed text, and the store's own message goes to the log alone.
        Finish(Text(500, "store unavailable"), Metrics::Action::Add, "store error: " + *failure);
    } else {
        Finish(FromService(StoredAnswer()), Metrics::Action::Add);
    }
}

void Session::OnListed(std::pair<std::vector<ScoreEntry>, StoreFailure> listed) {
    if (phase_ == Phase::Closed)
        return;
    server_.metrics_.ObserveLatency(Metrics::Action::List, Clock::now() - started_);
    if (listed.second) {
        server_.metrics_.CountStoreError();
        Finish(Text(500, "store unavailable"), Metrics::Action::List,
               "store error: " + *listed.second);
    } else {
        Finish(FromService(ListAnswer(listed.first)), Metrics::Action::List);
    }
}

// Counts, logs and appends one answer to out_; Continue sends it. It relies on client_, method_,
// target_, cors_ and keepAlive_ being set for this request.
void Session::Finish(HttpAnswer answer, Metrics::Action action, const std::string& note) {
    const auto now = Clock::now();
    Metrics& metrics = server_.metrics_;
    metrics.CountRequest(action, answer.status);
    const Dates& dates = Today();
    std::string line = dates.log;
    line += ' ';
    line += client_;
    line += ' ';
    line += method_;
    line += ' ';
    line += target_ == "-" ? target_ : MaskedTarget(target_, server_.settings_.keys);
    line += ' ';
    line += std::to_string(answer.status);
    if (!note.empty()) {
        line += ' ';
        line += EscapedForLog(note);
    }
    server_.Log(line);

    // These two statuses have no body by definition, so the headers that describe one are left
    // out.
    const bool noBody = answer.status == 204 || answer.status == 304;
    out_ += "HTTP/1.1 ";
    out_ += std::to_string(answer.status);
    out_ += ' ';
    out_ += ReasonPhrase(answer.status);
    out_ += "\r\nDate: ";
    out_ += dates.http;
    out_ += "\r\n";
    if (!noBody) {
        if (!answer.contentType.empty()) {
            out_ += "Content-Type: ";
            out_ += answer.contentType;
            out_ += "\r\n";
        }
        out_ += "Content-Length: ";
        // For a HEAD request this is still the length a GET would get, though the body is skipped
        // below.
        out_ += std::to_string(answer.body.size());
        out_ += "\r\n";
    }
    out_ += "X-Content-Type-Options: nosniff\r\n";
    out_ += answer.headers;
    out_ += cors_;
    // HTTP/1.1 keeps a connection open unless told otherwise, while HTTP/1.0 closes it, so keeping
    // one open has to be said to the older client.
    if (!keepAlive_)
        out_ += "Connection: close\r\n";
    else if (http10_)
        out_ += "Connection: keep-alive\r\n";
    out_ += "\r\n";
    if (!noBody && !answer.bodyless && !head_)
        out_ += answer.body;
    // Stops Continue from parsing further requests and makes OnWritten go on to Linger.
    closeAfterWrite_ = !keepAlive_;
    answeredOne_ = true;
    phase_ = Phase::Waiting;
    deadline_ = now + server_.settings_.idleTimeout;
}

// Sends as much as the socket takes, and OnWritten calls again for the rest. Each call renews the
// deadline, so a slow client is kept as long as it takes some bytes every 30 seconds.
void Session::StartWrite() {
    writing_ = true;
    writeDeadline_ = Clock::now() + kSendTimeout;
    socket_.async_write_some(
        asio::buffer(out_.data() + outSent_, out_.size() - outSent_),
        [self = shared_from_this()](ErrorCode ec, size_t n) { self->OnWritten(ec, n); });
}

void Session::OnWritten(ErrorCode ec, size_t n) {
    if (phase_ == Phase::Closed)
        return;
    if (ec)
        return Close();
    outSent_ += n;
    if (outSent_ < out_.size())
        return StartWrite();
    writing_ = false;
    outSent_ = 0;
    // The limit is 1 MiB. Below it the string keeps its memory for the next answers; clear alone
    // would not give memory back.
    if (out_.capacity() > 4 * kWriteAt)
        std::string().swap(out_);  // a large file's answer is not kept for the next one
    else
        out_.clear();
    if (closeAfterWrite_)
        return Linger();
    // The idle time of a kept-alive connection counts from the end of its last answer.
    if (phase_ == Phase::Waiting)
        deadline_ = Clock::now() + server_.settings_.idleTimeout;
    Continue();
}

void Session::Linger() {
    ErrorCode ignored;
    // Tells the client that no more answers follow, while the receiving side stays open.
    socket_.shutdown(tcp::socket::shutdown_send, ignored);
    phase_ = Phase::Lingering;
    deadline_ = Clock::now() + kLingerTimeout;
    // A wait may be pending already when CheckDeadline comes here in the middle of a request.
    // OnReadable will then find the new phase.
    if (!waiting_)
        WaitForBytes();
}

// Listens on the first address the host resolves to. With port 0 the system picks one, and *bound
// receives the port really in use.
bool LeaderboardServer::Impl::Bind(const std::string& host, int port, int* bound,
                                   std::string* error) {
    const auto fail = [&](const std::string& why) {
        if (error)
            *error = "cannot listen on " + host + ":" + std::to_string(port) + ": " + why;
        return false;
    };
    ErrorCode ec;
    tcp::resolver resolver(workers_[0]->io);
    const auto found = resolver.resolve(
        host, std::to_string(port), tcp::resolver::passive | tcp::resolver::numeric_service, ec);
    if (ec || found.empty())
        return fail(ec ? ec.message() : "no such address");
    const tcp::endpoint endpoint = found.begin()->endpoint();
    tcp::acceptor& acceptor = acceptor_.emplace(workers_[0]->io);
    acceptor.open(endpoint.protocol(), ec);
    if (!ec) {
        // Allows a restarted server to take its port again while old connections still linger in
        // the system.
        acceptor.set_option(tcp::acceptor::reuse_address(true), ec);
        if (endpoint.address().is_v6() && endpoint.address().is_unspecified())
            acceptor.set_option(asio::ip::v6_only(false), ec);  // [::] takes IPv4 clients too
        acceptor.bind(endpoint, ec);
    }
    if (!ec)
        acceptor.listen(tcp::acceptor::max_listen_connections, ec);
    if (ec) {
        // An empty acceptor_ makes a later Run return at once instead of serving nothing.
        acceptor_.reset();
        return fail(ec.message());
    }
    *bound = acceptor.local_endpoint().port();
    return true;
}

void LeaderboardServer::Impl::NoteRefused(const std::string& why) {
    // A refusal that is not logged is added to the next notice: after one notice, 40 refusals
    // within the second and one after it are reported as 41.
    ++refusedSinceNotice_;
    const auto now = Clock::now();
    if (now - lastNotice_ < kNoticeInterval)
        return;
    Log(Today().log + " leaderboard-server: " + why + ", " + std::to_string(refusedSinceNotice_) +
        " new connection(s) closed at once");
    lastNotice_ = now;
    refusedSinceNotice_ = 0;
}

// Keeps one accept pending and deals connections to the workers in turn. The socket belongs to the
// target's loop, but this handler runs on the first loop, where the acceptor lives.
void LeaderboardServer::Impl::Accept() {
    Worker& target = *workers_[nextWorker_++ % workers_.size()];
    acceptor_->async_accept(target.io, [this, &target](ErrorCode ec, tcp::socket socket) {
        // The second test covers a stop that closed the acceptor after this accept had completed.
        if (ec == asio::error::operation_aborted || !acceptor_->is_open())
            return;
        if (ec) {
            // Out of file descriptors, most likely: the waiting connection stays queued, so
            // accepting again at once would spin.
            NoteRefused("cannot accept: " + ec.message());
            acceptPause_->expires_after(kAcceptPause);
            acceptPause_->async_wait([this](ErrorCode ec) {
                if (!ec && acceptor_->is_open())
                    Accept();
            });
            return;
        }
        // Connections are added on this thread alone and other threads only subtract, so the limit
        // cannot be exceeded between this test and the increment below.
        if (open_.load(std::memory_order_relaxed) >= settings_.maxConnections) {
            metrics_.CountRefusedConnection();
            socket.close(ec);
            NoteRefused(std::to_string(settings_.maxConnections) + " connections open (" +
                        "--max-connections)");
        } else {
            open_.fetch_add(1, std::memory_order_relaxed);
            // The session is created on its own loop's thread, as Start changes that worker's list
            // of sessions.
            asio::post(target.io, [this, &target, socket = std::move(socket)]() mutable {
                std::make_shared<Session>(*this, target, std::move(socket))->Start();
            });
        }
        Accept();
    });
}

// Closes what is overdue and arms the timer for the next round. Run makes the first call for each
// worker.
void LeaderboardServer::Impl::Sweep(Worker& worker) {
    const auto now = Clock::now();
    for (auto it = worker.sessions.begin(); it != worker.sessions.end();) {
        // The iterator moves on before the call, as Close erases the session's entry. The session
        // itself outlives the call, since its pending handler holds it.
        Session* session = *it++;  // a session that closes leaves the list
        if (worker.stopping && now >= worker.stopBy)
            session->Close();
        else
            session->CheckDeadline(now);
    }
    // The timer is not armed again, which takes away the loop's standing work. The loop's store is
    // released on the thread that used it.
    if (worker.stopping && worker.sessions.empty()) {
        worker.store.reset();
        return;  // nothing left to wait for: the loop may end
    }
    worker.sweeper.expires_after(kSweepInterval);
    worker.sweeper.async_wait([this, &worker](ErrorCode ec) {
        if (!ec)
            Sweep(worker);
    });
}

void LeaderboardServer::Impl::BeginStop(Worker& worker) {
    worker.stopping = true;
    worker.stopBy = Clock::now() + kStopGrace;
    // Steps past each entry before Stop, which may erase it.
    for (auto it = worker.sessions.begin(); it != worker.sessions.end();)
        (*it++)->Stop();
}

void LeaderboardServer::Impl::RunLoop(Worker& worker) const {
    asio::io_context& io = worker.io;
    const auto poll = settings_.storePoll;
    while (true) {
        if (poll.count() > 0 && worker.awaitingStore.load(std::memory_order_relaxed) > 0 &&
            Clock::now() >= worker.pollAgainAt) {
            // The answer is due within microseconds: look for it without sleeping, as long as no
            // other thread wants the core.
            auto last = Clock::now();
            const auto until = last + poll;
            size_t ran = 0;
            // Runs whatever is ready, not just store answers, and stops at the first handler that
            // ran. The outer loop then decides anew whether polling is still worthwhile.
            while ((ran = io.poll()) == 0 && !io.stopped() &&
                   worker.awaitingStore.load(std::memory_order_relaxed) > 0) {
                std::this_thread::yield();
                const auto now = Clock::now();
                // One round with its yield should be very short. If it took over 100 microseconds,
                // another thread had the core, and this loop sleeps normally for the next 20 ms.
                if (now - last > kYieldedAway) {
                    worker.pollAgainAt = now + kPollPause;
                    break;
                }
                if (now >= until)
                    break;
                last = now;
            }
            if (ran > 0)
                continue;
        }
        // Sleeps until one handler has run. A result of 0 means the context has no work left or
        // was stopped, and the loop ends.
        if (io.run_one() == 0)
            return;
    }
}

// Blocks for the life of the server and serves the first worker on the calling thread. Returns at
// once after a Stop or without a successful Bind.
void LeaderboardServer::Impl::Run() {
    if (stopRequested_ || !acceptor_)
        return;
    acceptPause_.emplace(workers_[0]->io);
    for (auto& worker : workers_) {
        worker->store = store_.ForLoop(worker->io);
        // Armed before the threads start: a loop without connections would otherwise have no work
        // and end immediately.
        Sweep(*worker);
    }
    Accept();
    for (size_t i = 1; i < workers_.size(); ++i)
        workers_[i]->thread = std::thread([this, w = workers_[i].get()] { RunLoop(*w); });
    RunLoop(*workers_[0]);
    // The other threads use this object, so Run returns only after they have ended.
    for (size_t i = 1; i < workers_.size(); ++i)
        workers_[i]->thread.join();
}

void LeaderboardServer::Impl::Stop() {
    // Only the first call acts. The flag also makes a Run that starts afterwards return
    // immediately.
    if (stopRequested_.exchange(true))
        return;
    // The acceptor and its pause timer are used on the first loop's thread, so they are closed
    // there and not on the caller's. The cancelled pause sees an error and does not accept again.
    asio::post(workers_[0]->io, [this] {
        ErrorCode ignored;
        if (acceptor_)
            acceptor_->close(ignored);
        if (acceptPause_)
            acceptPause_->cancel();
    });
    for (auto& worker : workers_)
        asio::post(worker->io, [this, w = worker.get()] { BeginStop(*w); });
}

LeaderboardServer::LeaderboardServer(ScoreStore& store, ServiceSettings settings, LogSink log)
    : impl_(std::make_unique<Impl>(store, std::move(settings), std::move(log))) {}

namespace {
// Leaves the other settings at their defaults, so the shorter constructor can pass on to the full
// one.
ServiceSettings WithKeys(Keys keys) {
    ServiceSettings settings;
    settings.keys = std::move(keys);
    return settings;
}
}  // namespace

LeaderboardServer::LeaderboardServer(ScoreStore& store, Keys keys, LogSink log)
    : LeaderboardServer(store, WithKeys(std::move(keys)), std::move(log)) {}

LeaderboardServer::~LeaderboardServer() = default;

bool LeaderboardServer::ServeFiles(const std::string& folder) {
    // If the folder cannot be opened, this is empty: the result is false and the server runs on
    // without files. The loops read it without a lock, so it has to be set before Run.
    impl_->files_ = StaticFiles::Open(folder);
    return impl_->files_.has_value();
}

bool LeaderboardServer::Bind(const std::string& host, int port, std::string* error) {
    // port_ receives the port really bound, which matters when the caller asked for port 0.
    return impl_->Bind(host, port, &port_, error);
}

void LeaderboardServer::Run() {
    running_ = true;
    impl_->Run();
    running_ = false;
}

void LeaderboardServer::Stop() {
    impl_->Stop();
}

}  // namespace lb

#pragma once
// Web requests that never block a frame: the frame loop polls once per frame, and a routine waits
// for a request with `co_await eng::Await(request)`. Each platform has its own transfers behind
// this interface: libcurl's multi interface on the desktop (desktop/), opened by the first request
// or in the background after the first frame (see OpenInBackground), and the browser's fetch in a
// browser (browser/). Where no transfer can be started, the request ends at once with the reason.
//
// A request ends with an error text (empty on success) when it cannot reach the server, takes
// longer than its total timeout, answers any status but 2xx (a redirect too: none is taken as the
// answer), or sends a body larger than the cap (the body is then cut off at the cap). Dropping
// the last reference to an unfinished request cancels its transfer, so a cancelled routine
// releases its request at once.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/Services.h"
#include "engine/routine/Routine.h"

namespace eng {

struct WebRequestOptions {
    // Only libcurl can bound the connection alone; the browser's fetch has the total only.
    double connectTimeoutSeconds = 5;
    double timeoutSeconds = 10;
    size_t maxBodyBytes = size_t{1} << 20;
};

class Web;

// How a request ended, as a replay keeps it: where (inside the Get that started it, at a frame's
// Poll, or during a Wait between frames) and with what.
struct WebEnding {
    enum class When { AtOnce, InPoll, InWait } when = When::InPoll;
    long status = 0;
    std::string error;
    std::string body;
};

class WebRequest final : public AsyncOperation {
  public:
    ~WebRequest() override;
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    bool IsDone() const override { return done_; }
    // Empty when the request succeeded; never contains the URL.
    const std::string& error() const { return error_; }
    // The body received (up to the cap).
    const std::string& text() const { return body_; }
    long responseCode() const { return status_; }
    // Its place among the requests of the run, from 0.
    uint64_t number() const { return number_; }

  private:
    friend class Web;
    WebRequest(Web& web, WebRequestOptions options);
    // Tells the service's watcher, if any, and leaves the transfer set: the request is done.
    void Ended();
    // A replay's: done as its recording says.
    void EndAs(const WebEnding& ending);
    // Adds received bytes while they fit under the cap; false once the body had to be cut off.
    bool Append(std::string_view bytes);
    // Ends it with the HTTP status and the transport's failure (empty when the exchange itself
    // went through); a cut body outranks both, then the failure, then the status.
    void Finish(long status, std::string transportError);
    void Fail(std::string why);

    Web* web_;  // null once done: the request has left its transfer set
    uint64_t number_;
    WebRequestOptions options_;
    std::string body_;
    std::string error_;
    long status_ = 0;
    bool tooLarge_ = false;
    bool done_ = false;
};

class Web final : public Service {
  public:
    Web();
    ~Web() override;
    Web(const Web&) = delete;
    Web& operator=(const Web&) = delete;

    // Desktop: opens libcurl on a background thread, so the first request does not wait for it;
    // the library's warnings (a resolver that blocks) are logged then. Browser: nothing to open.
    static void OpenInBackground();

    // Starts a GET. The URL's path segments must already be escaped (EscapePathComponent).
    std::shared_ptr<WebRequest> Get(const std::string& url, WebRequestOptions options = {});

    // Advances every transfer without waiting and marks the finished ones done. Once per frame;
    // in a browser too, requests become done here only, never between frames.
    void Poll();
    // Desktop: waits up to `seconds` of real time for network activity, polling as it comes (the
    // automation's `sleep`: time passes, frames do not). Browser: polls once and returns, since
    // answers arrive only once control is back with the page's event loop, which a wait would
    // hold up (and freeze the page with it).
    void Wait(double seconds);
    // Requests started and not yet done.
    size_t InFlight() const;

    // Replays. A recording hears of each request's end (none: no recording). A replay sends no
    // request: each ends as its recording did, at once where `atOnce` says so (by the request's
    // number), else when EndReplayed or, at the next Poll, EndAtNextPoll ends it.
    using Watcher = std::function<void(uint64_t number, const WebEnding& ending)>;
    void Watch(Watcher watcher) { watcher_ = std::move(watcher); }
    void Replay(std::function<std::optional<WebEnding>(uint64_t number)> atOnce) {
        replayAtOnce_ = std::move(atOnce);
    }
    void EndReplayed(uint64_t number, const WebEnding& ending);
    void EndAtNextPoll(uint64_t number, WebEnding ending) {
        dueAtPoll_.emplace_back(number, std::move(ending));
    }

    // One URL path component from UTF-8 bytes: a blank as "+", every byte outside letters,
    // digits and "-_.~" as %XX, so no text can reach another path.
    static std::string EscapePathComponent(std::string_view text);
    // Whether host names resolve without blocking a frame: in a browser always; on the desktop
    // where libcurl has the threaded or c-ares resolver.
    static bool ResolvesAsynchronously();
    // The URL with every occurrence of each secret shown as "***", for logs and messages.
    static std::string Masked(std::string url, std::initializer_list<std::string_view> secrets);

  private:
    friend class WebRequest;
    struct Impl;  // the platform's transfer set, defined by its implementation
    // The platform's side of Get, Poll and Wait.
    std::shared_ptr<WebRequest> Send(const std::string& url, WebRequestOptions options);
    void PollTransfers();
    void WaitTransfers(double seconds);
    // Cancels the request's transfer if it is still under way: its last reference is gone.
    void Release(WebRequest& request);
    WebEnding::When Now() const;

    std::unique_ptr<Impl> impl_;
    uint64_t started_ = 0;
    bool inGet_ = false, inWait_ = false;
    Watcher watcher_;
    std::function<std::optional<WebEnding>(uint64_t)> replayAtOnce_;
    std::map<uint64_t, std::weak_ptr<WebRequest>> replayed_;  // not ended yet
    std::vector<std::pair<uint64_t, WebEnding>> dueAtPoll_;
};

}  // namespace eng

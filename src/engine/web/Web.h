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
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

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

  private:
    friend class Web;
    WebRequest(Web& web, WebRequestOptions options);
    // Adds received bytes while they fit under the cap; false once the body had to be cut off.
    bool Append(std::string_view bytes);
    // Ends it with the HTTP status and the transport's failure (empty when the exchange itself
    // went through); a cut body outranks both, then the failure, then the status.
    void Finish(long status, std::string transportError);
    void Fail(std::string why);

    Web* web_;  // null once done: the request has left its transfer set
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
    // Cancels the request's transfer if it is still under way: its last reference is gone.
    void Release(WebRequest& request);

    std::unique_ptr<Impl> impl_;
};

}  // namespace eng

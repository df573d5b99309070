#pragma once
// Web requests over libcurl's multi interface. Nothing blocks: the frame loop polls once per
// frame, and a routine waits for a request with `co_await eng::Await(request)`. The library is
// opened by the first request (or in the background after the first frame, see OpenInBackground);
// where it cannot be, every request ends at once with the reason.
//
// A request ends with an error text (empty on success) when it fails to connect in time, takes
// longer than its total timeout, answers an HTTP error status, or sends a body larger than the
// cap (the body is then cut off). Dropping the last reference to an unfinished request removes
// it from the transfer set, so a cancelled routine releases its request at once.
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/platform/Services.h"
#include "engine/routine/Routine.h"

namespace eng {

struct WebRequestOptions {
    double connectTimeoutSeconds = 5;
    double timeoutSeconds = 10;
    size_t maxBodyBytes = size_t{1} << 20;
};

class Web;
struct CurlLibrary;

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
    static size_t OnBody(char* data, size_t size, size_t count, void* self);
    void Finish(int curlCode);

    Web* web_;
    const CurlLibrary* curl_ = nullptr;  // the library its handle came from
    void* easy_ = nullptr;               // CURL*
    WebRequestOptions options_;
    std::string body_;
    std::string error_;
    char errorBuffer_[256] = {};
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

    // Opens libcurl on a background thread, so the first request does not wait for it. The
    // library's warnings (a resolver that blocks) are logged then.
    static void OpenInBackground();

    // Starts a GET. The URL's path segments must already be escaped (EscapePathComponent).
    std::shared_ptr<WebRequest> Get(const std::string& url, WebRequestOptions options = {});

    // Advances every transfer without waiting and marks the finished ones done. Once per frame.
    void Poll();
    // Waits up to `seconds` of real time for network activity, polling as it comes (the
    // automation's `sleep`: time passes, frames do not).
    void Wait(double seconds);
    size_t InFlight() const { return live_.size(); }

    // One URL path component from UTF-8 bytes: a blank as "+", every byte outside letters,
    // digits and "-_.~" as %XX, so no text can reach another path.
    static std::string EscapePathComponent(std::string_view text);
    // Whether this libcurl resolves host names without blocking (the threaded or c-ares
    // resolver); without it a slow DNS answer would stall a frame.
    static bool ResolvesAsynchronously();
    // The URL with every occurrence of each secret shown as "***", for logs and messages.
    static std::string Masked(std::string url, std::initializer_list<std::string_view> secrets);

  private:
    friend class WebRequest;
    // Makes the transfer set (opening libcurl if need be); false, with the reason, without it.
    bool Open(std::string* why);
    void Remove(WebRequest& request);
    void Collect();

    const CurlLibrary* curl_ = nullptr;            // once the first request opened it
    void* multi_ = nullptr;                        // CURLM*, made by the first request
    std::unordered_map<void*, WebRequest*> live_;  // by easy handle
};

}  // namespace eng

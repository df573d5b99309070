/*
 * Runs HTTP GET requests side by side on one libcurl multi handle, driven by the thread that calls
 * it. Get opens the library if needed, adds a transfer and gives it a first push; Poll and Wait
 * move the transfers on, while OnBody gathers the bodies. Collect takes ended transfers out of
 * live_ and has Finish set their outcome. live_ does not own its requests. A request that cannot
 * start comes back already done, with an error text, rather than as null.
 */
#include "engine/web/Web.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include "engine/web/CurlLibrary.h"

namespace eng {

namespace {
// Never below 1, because libcurl reads a timeout of 0 as "use the default" rather than as no time:
// 0 gives 1, 2.5 gives 2500.
long Millis(double seconds) {
    return static_cast<long>(std::lround(std::max(seconds, 0.001) * 1000));
}
}  // namespace

// Requests.

WebRequest::WebRequest(Web& web, WebRequestOptions options) : web_(&web), options_(options) {}

WebRequest::~WebRequest() {
    if (web_ && easy_)
        web_->Remove(*this);
    if (easy_)
        curl_->easy_cleanup(static_cast<CURL*>(easy_));
}

// Called by libcurl for each chunk during multi_perform. The body never outgrows maxBodyBytes, so
// `room` cannot wrap below zero. With a limit of 1000 and 900 held, a chunk of 300 adds 100 and
// ends the transfer; a chunk of exactly 100 still passes.
size_t WebRequest::OnBody(char* data, size_t size, size_t count, void* self) {
    auto& request = *static_cast<WebRequest*>(self);
    const size_t bytes = size * count;
    const size_t room = request.options_.maxBodyBytes - request.body_.size();
    if (bytes > room) {
        request.body_.append(data, room);
        request.tooLarge_ = true;
        return 0;  // stops the transfer
    }
    request.body_.append(data, bytes);
    return bytes;
}

void WebRequest::Finish(int curlCode) {
    done_ = true;
    curl_->easy_getinfo(static_cast<CURL*>(easy_), CURLINFO_RESPONSE_CODE, &status_);
    // Checked first, because the stop in OnBody also arrives here as a libcurl write error, whose
    // text would hide the cause.
    if (tooLarge_) {
        error_ = "response larger than " + std::to_string(options_.maxBodyBytes) + " bytes";
    } else if (curlCode != CURLE_OK) {
        const auto code = static_cast<CURLcode>(curlCode);
        error_ = errorBuffer_[0] ? errorBuffer_ : curl_->easy_strerror(code);
    } else if (status_ >= 400) {
        // To libcurl a 404 is a transfer that worked, so the status is turned into an error here;
        // the body stays.
        error_ = "HTTP " + std::to_string(status_);
    }
}

// The transfer set.

Web::Web() = default;

Web::~Web() {
    if (!multi_)
        return;
    // Requests that outlive the service keep their results but leave the set.
    for (auto& [easy, request] : live_) {
        curl_->multi_remove_handle(static_cast<CURLM*>(multi_), static_cast<CURL*>(easy));
        request->web_ = nullptr;
        if (!request->done_) {
            request->done_ = true;
            request->error_ = "cancelled";
        }
    }
    curl_->multi_cleanup(static_cast<CURLM*>(multi_));
}

bool Web::Open(std::string* why) {
    if (multi_)
        return true;
    curl_ = CurlLibrary::Get(why);
    if (!curl_)
        return false;
    multi_ = curl_->multi_init();
    if (!multi_ && why)
        *why = "no transfer set";
    return multi_ != nullptr;
}

void Web::OpenInBackground() {
    CurlLibrary::OpenInBackground();
}

std::shared_ptr<WebRequest> Web::Get(const std::string& url, WebRequestOptions options) {
    std::shared_ptr<WebRequest> request(new WebRequest(*this, options));
    std::string why;
    if (!Open(&why)) {
        request->done_ = true;
        request->error_ = "cannot start a web request: " + why;
        return request;
    }
    const CurlLibrary& curl = *curl_;
    CURL* easy = curl.easy_init();
    request->easy_ = easy;
    request->curl_ = curl_;
    if (!easy) {
        request->done_ = true;
        request->error_ = "cannot start a web request";
        return request;
    }
    curl.easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl.easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    // Timeouts by alarm signals are not an option in a game; the resolver runs in a thread.
    curl.easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl.easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, Millis(options.connectTimeoutSeconds));
    curl.easy_setopt(easy, CURLOPT_TIMEOUT_MS, Millis(options.timeoutSeconds));
    // Sent as written: "." and ".." inside an escaped name are that name, not a step up.
    curl.easy_setopt(easy, CURLOPT_PATH_AS_IS, 1L);
    curl.easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl.easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WebRequest::OnBody);
    // libcurl keeps this raw address, so the request must not move while its transfer runs.
    curl.easy_setopt(easy, CURLOPT_WRITEDATA, request.get());
    curl.easy_setopt(easy, CURLOPT_ERRORBUFFER, request->errorBuffer_);
    curl.easy_setopt(easy, CURLOPT_PRIVATE, request.get());
    if (curl.multi_add_handle(static_cast<CURLM*>(multi_), easy) != CURLM_OK) {
        request->done_ = true;
        request->error_ = "cannot start a web request";
        return request;
    }
    // Has to precede Collect, which skips handles it cannot find here. A transfer that fails at
    // once may be done before Get returns.
    live_[easy] = request.get();
    // Starts connecting now rather than at the next frame.
    int running = 0;
    curl.multi_perform(static_cast<CURLM*>(multi_), &running);
    Collect();
    return request;
}

void Web::Remove(WebRequest& request) {
    // The erase tells whether the transfer is still in the set; a finished request, or one that
    // could not be added, is not removed again.
    if (live_.erase(request.easy_) > 0)
        curl_->multi_remove_handle(static_cast<CURLM*>(multi_), static_cast<CURL*>(request.easy_));
}

void Web::Collect() {
    int left = 0;
    while (CURLMsg* message = curl_->multi_info_read(static_cast<CURLM*>(multi_), &left)) {
        if (message->msg != CURLMSG_DONE)
            continue;
        auto it = live_.find(message->easy_handle);
        if (it == live_.end())
            continue;
        WebRequest* request = it->second;
        live_.erase(it);
        curl_->multi_remove_handle(static_cast<CURLM*>(multi_), message->easy_handle);
        request->Finish(message->data.result);
    }
}

void Web::Poll() {
    if (live_.empty())
        return;
    int running = 0;
    curl_->multi_perform(static_cast<CURLM*>(multi_), &running);
    Collect();
}

// Lasts until the deadline even if the transfers end sooner; with zero or negative seconds it
// returns without polling.
void Web::Wait(double seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (true) {
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline)
            return;
        if (live_.empty()) {
            std::this_thread::sleep_until(deadline);  // nothing to wait for but the time
            continue;
        }
        // Truncates, so 0.4 ms left becomes 0; the floor of 1 below keeps the loop from spinning
        // on zero timeouts.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now);
        // Waits for activity on the transfers or the timeout, whichever comes first.
        curl_->multi_poll(static_cast<CURLM*>(multi_), nullptr, 0,
                          static_cast<int>(std::max<long long>(1, left.count())), nullptr);
        Poll();
    }
}

// Escapes the text between blanks and writes each blank as '+': "a/b c" becomes "a%2Fb+c". A '+'
// in the text becomes "%2B", so the two stay apart.
std::string Web::EscapePathComponent(std::string_view text) {
    const CurlLibrary* curl = CurlLibrary::Get();
    std::string out;
    if (!curl)
        return out;  // no request can be made to carry it either
    size_t begin = 0;
    while (begin <= text.size()) {
        const size_t blank = std::min(text.find(' ', begin), text.size());
        const std::string_view piece = text.substr(begin, blank - begin);
        // Leading, trailing and doubled blanks give empty pieces. easy_escape takes length 0 as
        // "use strlen" and would read past the piece.
        if (!piece.empty()) {
            char* escaped =
                curl->easy_escape(nullptr, piece.data(), static_cast<int>(piece.size()));
            if (escaped)
                out += escaped;
            curl->free(escaped);
        }
        if (blank == text.size())
            break;
        out += '+';
        begin = blank + 1;
    }
    return out;
}

bool Web::ResolvesAsynchronously() {
    const CurlLibrary* curl = CurlLibrary::Get();
    return curl && curl->resolvesAsynchronously;
}

std::string Web::Masked(std::string url, std::initializer_list<std::string_view> secrets) {
    for (std::string_view secret : secrets) {
        // An empty string matches at every position, so the loop below would never end.
        if (secret.empty())
            continue;
        // Resumes after the three stars, so a secret of "*" is not found again in its own mask.
        for (size_t at = url.find(secret); at != std::string::npos; at = url.find(secret, at + 3))
            url.replace(at, secret.size(), "***");
    }
    return url;
}

}  // namespace eng

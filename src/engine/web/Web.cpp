#include "engine/web/Web.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <mutex>

namespace eng {

namespace {
void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        // A peer that closes early must not kill the game with SIGPIPE.
        std::signal(SIGPIPE, SIG_IGN);
    });
}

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
        curl_easy_cleanup(static_cast<CURL*>(easy_));
}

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
    curl_easy_getinfo(static_cast<CURL*>(easy_), CURLINFO_RESPONSE_CODE, &status_);
    if (tooLarge_) {
        error_ = "response larger than " + std::to_string(options_.maxBodyBytes) + " bytes";
    } else if (curlCode != CURLE_OK) {
        const auto code = static_cast<CURLcode>(curlCode);
        error_ = errorBuffer_[0] ? errorBuffer_ : curl_easy_strerror(code);
    } else if (status_ >= 400) {
        error_ = "HTTP " + std::to_string(status_);
    }
}

// The transfer set.

Web::Web() {
    GlobalInit();
    multi_ = curl_multi_init();
}

Web::~Web() {
    // Requests that outlive the service keep their results but leave the set.
    for (auto& [easy, request] : live_) {
        curl_multi_remove_handle(static_cast<CURLM*>(multi_), static_cast<CURL*>(easy));
        request->web_ = nullptr;
        if (!request->done_) {
            request->done_ = true;
            request->error_ = "cancelled";
        }
    }
    curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

std::shared_ptr<WebRequest> Web::Get(const std::string& url, WebRequestOptions options) {
    std::shared_ptr<WebRequest> request(new WebRequest(*this, options));
    CURL* easy = curl_easy_init();
    request->easy_ = easy;
    if (!easy || !multi_) {
        request->done_ = true;
        request->error_ = "cannot start a web request";
        return request;
    }
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    // Timeouts by alarm signals are not an option in a game; the resolver runs in a thread.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, Millis(options.connectTimeoutSeconds));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, Millis(options.timeoutSeconds));
    // Sent as written: "." and ".." inside an escaped name are that name, not a step up.
    curl_easy_setopt(easy, CURLOPT_PATH_AS_IS, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WebRequest::OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, request.get());
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, request->errorBuffer_);
    curl_easy_setopt(easy, CURLOPT_PRIVATE, request.get());
    if (curl_multi_add_handle(static_cast<CURLM*>(multi_), easy) != CURLM_OK) {
        request->done_ = true;
        request->error_ = "cannot start a web request";
        return request;
    }
    live_[easy] = request.get();
    // Starts connecting now rather than at the next frame.
    int running = 0;
    curl_multi_perform(static_cast<CURLM*>(multi_), &running);
    Collect();
    return request;
}

void Web::Remove(WebRequest& request) {
    if (live_.erase(request.easy_) > 0)
        curl_multi_remove_handle(static_cast<CURLM*>(multi_), static_cast<CURL*>(request.easy_));
}

void Web::Collect() {
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(static_cast<CURLM*>(multi_), &left)) {
        if (message->msg != CURLMSG_DONE)
            continue;
        auto it = live_.find(message->easy_handle);
        if (it == live_.end())
            continue;
        WebRequest* request = it->second;
        live_.erase(it);
        curl_multi_remove_handle(static_cast<CURLM*>(multi_), message->easy_handle);
        request->Finish(message->data.result);
    }
}

void Web::Poll() {
    if (live_.empty())
        return;
    int running = 0;
    curl_multi_perform(static_cast<CURLM*>(multi_), &running);
    Collect();
}

void Web::Wait(double seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (true) {
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline)
            return;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now);
        // curl_multi_poll waits for activity or the timeout, also with nothing in flight.
        curl_multi_poll(static_cast<CURLM*>(multi_), nullptr, 0,
                        static_cast<int>(std::max<long long>(1, left.count())), nullptr);
        Poll();
    }
}

std::string Web::EscapePathComponent(std::string_view text) {
    GlobalInit();
    std::string out;
    size_t begin = 0;
    while (begin <= text.size()) {
        const size_t blank = std::min(text.find(' ', begin), text.size());
        const std::string_view piece = text.substr(begin, blank - begin);
        if (!piece.empty()) {
            char* escaped = curl_easy_escape(nullptr, piece.data(), static_cast<int>(piece.size()));
            if (escaped)
                out += escaped;
            curl_free(escaped);
        }
        if (blank == text.size())
            break;
        out += '+';
        begin = blank + 1;
    }
    return out;
}

bool Web::ResolvesAsynchronously() {
    GlobalInit();
    const curl_version_info_data* info = curl_version_info(CURLVERSION_NOW);
    return info && (info->features & CURL_VERSION_ASYNCHDNS) != 0;
}

std::string Web::Masked(std::string url, std::initializer_list<std::string_view> secrets) {
    for (std::string_view secret : secrets) {
        if (secret.empty())
            continue;
        for (size_t at = url.find(secret); at != std::string::npos; at = url.find(secret, at + 3))
            url.replace(at, secret.size(), "***");
    }
    return url;
}

}  // namespace eng

// Web requests over libcurl's multi interface: one transfer set per service, advanced by Poll.
#include "engine/web/Web.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>
#include <unordered_map>

#include "engine/web/desktop/CurlLibrary.h"

namespace eng {

namespace {
long Millis(double seconds) {
    return static_cast<long>(std::lround(std::max(seconds, 0.001) * 1000));
}
}  // namespace

struct Web::Impl {
    struct Transfer {
        CURL* easy = nullptr;
        char errorBuffer[CURL_ERROR_SIZE] = {};  // curl writes here while the transfer runs
    };
    using Live = std::unordered_map<WebRequest*, Transfer>;  // nodes stay put, as curl needs

    const CurlLibrary* curl = nullptr;  // once the first request opened it
    CURLM* multi = nullptr;             // made by the first request
    Live live;

    // Makes the transfer set (opening libcurl if need be); false, with the reason, without it.
    bool Open(std::string* why) {
        if (multi)
            return true;
        curl = CurlLibrary::Get(why);
        if (!curl)
            return false;
        multi = curl->multi_init();
        if (!multi && why)
            *why = "no transfer set";
        return multi != nullptr;
    }

    static size_t OnBody(char* data, size_t size, size_t count, void* request) {
        const size_t bytes = size * count;
        // Any count but the one given stops the transfer.
        return static_cast<WebRequest*>(request)->Append({data, bytes}) ? bytes : 0;
    }

    void End(Live::iterator it) {
        curl->multi_remove_handle(multi, it->second.easy);
        curl->easy_cleanup(it->second.easy);
        live.erase(it);
    }

    void Collect() {
        int left = 0;
        while (CURLMsg* message = curl->multi_info_read(multi, &left)) {
            if (message->msg != CURLMSG_DONE)
                continue;
            char* owner = nullptr;
            curl->easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &owner);
            auto* request = reinterpret_cast<WebRequest*>(owner);
            auto it = live.find(request);
            if (it == live.end())
                continue;
            // The message is gone with its handle: everything is read first.
            long status = 0;
            curl->easy_getinfo(it->second.easy, CURLINFO_RESPONSE_CODE, &status);
            std::string failure;
            if (const CURLcode code = message->data.result; code != CURLE_OK)
                failure =
                    it->second.errorBuffer[0] ? it->second.errorBuffer : curl->easy_strerror(code);
            End(it);
            request->Finish(status, std::move(failure));
        }
    }
};

Web::Web() : impl_(std::make_unique<Impl>()) {}

Web::~Web() {
    if (!impl_->multi)
        return;
    // Requests that outlive the service keep their results but leave the set.
    while (!impl_->live.empty()) {
        WebRequest* request = impl_->live.begin()->first;
        impl_->End(impl_->live.begin());
        request->Fail("cancelled");
    }
    impl_->curl->multi_cleanup(impl_->multi);
}

void Web::OpenInBackground() {
    CurlLibrary::OpenInBackground();
}

std::shared_ptr<WebRequest> Web::Send(const std::string& url, WebRequestOptions options) {
    std::shared_ptr<WebRequest> request(new WebRequest(*this, options));
    std::string why;
    if (!impl_->Open(&why)) {
        request->Fail("cannot start a web request: " + why);
        return request;
    }
    const CurlLibrary& curl = *impl_->curl;
    CURL* easy = curl.easy_init();
    if (!easy) {
        request->Fail("cannot start a web request");
        return request;
    }
    Impl::Transfer& transfer = impl_->live[request.get()];
    transfer.easy = easy;
    curl.easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl.easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    // Timeouts by alarm signals are not an option in a game; the resolver runs in a thread.
    curl.easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl.easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, Millis(options.connectTimeoutSeconds));
    curl.easy_setopt(easy, CURLOPT_TIMEOUT_MS, Millis(options.timeoutSeconds));
    // Sent as written: "." and ".." inside an escaped name are that name, not a step up.
    curl.easy_setopt(easy, CURLOPT_PATH_AS_IS, 1L);
    curl.easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl.easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Impl::OnBody);
    curl.easy_setopt(easy, CURLOPT_WRITEDATA, request.get());
    curl.easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.errorBuffer);
    curl.easy_setopt(easy, CURLOPT_PRIVATE, request.get());
    if (curl.multi_add_handle(impl_->multi, easy) != CURLM_OK) {
        curl.easy_cleanup(easy);
        impl_->live.erase(request.get());
        request->Fail("cannot start a web request");
        return request;
    }
    // Starts connecting now rather than at the next frame.
    int running = 0;
    curl.multi_perform(impl_->multi, &running);
    impl_->Collect();
    return request;
}

void Web::Release(WebRequest& request) {
    if (auto it = impl_->live.find(&request); it != impl_->live.end())
        impl_->End(it);
}

void Web::PollTransfers() {
    if (impl_->live.empty())
        return;
    int running = 0;
    impl_->curl->multi_perform(impl_->multi, &running);
    impl_->Collect();
}

void Web::WaitTransfers(double seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (true) {
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline)
            return;
        if (impl_->live.empty()) {
            std::this_thread::sleep_until(deadline);  // nothing to wait for but the time
            continue;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now);
        // Waits for activity on the transfers or the timeout, whichever comes first.
        impl_->curl->multi_poll(impl_->multi, nullptr, 0,
                                static_cast<int>(std::max<long long>(1, left.count())), nullptr);
        PollTransfers();
    }
}

size_t Web::InFlight() const {
    return impl_->live.size();
}

bool Web::ResolvesAsynchronously() {
    const CurlLibrary* curl = CurlLibrary::Get();
    return curl && curl->resolvesAsynchronously;
}

}  // namespace eng

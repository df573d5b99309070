// What every platform's web layer shares: a request's result (the cap, the status check, the
// order of its errors), path escaping and masking.
#include <utility>

#include "engine/web/Web.h"

namespace eng {

// Taking the number here uses one up for each request, even one that fails to start, so a replay
// matches its recording only when requests are created in the same order.
WebRequest::WebRequest(Web& web, WebRequestOptions options)
    : web_(&web), number_(web.started_++), options_(options) {}

// A finished request has cleared `web_`, so it can outlive the service without calling into it.
WebRequest::~WebRequest() {
    if (web_)
        web_->Release(*this);
}

bool WebRequest::Append(std::string_view bytes) {
    // Cannot wrap below zero, since no append takes the body past the cap. With a cap of 10 and 8
    // bytes held, a 5-byte chunk finds room for 2: those are kept and the result is false.
    const size_t room = options_.maxBodyBytes - body_.size();
    if (bytes.size() > room) {
        body_.append(bytes.substr(0, room));
        tooLarge_ = true;
        return false;
    }
    body_.append(bytes);
    return true;
}

void WebRequest::Finish(long status, std::string transportError) {
    status_ = status;
    if (tooLarge_)
        error_ = "response larger than " + std::to_string(options_.maxBodyBytes) + " bytes";
    else if (!transportError.empty())
        error_ = std::move(transportError);
    else if (status < 200 || status > 299)
        error_ = "HTTP " + std::to_string(status);  // a redirect's answer is not the one asked for
    Ended();
}

void WebRequest::Fail(std::string why) {
    error_ = std::move(why);
    Ended();
}

void WebRequest::Ended() {
    done_ = true;
    // Runs while `web_` is still set, because Now() is read through it; callers must have filled
    // in status and error before calling Ended().
    if (web_ && web_->watcher_)
        web_->watcher_(number_, {web_->Now(), status_, error_, body_});
    web_ = nullptr;
}

// Bypasses Ended(), so a replayed ending is not reported to the watcher.
void WebRequest::EndAs(const WebEnding& ending) {
    done_ = true;
    web_ = nullptr;
    status_ = ending.status;
    error_ = ending.error;
    body_ = ending.body;
}

WebEnding::When Web::Now() const {
    if (inGet_)
        return WebEnding::When::AtOnce;
    return inWait_ ? WebEnding::When::InWait : WebEnding::When::InPoll;
}

std::shared_ptr<WebRequest> Web::Get(const std::string& url, WebRequestOptions options) {
    if (replayAtOnce_) {
        std::shared_ptr<WebRequest> request(new WebRequest(*this, options));
        if (auto ending = replayAtOnce_(request->number()))
            request->EndAs(*ending);
        else
            replayed_[request->number()] = request;
        return request;
    }
    // Raised around Send so that a request failing inside it is recorded as AtOnce.
    inGet_ = true;
    std::shared_ptr<WebRequest> request = Send(url, options);
    inGet_ = false;
    return request;
}

void Web::Poll() {
    if (replayAtOnce_) {
        for (const auto& [number, ending] : dueAtPoll_)
            EndReplayed(number, ending);
        dueAtPoll_.clear();
        return;
    }
    PollTransfers();
}

void Web::Wait(double seconds) {
    // A replay's answers are in its file; it has nothing to wait for.
    if (replayAtOnce_)
        return;
    inWait_ = true;
    WaitTransfers(seconds);
    inWait_ = false;
}

void Web::EndReplayed(uint64_t number, const WebEnding& ending) {
    auto it = replayed_.find(number);
    if (it == replayed_.end())
        return;
    // The lock is null when the caller has dropped the request; the entry is erased either way.
    if (std::shared_ptr<WebRequest> request = it->second.lock())
        request->EndAs(ending);
    replayed_.erase(it);
}

std::string Web::EscapePathComponent(std::string_view text) {
    constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        // A plain char may be signed, and a negative value would index outside kHex. Byte 0xC3
        // gives 12 and 3, hence "%C3".
        const auto byte = static_cast<unsigned char>(c);
        const bool unreserved = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
                                (byte >= '0' && byte <= '9') || byte == '-' || byte == '_' ||
                                byte == '.' || byte == '~';
        if (unreserved) {
            out += c;
        } else if (byte == ' ') {
            out += '+';
        } else {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 0xF];
        }
    }
    return out;
}

std::string Web::Masked(std::string url, std::initializer_list<std::string_view> secrets) {
    for (std::string_view secret : secrets) {
        // An empty secret matches at every position, so the loop below would insert masks without
        // end.
        if (secret.empty())
            continue;
        // Resuming 3 characters on skips the mask just written; otherwise a secret of "*" would
        // match it forever.
        for (size_t at = url.find(secret); at != std::string::npos; at = url.find(secret, at + 3))
            url.replace(at, secret.size(), "***");
    }
    return url;
}

}  // namespace eng

// What every platform's web layer shares: a request's result (the cap, the status check, the
// order of its errors), path escaping and masking.
#include <utility>

#include "engine/web/Web.h"

namespace eng {

WebRequest::WebRequest(Web& web, WebRequestOptions options) : web_(&web), options_(options) {}

WebRequest::~WebRequest() {
    if (web_)
        web_->Release(*this);
}

bool WebRequest::Append(std::string_view bytes) {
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
    done_ = true;
    web_ = nullptr;
    status_ = status;
    if (tooLarge_)
        error_ = "response larger than " + std::to_string(options_.maxBodyBytes) + " bytes";
    else if (!transportError.empty())
        error_ = std::move(transportError);
    else if (status < 200 || status > 299)
        error_ = "HTTP " + std::to_string(status);  // a redirect's answer is not the one asked for
}

void WebRequest::Fail(std::string why) {
    done_ = true;
    web_ = nullptr;
    error_ = std::move(why);
}

std::string Web::EscapePathComponent(std::string_view text) {
    constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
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
        if (secret.empty())
            continue;
        for (size_t at = url.find(secret); at != std::string::npos; at = url.find(secret, at + 3))
            url.replace(at, secret.size(), "***");
    }
    return url;
}

}  // namespace eng

#pragma once
// One HTTP answer as the service builds it, before the connection adds its framing (status
// line, date, length, connection and CORS headers).
#include <string>

namespace lb {

struct HttpAnswer {
    int status = 200;
    std::string contentType = "text/plain; charset=utf-8";
    std::string body;
    std::string headers;    // further header lines, each ending in "\r\n"
    bool bodyless = false;  // HEAD: the length of the body, but not the body
};

}  // namespace lb

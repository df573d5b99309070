#pragma once
// libcurl, opened when it is first needed rather than linked: the library and the two dozen it
// brings would otherwise be mapped and bound before the first frame of every start, and most
// frames of a run never make a request.
#include <curl/curl.h>

#include <string>

namespace eng {

struct CurlLibrary {
    decltype(&curl_easy_init) easy_init = nullptr;
    decltype(&curl_easy_setopt) easy_setopt = nullptr;
    decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&curl_easy_strerror) easy_strerror = nullptr;
    decltype(&curl_multi_init) multi_init = nullptr;
    decltype(&curl_multi_cleanup) multi_cleanup = nullptr;
    decltype(&curl_multi_add_handle) multi_add_handle = nullptr;
    decltype(&curl_multi_remove_handle) multi_remove_handle = nullptr;
    decltype(&curl_multi_perform) multi_perform = nullptr;
    decltype(&curl_multi_poll) multi_poll = nullptr;
    decltype(&curl_multi_info_read) multi_info_read = nullptr;
    // Whether it resolves host names without blocking (the threaded or c-ares resolver).
    bool resolvesAsynchronously = false;

    // The library, opened and initialised on the first call (waiting for a background opening
    // under way); null, with the reason in `why`, where it cannot be opened.
    static const CurlLibrary* Get(std::string* why = nullptr);
    // Opens it on a background thread at the lowest priority, so that a later Get finds it
    // ready; at most once, and never again once Get has opened it.
    static void OpenInBackground();
};

}  // namespace eng

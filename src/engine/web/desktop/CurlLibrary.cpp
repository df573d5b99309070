/*
 * Loads libcurl at run time and hands out one process-wide table of its functions. Get and
 * OpenInBackground both go through Start, whose once-flag lets a single call to Open happen,
 * either on the thread that first asks for the result or on a background thread. The outcome,
 * table or failure text, stays in a shared future, so a failed opening is remembered and not tried
 * again.
 */
#include "engine/web/desktop/CurlLibrary.h"

#include <dlfcn.h>

#include <csignal>
#include <future>
#include <mutex>

#include "engine/platform/BackgroundThread.h"
#include "engine/platform/Log.h"

namespace eng {

namespace {

// The name of libcurl's ABI since version 7.16; every release since keeps it.
constexpr const char* kLibraryName = "libcurl.so.4";

struct Opened {
    CurlLibrary api;
    std::string why;  // empty when opened
};

template <typename Function>
bool Find(void* library, const char* name, Function& into) {
    into = reinterpret_cast<Function>(dlsym(library, name));
    return into != nullptr;
}

Opened Open() {
    Opened out;
    // RTLD_NOW binds every symbol here, so a broken dependency fails at this call and not in the
    // middle of a request; RTLD_LOCAL keeps curl's symbols out of later lookups by other
    // libraries.
    void* library = dlopen(kLibraryName, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* why = dlerror();
        out.why = why ? why : std::string("cannot open ") + kLibraryName;
        return out;
    }
    CurlLibrary& api = out.api;
    decltype(&curl_global_init) globalInit = nullptr;
    decltype(&curl_version_info) versionInfo = nullptr;
    // Stops at the first missing name, leaving the later pointers null, so the table is usable
    // only when `why` is empty.
    const bool all = Find(library, "curl_global_init", globalInit) &&
                     Find(library, "curl_version_info", versionInfo) &&
                     Find(library, "curl_easy_init", api.easy_init) &&
                     Find(library, "curl_easy_setopt", api.easy_setopt) &&
                     Find(library, "curl_easy_getinfo", api.easy_getinfo) &&
                     Find(library, "curl_easy_cleanup", api.easy_cleanup) &&
                     Find(library, "curl_easy_strerror", api.easy_strerror) &&
                     Find(library, "curl_multi_init", api.multi_init) &&
                     Find(library, "curl_multi_cleanup", api.multi_cleanup) &&
                     Find(library, "curl_multi_add_handle", api.multi_add_handle) &&
                     Find(library, "curl_multi_remove_handle", api.multi_remove_handle) &&
                     Find(library, "curl_multi_perform", api.multi_perform) &&
                     Find(library, "curl_multi_poll", api.multi_poll) &&
                     Find(library, "curl_multi_info_read", api.multi_info_read);
    if (!all) {
        out.why = std::string(kLibraryName) + " lacks a function this game calls";
        return out;  // left open: closing a library that may have started threads is unsafe
    }
    if (globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        out.why = std::string(kLibraryName) + " failed to initialise";
        return out;
    }
    // A peer that closes early must not kill the game with SIGPIPE.
    std::signal(SIGPIPE, SIG_IGN);
    const curl_version_info_data* info = versionInfo(CURLVERSION_NOW);
    api.resolvesAsynchronously = info && (info->features & CURL_VERSION_ASYNCHDNS) != 0;
    if (!api.resolvesAsynchronously)
        LogLine(
            "warning: this libcurl resolves host names synchronously, so a slow name server "
            "can stall frames");
    return out;
}

std::once_flag started;
std::shared_future<Opened> opening;  // joined at exit if a background opening still runs

void Start(std::launch how) {
    // Only the first caller's launch policy counts: a Get after OpenInBackground skips this and
    // waits for the running thread.
    std::call_once(started, [how] {
        opening = std::async(how, [how] {
                      // A deferred opening runs on the caller's own thread, whose priority must
                      // stay as it is.
                      if (how == std::launch::async)
                          LowerThisThreadPriority();
                      return Open();
                  }).share();
    });
}

}  // namespace

const CurlLibrary* CurlLibrary::Get(std::string* why) {
    Start(std::launch::deferred);  // opens here and now unless a background opening began
    const Opened& opened = opening.get();
    if (!opened.why.empty()) {
        if (why)
            *why = opened.why;
        return nullptr;
    }
    // Points into the future's shared state, which `opening` holds until exit, so callers may keep
    // the pointer without owning it.
    return &opened.api;
}

void CurlLibrary::OpenInBackground() {
    Start(std::launch::async);
}

}  // namespace eng

// Web requests over the browser's fetch (emscripten_fetch, an XMLHttpRequest underneath). The
// browser build has no threads: the page's event loop runs the fetch callbacks between frames,
// and they only note that a transfer ended. Poll hands each result to its request, so a routine
// sees it at the same point of the frame as on the desktop.
#include "engine/web/Web.h"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>
#include <emscripten/fetch.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>

// clang-format off: the bodies are JavaScript.
// Fetch `id`'s XMLHttpRequest stays in Fetch.xhrs until the fetch is closed: at [id - 1] in
// emscripten 3.1.6, by id in the table of later releases. 3.1.6's close does not abort it, so the
// request would run on and write its answer into the freed fetch; later ones abort there too.
EM_JS(void, quill_fetch_abort, (unsigned id), {
    var xhr = Array.isArray(Fetch.xhrs) ? Fetch.xhrs[id - 1] : Fetch.xhrs.get(id);
    if (xhr && xhr.readyState > 0 && xhr.readyState < 4)
        xhr.abort();
});

// The XMLHttpRequest follows redirects by itself and the fetch tells nobody; the address it
// answered from does.
EM_JS(int, quill_fetch_redirected, (unsigned id, const char* url), {
    var xhr = Array.isArray(Fetch.xhrs) ? Fetch.xhrs[id - 1] : Fetch.xhrs.get(id);
    if (!xhr || !xhr.responseURL)
        return 0;
    try {
        var asked = new URL(UTF8ToString(url), globalThis.location ? location.href : undefined);
        asked.hash = "";
        return asked.href != xhr.responseURL ? 1 : 0;
    } catch (e) {
        return 0;
    }
});
// clang-format on

namespace eng {

namespace {
// A performance.now() coarsened against timing attacks can read a little early.
constexpr double kTimerSlackMs = 50;
}  // namespace

struct Web::Impl {
    struct Transfer {
        emscripten_fetch_t* fetch = nullptr;
        double startedMs = 0;
        double timeoutMs = 0;
        double endedMs = 0;
        bool ended = false;  // by the fetch's callback; the request is done only in Poll
    };
    using Live = std::unordered_map<WebRequest*, Transfer>;  // nodes stay put for the callbacks

    Live live;

    static void OnEnd(emscripten_fetch_t* fetch) {
        if (auto* transfer = static_cast<Transfer*>(fetch->userData)) {
            transfer->ended = true;
            transfer->endedMs = emscripten_get_now();
        }
    }

    // Closes the fetch, cancelling it if it is still under way.
    Live::iterator End(Live::iterator it) {
        emscripten_fetch_t* fetch = it->second.fetch;
        fetch->userData = nullptr;  // the callbacks a cancellation makes find nothing to note
        if (!it->second.ended)
            quill_fetch_abort(fetch->id);
        emscripten_fetch_close(fetch);
        return live.erase(it);
    }

    // What went wrong below HTTP, from what the fetch shows (empty when an answer came).
    static std::string Failure(const Transfer& transfer) {
        const emscripten_fetch_t& fetch = *transfer.fetch;
        if (fetch.status == 0) {
            // A timeout and a failed connection look the same; only the time tells them apart.
            const double took = transfer.endedMs - transfer.startedMs;
            if (took + kTimerSlackMs >= transfer.timeoutMs)
                return "timed out after " + std::to_string(std::lround(took)) + " ms";
            return "network error (no connection, or the browser refused the request)";
        }
        if (fetch.status >= 200 && fetch.status <= 299 &&
            quill_fetch_redirected(fetch.id, fetch.url))
            return "answered by a redirect to another address";
        return {};
    }
};

Web::Web() : impl_(std::make_unique<Impl>()) {}

Web::~Web() {
    // Requests that outlive the service keep their results but leave the set.
    while (!impl_->live.empty()) {
        WebRequest* request = impl_->live.begin()->first;
        impl_->End(impl_->live.begin());
        request->Fail("cancelled");
    }
}

void Web::OpenInBackground() {}  // the browser's fetch is always there

std::shared_ptr<WebRequest> Web::Send(const std::string& url, WebRequestOptions options) {
    std::shared_ptr<WebRequest> request(new WebRequest(*this, options));
    Impl::Transfer& transfer = impl_->live[request.get()];
    transfer.startedMs = emscripten_get_now();
    transfer.timeoutMs = std::max(options.timeoutSeconds, 0.001) * 1000;

    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    // The body in memory, and never IndexedDB's copy of an earlier answer.
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY | EMSCRIPTEN_FETCH_REPLACE;
    // The whole exchange; fetch has no bound for connecting alone, so connectTimeoutSeconds
    // does not apply here.
    attr.timeoutMSecs = static_cast<unsigned long>(std::lround(transfer.timeoutMs));
    attr.userData = &transfer;
    attr.onsuccess = &Impl::OnEnd;
    attr.onerror = &Impl::OnEnd;
    transfer.fetch = emscripten_fetch(&attr, url.c_str());
    if (!transfer.fetch) {
        impl_->live.erase(request.get());
        request->Fail("cannot start a web request");
    }
    return request;
}

void Web::Release(WebRequest& request) {
    if (auto it = impl_->live.find(&request); it != impl_->live.end())
        impl_->End(it);
}

void Web::PollTransfers() {
    for (auto it = impl_->live.begin(); it != impl_->live.end();) {
        if (!it->second.ended) {
            ++it;
            continue;
        }
        WebRequest* request = it->first;
        const emscripten_fetch_t& fetch = *it->second.fetch;
        // XMLHttpRequest hands over the body only whole, so one over the cap is cut here, once
        // it has arrived; the total timeout still bounds one that never ends.
        if (fetch.data)
            request->Append({fetch.data, static_cast<size_t>(fetch.numBytes)});
        const long status = fetch.status;
        std::string failure = Impl::Failure(it->second);
        it = impl_->End(it);
        request->Finish(status, std::move(failure));
    }
}

void Web::WaitTransfers(double) {
    PollTransfers();  // see Web.h: the answers come only once the page's event loop runs again
}

size_t Web::InFlight() const {
    return impl_->live.size();
}

bool Web::ResolvesAsynchronously() {
    return true;  // the browser resolves names away from the page
}

}  // namespace eng

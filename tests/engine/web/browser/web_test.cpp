// The browser's web layer, built with emscripten and run under node against a scripted
// XMLHttpRequest (fake_xhr.js): results, errors, the cap, redirects, the timeout, cancelling,
// and results handed over only in Poll. One frame per turn of node's event loop.
#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/web/Web.h"

// EM_JS makes a JavaScript function callable from C++. Both read running totals from the global
// fakeXhr object, which has to exist before the first call.
EM_JS(int, fake_xhr_aborted, (), { return fakeXhr.aborted; });
EM_JS(int, fake_xhr_events_after_abort, (), { return fakeXhr.eventsAfterAbort; });

namespace {

struct Case {
    std::string url;
    eng::WebRequestOptions options;
    std::string error;  // a trailing "*" matches any rest
    std::string text;
    // 0 when no answer arrived, as for a refused or timed out request.
    long code;
};

eng::WebRequestOptions Capped(size_t bytes) {
    eng::WebRequestOptions options;
    options.maxBodyBytes = bytes;
    return options;
}

// Far below the 5 seconds after which Frame gives up, so the timeout is seen as the request's own
// error.
eng::WebRequestOptions Quick() {
    eng::WebRequestOptions options;
    options.timeoutSeconds = 0.2;
    return options;
}

// Running keeps pointers into this table, which lives as long as the program. The two /bytes rows
// sit on either side of the cap: 16 bytes under a cap of 16 succeed, while 17 give an error and
// still leave the first 16 readable.
const Case kCases[] = {
    {"http://h.test/hello", {}, "", "hello", 200},
    // The address the answer came from is compared without the fragment, as the browser wrote it.
    {"http://H.TEST:80/hello#part", {}, "", "hello", 200},
    {"http://h.test/SECRET/missing", {}, "HTTP 404", "no such page", 404},
    {"http://h.test/moved", {}, "HTTP 302", "", 302},
    {"http://h.test/redirected", {}, "answered by a redirect*", "elsewhere", 200},
    {"http://h.test/bytes/16", Capped(16), "", std::string(16, 'x'), 200},
    {"http://h.test/bytes/17", Capped(16), "response larger than 16 bytes", std::string(16, 'x'),
     200},
    {"http://h.test/SECRET/refused", {}, "network error*", "", 0},
    {"http://h.test/SECRET/never", Quick(), "timed out*", "", 0},
};

struct Running {
    const Case* c;
    std::shared_ptr<eng::WebRequest> request;
    // What IsDone said right after the last Wait. Frame compares it at the start of the next
    // frame, so a request that finishes between two frames is caught.
    bool doneAfterPoll = false;
};

struct State {
    std::unique_ptr<eng::Web> web = std::make_unique<eng::Web>();
    std::vector<Running> running;
    // The only reference this test holds to that request, so resetting it is what drops the
    // request.
    std::shared_ptr<eng::WebRequest> dropped;
    double started = emscripten_get_now();
    int frame = 0;
    int failures = 0;
};

// Counts a failure and carries on, so that one run reports all of them.
void Check(State& s, bool ok, const std::string& what) {
    if (!ok) {
        ++s.failures;
        std::printf("failed: %s\n", what.c_str());
    }
}

// For "timed out*" the first 9 characters are compared and the rest of `got` is ignored. A `got`
// shorter than that does not match.
bool Matches(const std::string& got, const std::string& want) {
    if (!want.empty() && want.back() == '*')
        return got.compare(0, want.size() - 1, want, 0, want.size() - 1) == 0;
    return got == want;
}

void End(State& s) {
    for (const Running& r : s.running) {
        const Case& c = *r.c;
        const eng::WebRequest& request = *r.request;
        Check(s, Matches(request.error(), c.error), c.url + ": error \"" + request.error() + "\"");
        Check(s, request.text() == c.text, c.url + ": text \"" + request.text() + "\"");
        Check(s, request.responseCode() == c.code,
              c.url + ": code " + std::to_string(request.responseCode()));
        Check(s, request.error().find("SECRET") == std::string::npos, c.url + ": URL in the error");
    }
    Check(s, s.web->InFlight() == 0, "requests left in flight");
    // Started only to be in flight when the service goes away on the next line; `left` keeps it
    // readable afterwards.
    std::shared_ptr<eng::WebRequest> left = s.web->Get("http://h.test/never");
    s.web.reset();
    Check(s, left->error() == "cancelled", "a request outliving the service is not cancelled");
    // The total since the start: one for the request dropped in frame 2 and one for this. Requests
    // that timed out or went over the cap must not add to it.
    Check(s, fake_xhr_aborted() == 2, "the service's end does not abort its request");
    Check(s, fake_xhr_events_after_abort() == 0, "events reached an aborted request");
    std::printf("%s after %d frames\n", s.failures ? "FAILED" : "passed", s.frame);
    emscripten_force_exit(s.failures ? 1 : 0);
}

void Frame(void* state) {
    State& s = *static_cast<State*>(state);
    ++s.frame;
    for (const Running& r : s.running)
        Check(s, r.request->IsDone() == r.doneAfterPoll, r.c->url + ": done outside Poll");
    if (s.frame == 2) {
        // Taken just before the drop, because other requests may already have finished and the
        // starting count no longer holds.
        const size_t before = s.web->InFlight();
        s.dropped.reset();
        Check(s, s.web->InFlight() == before - 1, "a dropped request stays in flight");
        Check(s, fake_xhr_aborted() == 1, "a dropped request is not aborted");
    }
    const double waitStarted = emscripten_get_now();
    // Asks for 5 seconds but has to return at once: the browser delivers its events only after
    // this function returns, so blocking here would hold up the very results being waited for.
    s.web->Wait(5);
    Check(s, emscripten_get_now() - waitStarted < 50, "Wait blocked");
    bool allDone = true;
    for (Running& r : s.running) {
        r.doneAfterPoll = r.request->IsDone();
        allDone = allDone && r.doneAfterPoll;
    }
    // After 5 seconds the run ends anyway, and End reports whatever is unfinished as failures
    // instead of hanging.
    if (allDone || emscripten_get_now() - s.started > 5000)
        End(s);
}

}  // namespace

int main() {
    auto* s = new State;  // lives until the process exits
    Check(*s, eng::Web::ResolvesAsynchronously(), "names resolve synchronously");
    for (const Case& c : kCases)
        s->running.push_back({&c, s->web->Get(c.url, c.options)});
    s->dropped = s->web->Get("http://h.test/never");
    // Nine cases and the one to be dropped make 10, counted before any event could arrive.
    Check(*s, s->web->InFlight() == std::size(kCases) + 1, "not every request is in flight");
    // The last argument lets this call return, so main ends while Frame goes on being called. That
    // is why the state is on the heap and not a local of main.
    emscripten_set_main_loop_arg(Frame, s, 0, false);
}

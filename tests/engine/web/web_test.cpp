// The desktop's web layer against real HTTP servers on loopback: bodies, errors, the size cap,
// timeouts, several requests at once, release on cancellation, and path escaping.
#include <gtest/gtest.h>

#include <httplib.h>

#include <chrono>
#include <thread>

#include "engine/routine/RoutineScheduler.h"
#include "engine/web/Web.h"
#include "support/SilentListener.h"

namespace {

using testing_support::SilentListener;
using Clock = std::chrono::steady_clock;

// An HTTP server on a free loopback port, serving from its own thread.
class TestServer {
  public:
    // The routes are set before the thread starts listening, so no request can meet a half-built
    // server.
    TestServer() {
        server.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hello", "text/plain");
        });
        server.Get(R"(/bytes/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(std::string(std::stoul(req.matches[1]), 'x'), "text/plain");
        });
        // The handler sleeps before it answers, so /slow/200 replies "200" after at least 200 ms.
        server.Get(R"(/slow/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            std::this_thread::sleep_for(std::chrono::milliseconds(std::stoi(req.matches[1])));
            res.set_content(req.matches[1], "text/plain");
        });
        // Sends back the request target as it came over the wire, before any decoding, which shows
        // how the client really escaped the path.
        server.Get(R"(/echo/.*)", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.target, "text/plain");
        });
        server.Get("/moved", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("/hello");
        });
        // The system picks a free port, so tests can run side by side. Binding comes before the
        // thread because listen_after_bind needs the bound socket and Url needs the number.
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        // Returns only once the server accepts connections. Without this a very short test could
        // call stop() before listening had begun, and the join would then wait on a server nobody
        // stops.
        while (!server.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~TestServer() {
        // stop() makes the listening call return, which lets join() finish. Destroying the thread
        // object unjoined would end the process.
        server.stop();
        thread.join();
    }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port) + path;
    }
    httplib::Server server;
    int port = 0;
    std::thread thread;
};

// Polls as the frame loop would until the request is done (or 10 s pass).
void Finish(eng::Web& web, const eng::WebRequest& request) {
    // Running out of time is not reported here: the function just returns, and the caller's checks
    // on the request fail instead.
    const auto end = Clock::now() + std::chrono::seconds(10);
    while (!request.IsDone() && Clock::now() < end)
        web.Wait(0.005);
}

// Only a 2xx status is an answer: the game follows no redirect, and must not take one as its
// answer either.
TEST(Web, GetsABodyAndReportsHttpErrorsRedirectsAndRefusedConnections) {
    TestServer server;
    eng::Web web;
    struct Case {
        std::string path, error;
        long code;
    } cases[] = {
        {"/hello", "", 200},
        {"/nothing/here", "HTTP 404", 404},
        {"/moved", "HTTP 302", 302},
    };
    for (const Case& c : cases) {
        auto request = web.Get(server.Url(c.path));
        Finish(web, *request);
        EXPECT_EQ(request->error(), c.error) << c.path;
        EXPECT_EQ(request->responseCode(), c.code) << c.path;
    }
    // Relies on nothing listening on port 1. The wording of the error is left open, but it must
    // not repeat the URL, whose path may hold a secret.
    auto refused = web.Get("http://127.0.0.1:1/SECRET/path");
    Finish(web, *refused);
    EXPECT_FALSE(refused->error().empty());
    EXPECT_EQ(refused->error().find("SECRET"), std::string::npos) << refused->error();
    EXPECT_EQ(web.InFlight(), 0u);
}

// The library is opened at the first need; one opening already under way in the background is
// waited for, not repeated.
TEST(Web, TheLibraryOpenedInTheBackgroundServesTheFirstRequest) {
    TestServer server;
    eng::Web::OpenInBackground();
    // The second call comes while the first may still be at work, and must do no harm.
    eng::Web::OpenInBackground();
    eng::Web web;
    auto request = web.Get(server.Url("/hello"));
    Finish(web, *request);
    EXPECT_EQ(request->error(), "");
    EXPECT_EQ(request->text(), "hello");
}

// The automation's `sleep` lets real time pass whether or not a request is in flight.
TEST(Web, WaitingWithNothingInFlightStillTakesTheTime) {
    eng::Web web;
    const auto start = Clock::now();
    web.Wait(0.05);
    EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(50));
    EXPECT_EQ(web.InFlight(), 0u);
}

TEST(Web, ABodyOverTheCapIsCutOffAndIsAnError) {
    TestServer server;
    eng::Web web;
    // 1048576 bytes. No options are passed below, so this has to equal the default cap of
    // WebRequestOptions; changing that default means changing this line.
    const size_t cap = size_t{1} << 20;
    auto exact = web.Get(server.Url("/bytes/" + std::to_string(cap)));
    auto over = web.Get(server.Url("/bytes/" + std::to_string(cap + 1)));
    Finish(web, *exact);
    Finish(web, *over);
    EXPECT_EQ(exact->error(), "");
    EXPECT_EQ(exact->text().size(), cap);
    EXPECT_FALSE(over->error().empty());
    // The error does not discard the body: what arrived up to the cap stays readable, and the one
    // byte beyond it is gone.
    EXPECT_EQ(over->text().size(), cap);
}

TEST(Web, AServerThatNeverAnswersEndsInAnErrorAfterTheTotalTimeout) {
    SilentListener silent;
    eng::Web web;
    eng::WebRequestOptions options;
    options.timeoutSeconds = 0.3;
    const auto start = Clock::now();
    auto request = web.Get(silent.Url("/lb/x"), options);
    Finish(web, *request);
    const double waited = std::chrono::duration<double>(Clock::now() - start).count();
    EXPECT_TRUE(request->IsDone());
    EXPECT_FALSE(request->error().empty());
    // Slightly under the 0.3 s asked for, to allow for timer rounding. The upper bound is loose,
    // so a slow machine passes while a missing timeout still fails.
    EXPECT_GE(waited, 0.29);
    EXPECT_LT(waited, 3.0);
}

TEST(Web, SeveralRequestsRunAtOnceAndEachFinishesByItself) {
    TestServer server;
    eng::Web web;
    const auto start = Clock::now();
    std::vector<std::shared_ptr<eng::WebRequest>> requests;
    // One after another these would take at least 600 + 100 + 200 + 600 = 1500 ms, which is where
    // the 1.5 s limit below comes from; side by side they take little more than 600 ms.
    for (int ms : {600, 100, 200, 600})
        requests.push_back(web.Get(server.Url("/slow/" + std::to_string(ms))));
    EXPECT_EQ(web.InFlight(), 4u);
    Finish(web, *requests[1]);
    // The 100 ms request is done while the first still has about half a second to go, so finishing
    // one does not wait for the others.
    EXPECT_FALSE(requests[0]->IsDone());
    for (auto& r : requests)
        Finish(web, *r);
    const double waited = std::chrono::duration<double>(Clock::now() - start).count();
    EXPECT_LT(waited, 1.5) << "the requests ran one after another";
    EXPECT_EQ(requests[2]->text(), "200");
}

TEST(Web, PollingOnlyOncePerFrameStillFinishesARequest) {
    TestServer server;
    eng::Web web;
    auto request = web.Get(server.Url("/hello"));
    int frames = 0;
    // Poll does not wait, so the sleep stands in for the rest of a frame. 2000 rounds of 2 ms give
    // the request at least 4 seconds.
    while (!request->IsDone() && frames < 2000) {
        web.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        ++frames;
    }
    EXPECT_EQ(request->text(), "hello");
}

// Takes the request by value: the coroutine keeps its own share, so the request lives as long as
// the routine and is let go when the routine is destroyed. A reference would dangle after the
// first suspension.
eng::Routine AwaitRequest(std::shared_ptr<eng::WebRequest> request, bool* resumed) {
    co_await eng::Await(request);
    *resumed = true;
}

TEST(Web, ARoutineResumesAfterItsRequestAndACancelledOneReleasesIt) {
    TestServer server;
    SilentListener silent;
    eng::Web web;
    long long frame = 0;
    // The scheduler reads its time and frame number from these functions. Time stands still at 0,
    // and the test advances the frame itself before each Tick.
    eng::RoutineScheduler scheduler({[] { return 0.0; }, [&frame] { return frame; }});
    bool alive = true, resumed = false, cancelledResumed = false;
    scheduler.Start(
        AwaitRequest(web.Get(server.Url("/slow/100")), &resumed), [] { return true; }, nullptr);
    // This routine waits on a server that never answers, so only its `alive` check can end it.
    scheduler.Start(
        AwaitRequest(web.Get(silent.Url("/lb/x")), &cancelledResumed), [&alive] { return alive; },
        &alive);
    EXPECT_EQ(web.InFlight(), 2u);
    const auto end = Clock::now() + std::chrono::seconds(5);
    while (!resumed && Clock::now() < end) {
        web.Wait(0.005);
        ++frame;
        scheduler.Tick();
    }
    EXPECT_TRUE(resumed);
    // The answered request has left the count; the one that remains belongs to the routine still
    // waiting.
    EXPECT_EQ(web.InFlight(), 1u);
    alive = false;  // the routine's object is gone: the routine ends and frees its request
    ++frame;
    // Clearing the flag does nothing by itself: the scheduler asks for it during Tick, and there
    // the routine is destroyed along with its share of the request.
    scheduler.Tick();
    EXPECT_EQ(web.InFlight(), 0u);
    EXPECT_FALSE(cancelledResumed);
}

// Both kinds are released after the service is gone, which they must not reach then.
TEST(Web, RequestsOutlivingTheServiceKeepTheirResultOrReadAsCancelled) {
    TestServer server;
    SilentListener silent;
    // Declared outside the block so that both are still held when `web` is destroyed at its end.
    // Only `finished` is waited for, so one request has a result to keep and the other has to be
    // cancelled.
    std::shared_ptr<eng::WebRequest> unfinished, finished;
    {
        eng::Web web;
        unfinished = web.Get(silent.Url("/lb/x"));
        finished = web.Get(server.Url("/hello"));
        Finish(web, *finished);
    }
    EXPECT_TRUE(unfinished->IsDone());
    EXPECT_EQ(unfinished->error(), "cancelled");
    EXPECT_EQ(finished->text(), "hello");
}

// A space becomes "+", so a real plus has to become "%2B" for the two to stay apart. Other bytes
// are escaped singly, even when they are not valid UTF-8, as in "\xFF\xFE". The row with a zero
// byte passes its length, because a plain literal would end at "a".
TEST(Web, EscapesOnePathComponentFromItsUtf8Bytes) {
    struct Case {
        std::string text, escaped;
    } cases[] = {
        {"Red Fox", "Red+Fox"},
        {"RedFox42", "RedFox42"},
        {"-_.~", "-_.~"},
        {"a+b", "a%2Bb"},
        {"/?#%", "%2F%3F%23%25"},
        {"..", ".."},
        {"../x", "..%2Fx"},
        {" lead  trail ", "+lead++trail+"},
        {"\xC3\xA9t\xC3\xA9", "%C3%A9t%C3%A9"},
        {"\xFF\xFE", "%FF%FE"},
        {std::string("a\0b", 3), "a%00b"},
        {"|\n", "%7C%0A"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(eng::Web::EscapePathComponent(c.text), c.escaped) << c.text;
}

// The escaped ".." is still "..", so the client must also send the path as given: folding
// "/echo/../" away would change the route. The slash, question mark and hash of the second name
// arrive as %2F, %3F and %23 and do not split or cut the path.
TEST(Web, EscapedNamesReachTheServerAsOneSegment) {
    TestServer server;
    eng::Web web;
    auto request = web.Get(server.Url("/echo/" + eng::Web::EscapePathComponent("..") + "/" +
                                      eng::Web::EscapePathComponent("a/b?c#d")));
    Finish(web, *request);
    EXPECT_EQ(request->text(), "/echo/../a%2Fb%3Fc%23d");
}

// Whichever of the listed secrets occurs is replaced by "***", and the rest of the address stays
// readable.
TEST(Web, MasksSecretsInUrls) {
    EXPECT_EQ(eng::Web::Masked("http://h/lb/KEY/add/a/1", {"KEY", "PUB"}),
              "http://h/lb/***/add/a/1");
    EXPECT_EQ(eng::Web::Masked("http://h/lb/PUB/pipe/0/10", {"KEY", "PUB"}),
              "http://h/lb/***/pipe/0/10");
    EXPECT_EQ(eng::Web::Masked("http://h/x", {""}), "http://h/x");
}

// A libcurl that resolves names synchronously would block the frame that starts a request for as
// long as the lookup takes.
TEST(Web, ThisLibcurlResolvesNamesAsynchronously) {
    EXPECT_TRUE(eng::Web::ResolvesAsynchronously());
}

}  // namespace

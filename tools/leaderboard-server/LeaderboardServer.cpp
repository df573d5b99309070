#include "LeaderboardServer.h"

#include <httplib.h>

#include <chrono>
#include <ctime>

namespace lb {

namespace {
std::string UtcNow() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return text;
}
}  // namespace

LeaderboardServer::LeaderboardServer(ScoreStore& store, Keys keys, LogSink log)
    : store_(store),
      keys_(std::move(keys)),
      log_(std::move(log)),
      server_(std::make_unique<httplib::Server>()) {
    // Game clients ask once and go; a benchmark or a proxy keeps its connection.
    server_->set_keep_alive_max_count(1000);
    // Answers are one small write each: sent at once rather than held back for an ACK.
    server_->set_tcp_nodelay(true);
    server_->Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
        Response answer;
        try {
            answer = HandleRequest(req.target, keys_, store_);
        } catch (const StoreError& e) {
            if (log_)
                log_(UtcNow() + " store error: " + e.what());
            answer = {500, "store unavailable\n"};
        }
        res.status = answer.status;
        res.set_content(answer.body, "text/plain; charset=utf-8");
    });
    server_->set_logger([this](const httplib::Request& req, const httplib::Response& res) {
        if (log_)
            log_(UtcNow() + " " + req.remote_addr + " " + req.method + " " +
                 MaskedTarget(req.target) + " " + std::to_string(res.status));
    });
}

LeaderboardServer::~LeaderboardServer() = default;

bool LeaderboardServer::ServeFiles(const std::string& folder) {
    // The page and its service worker must be checked for a new version at every visit.
    return server_->set_mount_point("/", folder, {{"Cache-Control", "no-cache"}});
}

bool LeaderboardServer::Bind(const std::string& host, int port, std::string* error) {
    if (port == 0) {
        port_ = server_->bind_to_any_port(host);
        if (port_ > 0)
            return true;
    } else if (server_->bind_to_port(host, port)) {
        port_ = port;
        return true;
    }
    if (error)
        *error = "cannot listen on " + host + ":" + std::to_string(port);
    return false;
}

void LeaderboardServer::Run() {
    server_->listen_after_bind();
}

void LeaderboardServer::Stop() {
    server_->stop();
}

bool LeaderboardServer::IsRunning() const {
    return server_->is_running();
}

}  // namespace lb

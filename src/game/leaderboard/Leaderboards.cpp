/*
 * Sends scores to the leaderboard service and turns its text list into entries for the game
 * manager. Both public requests start a routine that builds a URL from the settings, calls Send
 * and waits for the answer. A finished download goes through FormattedHighScore and
 * ParseHighScores, where each name and score is cleaned by Field before it is kept. A failed
 * upload is just logged, while a failed download also shows the player a warning.
 */
#include "game/leaderboard/Leaderboards.h"

#include <memory>

#include "engine/platform/Log.h"
#include "engine/platform/Services.h"
#include "engine/web/Web.h"
#include "game/core/GameSettings.h"
#include "game/core/Linker.h"
#include "game/flow/GameManager.h"
#include "game/persistence/Utf8.h"

namespace game {

namespace {
constexpr const char* kFetchFailed = "Check internet connection!";
constexpr int kListCount = 10;
constexpr const char* kReplacementCharacter = "\xEF\xBF\xBD";

// At most `limit` bytes, cut before a code point that would not fit whole.
std::string Clipped(std::string text, size_t limit) {
    if (text.size() <= limit)
        return text;
    size_t end = limit;
    // Here text[end] is the first byte to be dropped; a continuation byte there means the cut
    // would split a character. With a limit of 256 and a three-byte character at 255 to 257, end
    // steps back to 255 and the whole character goes.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    text.resize(end);
    return text;
}

// Control characters (C0, DEL and C1) would move or hide what the row shows.
std::string WithoutControls(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // A C1 control takes two bytes in UTF-8, 0xC2 and then 0x80 to 0x9F. Both are consumed
        // together and leave one replacement character.
        const bool c1 = c == 0xC2 && i + 1 < text.size() &&
                        static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                        static_cast<unsigned char>(text[i + 1]) <= 0x9F;
        if (c < 0x20 || c == 0x7F || c1) {
            out += kReplacementCharacter;
            i += c1 ? 1 : 0;
        } else {
            out += text[i];
        }
    }
    return out;
}

// The order matters. Sanitizing comes first because the other two steps expect well-formed UTF-8,
// and clipping last because a one-byte control grows to three bytes: 100 of them become 300 bytes,
// then are cut to 255, which is 85 whole characters.
std::string Field(std::string_view raw) {
    return Clipped(WithoutControls(SanitizeUtf8(raw)), Leaderboards::kMaxFieldBytes);
}
}  // namespace

std::vector<Leaderboards::HighScore> Leaderboards::ParseHighScores(std::string_view rawText) {
    std::vector<HighScore> entries;
    size_t begin = 0;
    while (begin < rawText.size()) {
        size_t end = rawText.find('\n', begin);
        if (end == std::string_view::npos)
            end = rawText.size();
        const std::string_view line = rawText.substr(begin, end - begin);
        // When the last line has no newline, end is the text's size, so begin passes it and the
        // loop stops.
        begin = end + 1;
        const size_t bar = line.find('|');
        // A line without a score cannot be ranked; the service never sends one.
        if (line.empty() || bar == std::string_view::npos)
            continue;
        std::string name = Field(line.substr(0, bar));
        for (char& c : name)
            if (c == '+')
                c = ' ';
        const std::string_view rest = line.substr(bar + 1);
        // The score ends at the next bar, or at the line's end if there is none: "Ann+Lee|120|35"
        // gives "Ann Lee" and "120".
        entries.emplace_back(std::move(name), Field(rest.substr(0, rest.find('|'))));
    }
    return entries;
}

// Settings and URLs.

std::string Leaderboards::BaseUrl() const {
    return services().settings.GetString(settings::kLeaderboardUrl);
}

std::string Leaderboards::AddUrl(const std::string& username, int score) const {
    // The key follows the base directly, so any slash between them must be part of the base
    // setting. The name is escaped so that a slash in it cannot add a path segment.
    return BaseUrl() + services().settings.GetString(settings::kLeaderboardPrivateKey) + "/add/" +
           eng::Web::EscapePathComponent(username) + "/" + std::to_string(score);
}

// Asks for the bar-separated form, which is what ParseHighScores reads.
std::string Leaderboards::ListUrl() const {
    return BaseUrl() + services().settings.GetString(settings::kLeaderboardPublicKey) + "/pipe/0/" +
           std::to_string(kListCount);
}

std::string Leaderboards::Masked(const std::string& url) const {
    const eng::Settings& s = services().settings;
    return eng::Web::Masked(url, {s.GetString(settings::kLeaderboardPrivateKey),
                                  s.GetString(settings::kLeaderboardPublicKey)});
}

namespace {
// Returns null when there is no web service, so callers must test before waiting. The timeouts are
// read for each request, so a changed setting applies to the next one.
std::shared_ptr<eng::WebRequest> Send(const eng::Services& services, const std::string& url) {
    eng::Web* web = services.Get<eng::Web>();
    if (!web)
        return nullptr;
    eng::WebRequestOptions options;
    options.connectTimeoutSeconds =
        services.settings.GetNumber(settings::kLeaderboardConnectTimeout);
    options.timeoutSeconds = services.settings.GetNumber(settings::kLeaderboardTimeout);
    return web->Get(url, options);
}
}  // namespace

// Requests.

void Leaderboards::AddNewHighScore(std::string username, int score) {
    StartRoutine(UploadNewHighScore(std::move(username), score), "UploadNewHighScore");
}

// The name is taken by value because the routine outlives the call that starts it; a reference
// could dangle after the first wait.
eng::Routine Leaderboards::UploadNewHighScore(std::string username, int score) {
    const std::string url = AddUrl(username, score);
    std::shared_ptr<eng::WebRequest> request = Send(services(), url);
    if (!request)
        co_return;
    co_await eng::Await(request);
    // The player is told nothing either way; a maintainer reading the console is.
    if (!request->error().empty())
        eng::LogLine("leaderboard: " + Masked(url) + ": " + request->error());
}

void Leaderboards::GetHighScores() {
    if (GameManager* manager = Linker::GetGameManager())
        manager->PlayClickSfx();
    StartRoutine(DownloadHighscoresFromDb(), "DownloadHighscoresFromDb");
}

eng::Routine Leaderboards::DownloadHighscoresFromDb() {
    const std::string url = ListUrl();
    std::shared_ptr<eng::WebRequest> request = Send(services(), url);
    if (request)
        co_await eng::Await(request);
    if (request && request->error().empty()) {
        FormattedHighScore(request->text());
        co_return;
    }
    // Without a web service there is no request and so no error to log, but the player still gets
    // the warning below.
    if (request)
        eng::LogLine("leaderboard: " + Masked(url) + ": " + request->error());
    if (GameManager* manager = Linker::GetGameManager())
        manager->ShowWarningText(kFetchFailed);
}

void Leaderboards::FormattedHighScore(const std::string& rawText) {
    const std::vector<HighScore> entries = ParseHighScores(rawText);
    if (GameManager* manager = Linker::GetGameManager()) {
        // The rows are written before the panel is switched, so it does not open on an earlier
        // list. A body with no usable lines passes an empty list.
        manager->WriteTopTen(entries);
        manager->ShowHideLeaderboard();
    }
}

void Leaderboards::Describe(eng::Schema<Leaderboards>& s) {
    s.Operation("AddNewHighScore", &Leaderboards::AddNewHighScore);
    s.Operation("GetHighScores", &Leaderboards::GetHighScores);
}

}  // namespace game

#pragma once
// The client of the online leaderboard: posts a new best score, and fetches the top ten for the
// menu's leaderboard panel. Each request lives in its own timed routine on this component's
// object, so reloading the scene cancels and releases it.
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"

namespace game {

class Leaderboards final : public eng::Component {
    QUILL_COMPONENT(Leaderboards)
    static void Describe(eng::Schema<Leaderboards>& s);

    // One entry of the list, both fields as text: the score is shown, never computed with.
    struct HighScore {
        HighScore(std::string _username, std::string _score)
            : username(std::move(_username)), score(std::move(_score)) {}
        std::string username;  // "+" already turned into blanks
        std::string score;
        bool operator==(const HighScore&) const = default;
    };

    // Longest field kept from a list line, in bytes; the service's names are at most 64.
    static constexpr size_t kMaxFieldBytes = 256;

    void AddNewHighScore(std::string username, int score);
    void GetHighScores();
    // Parses a list body and hands the entries to the game manager, which opens the panel.
    void FormattedHighScore(const std::string& rawText);

    // The entries of a list body: one per non-empty line that has a "|"; name with "+" as blank,
    // score as sent. Ill-formed UTF-8 becomes U+FFFD; a longer field is cut to kMaxFieldBytes.
    static std::vector<HighScore> ParseHighScores(std::string_view rawText);

    // The request URLs, from the settings.
    std::string AddUrl(const std::string& username, int score) const;
    std::string ListUrl() const;

  private:
    eng::Routine UploadNewHighScore(std::string username, int score);
    eng::Routine DownloadHighscoresFromDb();
    std::string BaseUrl() const;
    // The URL as it may be printed: both keys as "***".
    std::string Masked(const std::string& url) const;
};

}  // namespace game

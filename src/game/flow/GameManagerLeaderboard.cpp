// GameManager: the leaderboard panel and the posting of a new best score.
#include <algorithm>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/flow/GameManager.h"
#include "game/player/CharacterController2D.h"

namespace game {

void GameManager::PushScoreToLeaderboard(int s) {
    CharacterController2D* player = Player();
    if (!player || !leaderboard)
        return;
    const std::optional<std::string>& name = player->ReturnUsername();
    if (!name || name->empty())
        return;
    leaderboard->AddNewHighScore(*name, s);
}

void GameManager::WriteTopTen(const std::vector<Leaderboards::HighScore>& entries) {
    // Rows past the last entry keep what they showed; entries past the last row are not shown.
    const size_t rows = std::min({entries.size(), usernameTexts.size(), highScoresTexts.size()});
    for (size_t i = 0; i < rows; ++i) {
        if (eng::Text* name = usernameTexts[i].get())
            name->text = std::to_string(i + 1) + ". " + entries[i].username;
        if (eng::Text* score = highScoresTexts[i].get())
            score->text = entries[i].score + "m";
    }
}

void GameManager::ShowHideLeaderboard() {
    if (pregameElementCanvas)
        ShowHideCanvas(*pregameElementCanvas);
    if (leaderboardCanvas)
        ShowHideCanvas(*leaderboardCanvas);
}

void GameManager::HideLeaderboard() {
    PlaySfx(clickSfx, 1);
    ShowHideLeaderboard();
}

void GameManager::DescribeLeaderboard(eng::Schema<GameManager>& s) {
    s.Operation("PushScoreToLeaderboard", &GameManager::PushScoreToLeaderboard);
    // Entries as name and score pairs: WriteTopTen "Red Fox" 120 Owl 90
    s.Operation("WriteTopTen", [](GameManager& gm, const std::vector<std::string>& words) {
        std::vector<Leaderboards::HighScore> entries;
        for (size_t i = 0; i + 1 < words.size(); i += 2)
            entries.emplace_back(words[i], words[i + 1]);
        gm.WriteTopTen(entries);
    });
    s.Operation("ShowHideLeaderboard", &GameManager::ShowHideLeaderboard);
    s.Operation("HideLeaderboard", &GameManager::HideLeaderboard);
}

}  // namespace game

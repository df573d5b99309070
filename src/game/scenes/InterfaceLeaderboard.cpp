// The menu's leaderboard panel: a dimmed backdrop, a tall card with the title, ten rows of rank
// and name beside the score, and a close button. The Leaders button of the menu fetches the list;
// a successful fetch writes the rows and swaps the menu's elements for the panel.
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/art/Palette.h"
#include "game/flow/GameManager.h"
#include "game/leaderboard/Leaderboards.h"
#include "game/scenes/InterfaceBuilder.h"
#include "game/scenes/UiBuild.h"

namespace game {

namespace {
namespace anchor = ui::anchor;
namespace pal = palette;

constexpr int kRows = 10;
constexpr const char* kTitle = "TOP TEN";
constexpr float kTitleY = 420;
constexpr float kFirstRowY = 292;
constexpr float kRowStep = 76;
constexpr float kRowFontSize = 44;
// Inside a row band, in canvas units from the band's centre.
constexpr float kNameLeft = -450;
constexpr float kNameWidth = 660;
constexpr float kScoreRight = 450;
constexpr float kScoreWidth = 260;
// What a row shows before the first fetch.
constexpr const char* kEmptyName = "---";
constexpr const char* kEmptyScore = "";
}  // namespace

void BuildLeaderboardPanel(InterfaceBuilder& b, eng::GameObject& menu, eng::Button& leaders) {
    const eng::Ref<GameManager> gm(&b.gm);
    eng::GameObject& client = b.scene.CreateObject("Leaderboards");
    b.gm.leaderboard = &client.AddComponent<Leaderboards>();
    leaders.onClick.AddListener([board = b.gm.leaderboard] {
        if (board)
            board->GetHighScores();
    });

    eng::GameObject& root = ui::Stretched(b.scene, menu, "Leaderboard");
    b.gm.leaderboardCanvas = &ui::AddGroup(root, false);
    ui::AddImage(ui::Stretched(b.scene, root, "Dim"), eng::Sprite{}, true).color =
        eng::Color{0, 0, 0, 0.55f};
    eng::GameObject& panel =
        ui::Element(b.scene, root, "Panel", anchor::kCenter, {0, 0}, art::kLeaderboardPanelSize);
    ui::AddImage(panel, b.art.leaderboardPanel, true);
    ui::AddLabel(ui::Element(b.scene, panel, "Title", anchor::kCenter, {0, kTitleY}, {800, 100}),
                 kTitle, 72, pal::kGoldLight);

    for (int i = 0; i < kRows; ++i) {
        const float y = kFirstRowY - kRowStep * static_cast<float>(i);
        eng::GameObject& row = ui::Element(b.scene, panel, "Row" + std::to_string(i + 1),
                                           anchor::kCenter, {0, y}, art::kLeaderboardRowSize);
        ui::AddImage(row, b.art.leaderboardRow, false);
        const eng::Color nameColor = i == 0 ? pal::kGoldLight : eng::Color::White();
        eng::GameObject& name =
            ui::Element(b.scene, row, "Name", anchor::kCenter, {kNameLeft + kNameWidth * 0.5f, 0},
                        {kNameWidth, kRowStep});
        b.gm.usernameTexts.push_back(&ui::AddLabel(name, std::to_string(i + 1) + ". " + kEmptyName,
                                                   kRowFontSize, nameColor, eng::TextAlign::Left));
        eng::GameObject& score =
            ui::Element(b.scene, row, "Score", anchor::kCenter,
                        {kScoreRight - kScoreWidth * 0.5f, 0}, {kScoreWidth, kRowStep});
        b.gm.highScoresTexts.push_back(&ui::AddLabel(score, kEmptyScore, kRowFontSize,
                                                     pal::kGoldLight, eng::TextAlign::Right));
    }

    const float closeX = art::kLeaderboardPanelSize.w * 0.5f - 40;
    const float closeY = art::kLeaderboardPanelSize.h * 0.5f - 40;
    eng::GameObject& close = ui::Element(b.scene, panel, "Close", anchor::kCenter, {closeX, closeY},
                                         art::kCloseButtonSize);
    ui::AddImage(close, b.art.closeButton, true);
    ui::AddButton(close).onClick.AddListener([gm] {
        if (gm)
            gm->HideLeaderboard();
    });
}

}  // namespace game

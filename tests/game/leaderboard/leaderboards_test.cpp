// The leaderboard client in the whole game scene, against the real service on a free loopback
// port: posting a new best score, the list in the panel, and the failures the player sees.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/web/Web.h"
#include "game/core/GameSettings.h"
#include "game/persistence/SaveLoad.h"
#include "game/scenes/GameHarness.h"
#include "support/LocalService.h"
#include "support/SilentListener.h"

namespace {

using game_testing::GameHarness;
using testing_support::RunningLeaderboard;
using testing_support::TempDir;

// Tests compare the whole warning text with this string: the filled list must not show it, while a
// refused connection and an expired timeout both must.
constexpr const char* kFetchFailed = "Check internet connection!";

// The game's data folder, with settings that point the client at `url`.
std::shared_ptr<TempDir> DataDirFor(const std::string& url, double timeout = 10) {
    auto dir = std::make_shared<TempDir>();
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the folder is handed to a game that reads it. The URL is pasted in raw and must hold
    // no quote or backslash; a timeout of 1 ends the text with `"leaderboardTimeout": 1}`.
    std::ofstream(*dir / "settings.json")
        << R"({"leaderboardUrl": ")" << url << R"(", "leaderboardTimeout": )" << timeout << "}";
    return dir;
}

std::unique_ptr<RunningLeaderboard> Service(const TempDir& dir) {
    // The database lives in the caller's folder, so that TempDir has to be declared before the
    // service and thereby destroyed after it.
    return std::make_unique<RunningLeaderboard>(
        std::make_unique<lb::SqliteStore>(dir / "scores.db"));
}

// A save written before the game starts, as another program would write it.
void WriteSave(GameHarness& game, const std::string& name, int highScore) {
    game::Data data;
    data.SetUsername(name);
    data.SetScore(highScore);
    game.privateStore().Save(data);
}

// Frames, with real time for the request between them, until `done` or five seconds pass.
template <class Done>
void FramesUntil(GameHarness& game, Done done, int sleepMs = 5) {
    // The condition is tested before each pass, so one that already holds costs no frame. The
    // limit is 1000 passes of 5 ms, about five seconds, and grows with `sleepMs`. Running out of
    // passes is not reported here, which is why callers check the state again afterwards.
    for (int i = 0; i < 1000 && !done(); ++i) {
        game.h().Run("sleep " + std::to_string(sleepMs));
        game.Frames(1);
    }
}

std::vector<std::string> Rows(game::GameManager& gm) {
    std::vector<std::string> rows;
    // One index walks both lists, so `highScoresTexts` must be at least as long as
    // `usernameTexts`. Row one joins to a string such as "1. Owl 300m".
    for (size_t i = 0; i < gm.usernameTexts.size(); ++i)
        rows.push_back(gm.usernameTexts[i]->text + " " + gm.highScoresTexts[i]->text);
    return rows;
}

bool PanelOpen(game::GameManager& gm) {
    // Both canvases must have reached their end state, so a half-finished swap does not count as
    // open. For the same reason a false result does not prove the menu is back, and tests that
    // close the panel check both alphas.
    return gm.leaderboardCanvas->alpha() == 1 && gm.pregameElementCanvas->alpha() == 0;
}

TEST(Leaderboards, ANewBestScoreIsPostedUnderTheSavedNameAndALowerOneIsNot) {
    TempDir serviceDir;
    auto service = Service(serviceDir);
    GameHarness game(game_testing::Setup().Dir(DataDirFor(service->BaseUrl())));
    WriteSave(game, "Red Fox", 40);
    game.Frames(1);
    // Stops here if the save was not picked up in the first frame, since the score of 57 below is
    // a new best only against a known 40.
    ASSERT_EQ(game.gm().ReturnHighScore(), 40);

    game.gm().score = 57.9f;
    game.player().GameOver();
    // The log is filled by the service on its own side, so frames have to run until the request
    // has arrived there.
    FramesUntil(game, [&] { return !service->Log().empty(); });
    ASSERT_EQ(service->Log().size(), 1u);
    // The fraction is dropped, 57.9 becoming 57, the blank in the name travels as "+", and the log
    // shows "***" where the key stood.
    EXPECT_NE(service->Log()[0].find("GET /lb/***/add/Red+Fox/57 200"), std::string::npos)
        << service->Log()[0];
    ASSERT_EQ(service->store().Top(0, 10).size(), 1u);
    EXPECT_EQ(service->store().Top(0, 10)[0].name, "Red Fox");
    EXPECT_EQ(service->store().Top(0, 10)[0].score, 57);

    // The next run of the same scene falls short of the new best: nothing goes out.
    game.gm().score = 57.5f;
    // 57.5 is above the stored 57 by its fraction alone and must not count as a new best; 12 is
    // plainly lower.
    game.gm().CheckHighScore();
    game.gm().score = 12;
    game.gm().CheckHighScore();
    // Twenty passes give a wrongly sent request at least 100 ms to reach the log. Checking the log
    // at once would pass even if one were on its way.
    for (int i = 0; i < 20; ++i) {
        game.h().Run("sleep 5");
        game.Frames(1);
    }
    EXPECT_EQ(service->Log().size(), 1u);
    EXPECT_EQ(game.services().Get<eng::Web>()->InFlight(), 0u);
}

TEST(Leaderboards, WithoutANameNothingIsPosted) {
    TempDir serviceDir;
    auto service = Service(serviceDir);
    GameHarness game(game_testing::Setup().Dir(DataDirFor(service->BaseUrl())));
    game.Frames(1);
    game.gm().score = 300;
    game.player().GameOver();
    // The best score is still kept locally; the missing name holds back just the post.
    EXPECT_EQ(game.gm().ReturnHighScore(), 300);
    // No frames are needed before this check, because a request counts as in flight as soon as it
    // is started.
    EXPECT_EQ(game.services().Get<eng::Web>()->InFlight(), 0u);
}

TEST(Leaderboards, AListOfFourFillsRowsOneToFourAndOpensThePanel) {
    TempDir serviceDir;
    auto service = Service(serviceDir);
    // Scores go straight into the store and out of order, so the rows below show that the list
    // comes back ranked.
    for (auto [name, score] :
         {std::pair{"Red Fox", 120}, {"Owl", 300}, {"Badger", 90}, {"Wren", 5}})
        service->store().Add(name, score);
    GameHarness game(game_testing::Setup().Dir(DataDirFor(service->BaseUrl())));
    game.Frames(1);
    game::GameManager& gm = game.gm();
    ASSERT_EQ(gm.usernameTexts.size(), 10u);
    // Marks a row beyond the four entries, so that the comparison can tell a row left alone from
    // one reset to its starting text. The snapshot has to be taken after this change.
    gm.usernameTexts[7]->text = "8. earlier";
    const std::vector<std::string> before = Rows(gm);

    game.h().Run("click Canvas/Menu/Elements/Leaderboard");
    FramesUntil(game, [&] { return PanelOpen(gm); });
    ASSERT_TRUE(PanelOpen(gm));
    const std::vector<std::string> rows = Rows(gm);
    EXPECT_EQ(rows[0], "1. Owl 300m");
    EXPECT_EQ(rows[1], "2. Red Fox 120m");
    EXPECT_EQ(rows[2], "3. Badger 90m");
    EXPECT_EQ(rows[3], "4. Wren 5m");
    for (size_t i = 4; i < 10; ++i)
        EXPECT_EQ(rows[i], before[i]) << "row " << i + 1;
    EXPECT_NE(gm.warningText->text, kFetchFailed);

    // The close button swaps back.
    game.h().Run("click Canvas/Menu/Leaderboard/Panel/Close");
    EXPECT_EQ(gm.leaderboardCanvas->alpha(), 0);
    EXPECT_EQ(gm.pregameElementCanvas->alpha(), 1);
}

TEST(Leaderboards, AnEmptyListStillOpensThePanelAndTwoFetchesToggleItTwice) {
    TempDir serviceDir;
    auto service = Service(serviceDir);
    GameHarness game(game_testing::Setup().Dir(DataDirFor(service->BaseUrl())));
    game.Frames(1);
    game::GameManager& gm = game.gm();
    const std::vector<std::string> before = Rows(gm);
    game.h().Run("invoke Leaderboards.GetHighScores");
    FramesUntil(game, [&] { return PanelOpen(gm); });
    EXPECT_TRUE(PanelOpen(gm));
    // With no entries to write, each row keeps its text although the panel opens.
    EXPECT_EQ(Rows(gm), before);
    game.h().Run("invoke Leaderboards.GetHighScores");
    // A finished fetch toggles the panel instead of just opening it, so the second one closes it.
    // The wait ends as soon as either canvas changes, hence the two checks after it.
    FramesUntil(game, [&] { return !PanelOpen(gm); });
    EXPECT_EQ(gm.leaderboardCanvas->alpha(), 0);
    EXPECT_EQ(gm.pregameElementCanvas->alpha(), 1);
}

TEST(Leaderboards, AStoppedServiceShowsTheWarningAndLeavesTheMenuAsItWas) {
    const int port = testing_support::FreeLoopbackPort();  // nothing listens there
    GameHarness game(
        game_testing::Setup().Dir(DataDirFor("http://127.0.0.1:" + std::to_string(port) + "/lb/")));
    game.Frames(1);
    game::GameManager& gm = game.gm();
    game.h().Run("click Canvas/Menu/Elements/Leaderboard");
    // The client's timeout is 10 seconds here and this wait lasts about five, so the warning has
    // to come from the refused connection and not from the timeout.
    FramesUntil(game, [&] { return gm.warningText->text == kFetchFailed; });
    EXPECT_EQ(gm.warningText->text, kFetchFailed);
    EXPECT_EQ(gm.leaderboardCanvas->alpha(), 0);
    EXPECT_EQ(gm.pregameElementCanvas->alpha(), 1);
    EXPECT_TRUE(gm.pregameElementCanvas->interactable);
}

TEST(Leaderboards, AServiceThatNeverAnswersEndsInTheWarningAfterTheTimeout) {
    testing_support::SilentListener silent;
    // The timeout is one second: the first look comes after about 0.3 seconds, when no warning may
    // show, and the second after about 1.5.
    GameHarness game(game_testing::Setup().Dir(DataDirFor(silent.Url(), 1)));
    game.Frames(1);
    game::GameManager& gm = game.gm();
    game.h().Run("invoke Leaderboards.GetHighScores");
    game.h().Run("sleep 300");
    game.Frames(2);
    EXPECT_NE(gm.warningText->text, kFetchFailed) << "gave up before the timeout";
    game.h().Run("sleep 1200");
    game.Frames(2);
    EXPECT_EQ(gm.warningText->text, kFetchFailed);
    EXPECT_EQ(gm.leaderboardCanvas->alpha(), 0);
}

TEST(Leaderboards, ReloadingTheSceneReleasesARequestInFlight) {
    testing_support::SilentListener silent;
    GameHarness game(game_testing::Setup().Dir(DataDirFor(silent.Url())));
    game.Frames(1);
    game.h().Run("invoke Leaderboards.GetHighScores");
    // This reference is used again after the scene reload, so the web service has to outlive the
    // scene.
    eng::Web& web = *game.services().Get<eng::Web>();
    EXPECT_EQ(web.InFlight(), 1u);
    game.gm().ReturnMenu();
    game.Frames(2);
    // The listener does not answer and the timeout is 10 seconds, so the count can fall to zero
    // this soon just because the reload dropped the request.
    EXPECT_EQ(web.InFlight(), 0u);
}

TEST(Leaderboards, NamesAreEscapedAsOnePathComponentAndKeysStayOutOfSight) {
    GameHarness game(game_testing::Setup().Dir(DataDirFor("http://h/lb/")));
    game.Frames(1);
    game::Leaderboards& board = *game.gm().leaderboard;
    EXPECT_EQ(board.AddUrl("Red Fox", -7),
              "http://h/lb/Qw7tRzLm2kVb_Hn9cXpA4sJd-Ge8fUy3NoKi6WqMhTzE/add/Red+Fox/-7");
    // Slash, question mark, hash and percent sign are all escaped, so a name cannot add a path
    // level, start a query or cut off the score. Dots stay as they are.
    EXPECT_EQ(
        board.AddUrl("../a/b?c#d%", 1),
        "http://h/lb/Qw7tRzLm2kVb_Hn9cXpA4sJd-Ge8fUy3NoKi6WqMhTzE/add/..%2Fa%2Fb%3Fc%23d%25/1");
    EXPECT_EQ(board.ListUrl(), "http://h/lb/a3f19c0e7b2d48e65c1f0a97/pipe/0/10");
    // Nothing the automation shows carries a key.
    const std::string dump = game.h().Inspect("Leaderboards").dump();
    // Searching for the first eight characters also finds a key that is shown cut short.
    EXPECT_EQ(dump.find("Qw7tRzLm"), std::string::npos);
    EXPECT_EQ(dump.find("a3f19c0e"), std::string::npos);
}

}  // namespace

// The settings screen: keys chosen on it play, are kept in the settings file beside whatever else
// the player wrote there and come back at the next start; a key another action has is refused with
// that action named; Escape cancels; RESET restores the defaults; the full-screen toggles ask the
// platform and show its mode; the screen opens over the menu and over the pause screen.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/flow/FirstRunHints.h"
#include "game/flow/FullScreenToggle.h"
#include "game/flow/KeyboardControls.h"
#include "game/flow/PauseMenu.h"
#include "game/flow/SettingsMenu.h"
#include "game/scenes/GameHarness.h"

namespace {

using game_testing::Boot;
using game_testing::GameHarness;

constexpr const char* kPanel = "Canvas/Settings/Panel/";

game::SettingsMenu& Screen(GameHarness& g) {
    return g.FindWired<game::SettingsMenu>();
}

std::vector<std::string> KeysShown(GameHarness& g) {
    std::vector<std::string> keys;
    for (const auto& text : Screen(g).keyTexts)
        keys.push_back(text->text);
    return keys;
}

std::string Status(GameHarness& g) {
    return Screen(g).statusText->text;
}

std::string Slurp(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A data folder whose settings file a player wrote by hand.
std::shared_ptr<testing_support::TempDir> DirWithSettings(const std::string& text) {
    auto dir = std::make_shared<testing_support::TempDir>();
    std::ofstream(*dir / "settings.json") << text;
    return dir;
}

constexpr const char* kHandWritten =
    "{\n    \"leaderboardUrl\": \"http://127.0.0.1:0/lb/\",\n    \"musicVolume\": 80.0,\n"
    "    \"keyHook\": \"l\"\n}\n";

void OpenFromMenu(GameHarness& g) {
    g.Frames(1);
    g.h().Run("click Canvas/Menu/Elements/Settings");
    ASSERT_TRUE(Screen(g).IsOpen());
}

TEST(SettingsScreen, ARemappedKeyPlaysTheOldOneNoLongerDoesAndANewStartReadsIt) {
    auto dir = DirWithSettings(kHandWritten);
    {
        GameHarness g(game_testing::Setup{}.Dir(dir));
        OpenFromMenu(g);
        g.h().Run(std::string("click ") + kPanel + "Jump");
        EXPECT_EQ(Screen(g).listeningTo, 0);
        EXPECT_EQ(KeysShown(g)[0], game::SettingsMenu::kListeningCaption);
        g.h().Run("key Up");
        EXPECT_EQ(Screen(g).listeningTo, -1);
        EXPECT_EQ(KeysShown(g), (std::vector<std::string>{"Up", "L", "Escape", "W", "S", "K"}));
        EXPECT_EQ(Status(g), "\"Jump / double jump\" is now on Up.");
        // The player's own entries stay as written; the new one follows them, spaced alike.
        EXPECT_EQ(Slurp(*dir / "settings.json"),
                  "{\n    \"leaderboardUrl\": \"http://127.0.0.1:0/lb/\",\n    \"musicVolume\": "
                  "80.0,\n    \"keyHook\": \"l\",\n    \"keyJump\": \"Up\"\n}\n");
        g.h().Run("key Escape");
        EXPECT_FALSE(Screen(g).IsOpen());
        EXPECT_EQ(g.gm().pregameElementCanvas->alpha(), 1) << "the menu is back";

        g.StartRun();
        g.Frames(1);
        EXPECT_EQ(g.Find<game::FirstRunHints>().hintText->text, "Press Up to jump")
            << "what read the keys before reads them again";
        for (const auto& [key, jumps] : {std::pair{"Space", false}, std::pair{"Up", true}}) {
            g.h().Run(std::string("key ") + key);
            g.Frames(1);
            EXPECT_EQ(!g.player().ReturnGrounded(), jumps) << key;
        }
    }
    GameHarness again(game_testing::Setup{}.Dir(dir), Boot::Run);
    EXPECT_EQ(again.Find<game::KeyboardControls>().jumpKey, "Up");
    again.h().Run("key Up");
    again.Frames(1);
    EXPECT_FALSE(again.player().ReturnGrounded());
}

// What a waiting row does with the keys pressed: takes a free one (the arrows and Enter too, which
// are no longer the focus's), refuses a taken one naming its action, or stops at Escape.
TEST(SettingsScreen, AWaitingRowTakesAFreeKeyRefusesATakenOneAndEscapeCancels) {
    struct Case {
        const char* row;
        std::vector<const char*> keys;
        const char* bound;   // the row's key afterwards
        bool listening;      // still waiting
        const char* status;  // what the status line says
        bool warning;
        bool written;  // the settings file changed
    };
    const Case cases[] = {
        {"Hook",
         {"K"},
         "J",
         true,
         "K is already the key of \"Attack\".\nPress another key, or Escape to cancel.",
         true,
         false},
        {"Wing",
         {"Space"},
         "W",
         true,
         "Space is already the key of \"Jump / double jump\".",
         true,
         false},
        {"Attack",
         {"F11"},
         "K",
         true,
         "F11 switches between full screen and the window.",
         true,
         false},
        {"Hook", {"K", "L"}, "L", false, "\"Throw the hook\" is now on L.", false, true},
        {"Hook", {"Escape"}, "J", false, "Choose an action, then press its new key.", false, false},
        {"Hook", {"K", "Escape"}, "J", false, "Choose an action", false, false},
        {"Hook", {"J"}, "J", false, "\"Throw the hook\" stays on J.", false, false},
        {"Wing", {"Left"}, "Left", false, "\"Wing boost\" is now on Left.", false, true},
        {"Protection", {"Return"}, "Return", false, "is now on Return.", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.row) + " " + c.keys.back());
        GameHarness g;
        const std::filesystem::path file = *g.dir() / "settings.json";
        const std::string before = Slurp(file);
        OpenFromMenu(g);
        g.h().Run("key Down");  // the focus shows, where the arrows could move it
        g.h().Run(std::string("click ") + kPanel + c.row);
        const eng::UiFocus& focus = g.scene().System<eng::UiSystem>().focus();
        const eng::GameObject* focused = focus.focused();
        for (const char* key : c.keys)
            g.h().Run(std::string("key \"") + key + "\"");
        EXPECT_EQ(focus.focused(), focused) << "the keys were the row's, not the focus's";
        EXPECT_EQ(g.Find<eng::Text>(std::string(kPanel) + c.row + "/Cap/Key").text,
                  c.listening ? game::SettingsMenu::kListeningCaption : c.bound);
        EXPECT_EQ(Screen(g).listeningTo >= 0, c.listening);
        EXPECT_NE(Status(g).find(c.status), std::string::npos) << Status(g);
        EXPECT_EQ(Screen(g).warning, c.warning);
        EXPECT_TRUE(Screen(g).IsOpen()) << "Escape stops the wait, not the screen";
        EXPECT_EQ(Slurp(file) != before, c.written) << Slurp(file);
        if (c.listening) {
            g.h().Run("tap 5 5");  // a touch anywhere gives up the wait
            EXPECT_EQ(Screen(g).listeningTo, -1);
        }
    }
}

TEST(SettingsScreen, ResetGivesEveryActionItsDefaultKeyAndKeepsTheOtherEntries) {
    auto dir = DirWithSettings(
        "{\"leaderboardUrl\": \"http://127.0.0.1:0/lb/\", \"keyJump\": \"up\", \"keyPause\": "
        "\"P\", \"effectsVolume\": 40}");
    GameHarness g(game_testing::Setup{}.Dir(dir));
    OpenFromMenu(g);
    ASSERT_EQ(KeysShown(g), (std::vector<std::string>{"Up", "J", "P", "W", "S", "K"}));
    g.h().Run(std::string("click ") + kPanel + "Wing");
    g.h().Run("key Q");
    g.h().Run(std::string("click ") + kPanel + "Reset");
    EXPECT_EQ(KeysShown(g), (std::vector<std::string>{"Space", "J", "Escape", "W", "S", "K"}));
    EXPECT_EQ(Status(g), "Every action has its default key again.");
    EXPECT_EQ(Slurp(*dir / "settings.json"),
              "{\"leaderboardUrl\": \"http://127.0.0.1:0/lb/\", \"keyJump\": \"Space\", "
              "\"keyPause\": \"Escape\", \"effectsVolume\": 40, \"keyWing\": \"W\"}");
}

// Both toggles ask the platform's window mode and show the mode it is in, however it changed.
TEST(SettingsScreen, TheFullScreenTogglesAskThePlatformAndShowItsMode) {
    for (const char* toggle :
         {"Canvas/Menu/Elements/FullScreen", "Canvas/Settings/Panel/FullScreen"}) {
        SCOPED_TRACE(toggle);
        GameHarness g;
        bool full = false;
        std::vector<bool> asked;
        g.services().windowMode.SetControl({[&full] { return full; },
                                            [&](bool wanted) {
                                                asked.push_back(wanted);
                                                full = wanted;
                                                return true;
                                            }});
        g.Frames(1);
        if (std::string(toggle).starts_with(kPanel))
            g.h().Run("click Canvas/Menu/Elements/Settings");
        auto& shown = g.Find<game::FullScreenToggle>(toggle);
        const eng::Image& image = g.Find<eng::Image>(toggle);
        EXPECT_EQ(image.sprite.name, shown.windowSprite.name);
        g.h().Run(std::string("click ") + toggle);
        EXPECT_EQ(asked, std::vector<bool>{true});
        EXPECT_EQ(image.sprite.name, shown.fullScreenSprite.name);
        EXPECT_TRUE(shown.fullScreen);
        full = false;  // the window manager, or a browser's own Escape
        g.Frames(1);
        EXPECT_EQ(image.sprite.name, shown.windowSprite.name);
        g.h().Run("key F11");
        EXPECT_EQ(asked, (std::vector<bool>{true, true}));
        EXPECT_EQ(image.sprite.name, shown.fullScreenSprite.name);
    }
}

// Over the pause screen the settings screen hides it, takes the pause key and B for itself, and
// gives the paused run back its panel when it closes; a pause key chosen there resumes the run.
TEST(SettingsScreen, OverThePauseScreenItKeepsTheRunPausedAndItsNewPauseKeyResumes) {
    GameHarness g({}, Boot::Run);
    g.h().Run("pad connect");
    game::PauseMenu& pause = g.FindWired<game::PauseMenu>();
    g.h().Run("key Escape");
    ASSERT_TRUE(pause.isPaused);
    g.h().Run("click Canvas/Pause/Panel/Main/Settings");
    EXPECT_TRUE(Screen(g).IsOpen());
    EXPECT_TRUE(Screen(g).overPause);
    EXPECT_EQ(pause.pauseCanvas->alpha(), 0);
    g.h().Run(std::string("click ") + kPanel + "Pause");
    g.h().Run("key Escape");
    EXPECT_TRUE(Screen(g).IsOpen());
    EXPECT_TRUE(pause.isPaused);
    g.h().Run(std::string("click ") + kPanel + "Pause");
    g.h().Run("key P");
    g.h().Run("pad b");
    EXPECT_EQ(pause.pauseKey, "P");
    EXPECT_FALSE(Screen(g).IsOpen());
    EXPECT_TRUE(pause.isPaused) << "B closes the settings, not the pause";
    EXPECT_EQ(pause.pauseCanvas->alpha(), 1);
    g.h().Run("key Escape");
    EXPECT_TRUE(pause.isPaused) << "Escape is no longer the pause key";
    g.h().Run("key P");
    EXPECT_FALSE(pause.isPaused);
}

}  // namespace

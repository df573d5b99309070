// The pause screen over a run, the window's focus, and the key bindings of the settings file.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/app/Inspection.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/flow/PauseMenu.h"
#include "game/hook/GrapplingHook.h"
#include "game/scenes/GameHarness.h"

namespace {

using game_testing::Boot;
using game_testing::GameHarness;

// Found again at each call, because a restart or a return to the menu replaces the scene and its
// pause screen with it.
game::PauseMenu& Pause(GameHarness& g) {
    return g.FindWired<game::PauseMenu>();
}
// True only when the panel is opaque, takes input and catches raycasts. A false result therefore
// means that at least one of the three is off, not that all are.
bool PanelShown(GameHarness& g) {
    const eng::CanvasGroup& panel = *Pause(g).pauseCanvas;
    return panel.alpha() == 1 && panel.interactable && panel.blocksRaycasts;
}

// The theme's fields as `inspect AudioSource` prints them.
eng::Json ThemeInspected(GameHarness& g) {
    // Reads the theme through the inspection output rather than the component, so the tests also
    // check that what is printed follows the real state. A missing entry fails the test and
    // returns an empty value.
    for (const eng::Json& entry : g.h().Inspect("AudioSource"))
        if (entry["path"] == "GameManager/MainTheme")
            return entry["fields"];
    ADD_FAILURE() << "no theme source";
    return {};
}

// The slash at the end limits the exception to the objects below the pause screen; the entry of
// Canvas/Pause itself is still compared.
constexpr const char* kPauseScreen = "Canvas/Pause/";

// The objects whose entries differ between two dumps of the same scene, but for the pause
// screen's own, which stays alive.
std::vector<std::string> Changed(const eng::Json& before, const eng::Json& after) {
    // Entries are paired by position, which works while both dumps hold the same objects in the
    // same order. If one is added in the middle, those after it are compared with their neighbours
    // and may be listed too; the note about the count then explains why. Equal dumps give an empty
    // list.
    std::vector<std::string> paths;
    for (size_t i = 0; i < before.size() && i < after.size(); ++i)
        if (before[i] != after[i] &&
            !before[i]["path"].get<std::string>().starts_with(kPauseScreen))
            paths.push_back(before[i]["path"].get<std::string>());
    if (before.size() != after.size())
        paths.push_back("(objects came or went)");
    return paths;
}

// A launched run, swinging on the hook, some way from the start.
void Underway(GameHarness& g) {
    // The jump comes first and gets 12 frames, so the hook is thrown from the air. The 30 frames
    // after it leave the player moving, which gives a pause something to stop.
    g.h().Run("key Space");
    g.Frames(12);
    g.h().Run("key J");
    g.Frames(30);
}

TEST(Pause, ThePauseKeyStopsTheWholeRunUntilPressedAgain) {
    GameHarness g({}, Boot::Run);
    Underway(g);
    g.h().Run("key Escape");
    ASSERT_TRUE(Pause(g).isPaused);
    EXPECT_TRUE(PanelShown(g));
    // Every object's position and every component's fields, routines' owners included.
    const eng::Json before = eng::DumpScene(g.scene());
    // Taken once the pause is on, like the dump above, since pausing itself changes the scene. The
    // time is later compared for exact equality: a stopped clock may not advance even slightly.
    const double time = g.services().time.time;
    // A long wait, so that a timer or routine still running, however slow, gets the chance to
    // change something.
    g.Frames(600);
    EXPECT_EQ(Changed(before, eng::DumpScene(g.scene())), std::vector<std::string>{});
    EXPECT_EQ(g.services().time.time, time);
    // Neither the jump nor the hook reach a paused run.
    g.h().Run("key Space");
    g.h().Run("key J");
    EXPECT_EQ(Changed(before, eng::DumpScene(g.scene())), std::vector<std::string>{});

    const eng::Vec3 stopped = g.player().transform().position();
    g.h().Run("key Escape");
    EXPECT_FALSE(Pause(g).isPaused);
    EXPECT_FALSE(PanelShown(g));
    EXPECT_EQ(g.player().transform().position(), stopped) << "the resume frame takes no time";
    // The resume frame moves nothing, so movement is looked for only after further frames.
    g.Frames(5);
    EXPECT_NE(g.player().transform().position(), stopped);
    EXPECT_FALSE(g.services().time.gamePaused);
}

TEST(Pause, FocusLossPausesARunAndMutesAndTheFocusBackOnlyUnmutes) {
    GameHarness g({}, Boot::Run);
    Underway(g);
    g.h().Run("window focus-lost");
    EXPECT_TRUE(Pause(g).isPaused);
    EXPECT_TRUE(g.theme().mute);
    // The mute is checked on the component and again in the inspection output, which must agree
    // both when it goes on and when it goes off.
    EXPECT_EQ(ThemeInspected(g)["mute"], true);
    g.h().Run("window focus-gained");
    EXPECT_FALSE(g.theme().mute);
    EXPECT_EQ(ThemeInspected(g)["mute"], false);
    EXPECT_TRUE(Pause(g).isPaused) << "the panel stays until the player resumes";
    EXPECT_TRUE(PanelShown(g));
    g.h().Run("click Canvas/Pause/Panel/Main/Resume");
    EXPECT_FALSE(Pause(g).isPaused);
}

TEST(Pause, OnTheMenuAndTheGameOverScreenFocusLossOnlyMutes) {
    GameHarness g;
    g.Frames(2);
    g.h().Run("window focus-lost");
    EXPECT_TRUE(g.theme().mute);
    EXPECT_FALSE(Pause(g).isPaused);
    EXPECT_FALSE(g.services().time.gamePaused);
    // The window is still without focus here, and neither that nor the key may open the pause
    // screen over the menu.
    g.h().Run("key Escape");
    EXPECT_FALSE(Pause(g).isPaused) << "the pause key pauses runs only";
    g.h().Run("window focus-gained");
    EXPECT_FALSE(g.theme().mute);

    // The game-over screen needs a game of its own, started in a run and left to fall.
    GameHarness over({}, Boot::Run);
    over.FallUntilGameOver();
    over.h().Run("window focus-lost");
    EXPECT_TRUE(over.theme().mute);
    EXPECT_FALSE(Pause(over).isPaused);
}

TEST(Pause, RestartAndMenuLeaveThePauseBehind) {
    struct Case {
        const char* button;
        bool menuShown;
    };
    for (const Case& c : {Case{"Restart", false}, Case{"Menu", true}}) {
        GameHarness g({}, Boot::Run);
        Underway(g);
        g.h().Run("key Escape");
        g.h().Run(std::string("click Canvas/Pause/Panel/Main/") + c.button);
        // The new scene is loaded at the end of the first frame and runs its own first frame in
        // the second, even though the request came from a paused game.
        g.Frames(2);
        // The clock's paused flag belongs to the services and not to the pause screen, so it is
        // checked apart from the new screen's own state; left set, it would keep the next run
        // still.
        EXPECT_FALSE(g.services().time.gamePaused) << c.button;
        EXPECT_FALSE(Pause(g).isPaused) << c.button;
        EXPECT_FALSE(PanelShown(g)) << c.button;
        EXPECT_EQ(g.menu().alpha(), c.menuShown ? 1 : 0) << c.button;
        EXPECT_EQ(g.gm().ReturnIsFirst(), !c.menuShown) << c.button;
    }
}

TEST(Pause, TheControlsPageListsTheBindingsAndThePauseKeyLeavesIt) {
    // The settings file has to be in the folder before the game is made, because the bindings are
    // read at the start.
    auto dir = std::make_shared<testing_support::TempDir>();
    std::ofstream(*dir / "settings.json")
        << R"({"leaderboardUrl": "http://127.0.0.1:0/lb/", "keyJump": "up", "keyPause": "P"})";
    GameHarness g(game_testing::Setup{}.Dir(dir), Boot::Run);
    g.h().Run("key P");
    ASSERT_TRUE(Pause(g).isPaused);
    g.h().Run("click Canvas/Pause/Panel/Main/Controls");
    // The two pages swap places: exactly one of them takes input at a time.
    EXPECT_TRUE(Pause(g).controlsPage->interactable);
    EXPECT_FALSE(Pause(g).mainPage->interactable);
    std::vector<std::string> keys;
    for (const auto& text : Pause(g).bindingTexts)
        keys.push_back(text->text);
    // The order is jump, hook, pause, wing, protection, attack. The file's "up" appears as "Up",
    // the key's proper name, and actions the file leaves out show their defaults.
    EXPECT_EQ(keys, (std::vector<std::string>{"Up", "J", "P", "W", "S", "K"}));
    EXPECT_EQ(g.Find<eng::Text>("Canvas/Pause/Panel/ControlsPage/FullScreen/Key").text, "F11");
    g.h().Run("key P");
    EXPECT_TRUE(Pause(g).isPaused) << "the pause key goes back from the page first";
    EXPECT_TRUE(Pause(g).mainPage->interactable);
    g.h().Run("key P");
    EXPECT_FALSE(Pause(g).isPaused);
}

TEST(KeyBindings, TheSettingsChooseTheKeysAndABadNameStopsTheStart) {
    struct Case {
        const char* settings;
        const char* error;  // empty: the game starts
    };
    // Key names are matched without regard to case, as "left shift" shows. An empty name is
    // refused like an unknown one and does not fall back to the default, and a value that is not a
    // string gets an error of its own.
    const Case cases[] = {
        {R"({"keyJump": "Up", "keyHook": "left shift"})", ""},
        {R"({"keyJump": "Spacebar"})", "setting \"keyJump\" is not an SDL key name: \"Spacebar\""},
        {R"({"keyHook": ""})", "setting \"keyHook\" is not an SDL key name: \"\""},
        {R"({"keyPause": "Esc"})", "setting \"keyPause\" is not an SDL key name: \"Esc\""},
        {R"({"keyWing": "Wing"})", "setting \"keyWing\" is not an SDL key name"},
        {R"({"keyProtection": 7})", "setting \"keyProtection\" must be a string"},
        {R"({"keyAttack": "F99"})", "setting \"keyAttack\" is not an SDL key name"},
    };
    for (const Case& c : cases) {
        // A row with an error has no game to play, so the helper checks the stopped start and the
        // rest of the loop is skipped.
        if (*c.error) {
            game_testing::ExpectStartStoppedBySettings(c.settings, c.error);
            continue;
        }
        auto dir = std::make_shared<testing_support::TempDir>();
        std::ofstream(*dir / "settings.json") << c.settings;
        GameHarness g(game_testing::Setup{}.Dir(dir), Boot::Run);
        // Everything from here on is written for the one valid row, with the jump on Up and the
        // hook on Left Shift.
        g.h().Run("key Space");
        g.Frames(1);
        EXPECT_TRUE(g.player().ReturnGrounded()) << "Space is no longer the jump";
        g.h().Run("key Up");
        g.Frames(1);
        EXPECT_FALSE(g.player().ReturnGrounded());
        // Time to leave the ground, so the hook is thrown in flight as in the other runs.
        g.Frames(12);
        // The key's name contains a space, so it is quoted to reach the command as one argument.
        g.h().Run("key \"Left Shift\"");
        g.Frames(1);
        EXPECT_TRUE(g.Find<game::GrapplingHook>().ReturnHolding());
    }
}

}  // namespace

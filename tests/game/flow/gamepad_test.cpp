// The gamepad: its buttons reach the same entry points as the keys and touches, B backs out where
// Escape does, its focus plays the menus, and the captions name whichever was used last.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/flow/FirstRunHints.h"
#include "game/flow/PauseMenu.h"
#include "game/hook/GrapplingHook.h"
#include "game/persistence/SaveLoad.h"
#include "game/scenes/GameHarness.h"

namespace {

using game_testing::Boot;
using game_testing::GameHarness;

// A run from a save holding a wing and a protection charge, with the automation's pad plugged in.
void StartRunWithCharges(GameHarness& g) {
    // Play only starts a run at once for a player who has a name, so the save carries one beside
    // the two charges; without it the username panel would open instead.
    game::Data data;
    data.SetWingValue(true);
    data.SetShieldValue(true);
    data.SetUsername("Ann");
    g.StartFrom(data);
    g.gm().Play();
    // The menu's fade is over 34 frames after Play, so 40 frames end with the run's controls on
    // screen.
    g.Frames(40);
    g.h().Run("pad connect");
}

// Gives the path of the object that has the focus, or an empty string when nothing has it, so a
// test can compare against "" and never handles a null pointer.
std::string Focused(GameHarness& g) {
    eng::GameObject* o = g.scene().System<eng::UiSystem>().focus().focused();
    return o ? o->Path() : "";
}

// Plays every row twice, once with the pad and once with the key, and holds both to the same
// condition: false before the press and true one frame after it.
TEST(Gamepad, EachButtonDoesWhatItsKeyDoes) {
    struct Case {
        const char* pad;
        const char* key;
        std::function<void(GameHarness&)> before;
        std::function<bool(GameHarness&)> done;
    };
    // The hook row starts in the air: a jump, then 15 frames of flight before the button is
    // pressed.
    auto launched = [](GameHarness& g) {
        g.h().Run("key Space");
        g.Frames(15);
    };
    // The ammunition row counts any text other than the full "10/10" as an attack made, so it
    // doesn't depend on how the counter is written afterwards.
    const Case cases[] = {
        {"a", "Space", nullptr, [](GameHarness& g) { return !g.player().ReturnGrounded(); }},
        {"x", "J", launched,
         [](GameHarness& g) { return g.Find<game::GrapplingHook>().ReturnHolding(); }},
        {"left-shoulder", "W", nullptr, [](GameHarness& g) { return g.player().IsWingActive(); }},
        {"right-shoulder", "S", nullptr,
         [](GameHarness& g) { return g.player().shield->activeSelf(); }},
        {"b", "K", nullptr, [](GameHarness& g) { return g.gm().ammoText->text != "10/10"; }},
        {"start", "Escape", nullptr,
         [](GameHarness& g) { return g.Find<game::PauseMenu>().isPaused; }},
    };
    for (const Case& c : cases)
        for (const std::string& command :
             {std::string("pad ") + c.pad, std::string("key ") + c.key}) {
            // A new game for each command, because the first press leaves the condition true and
            // the second would then prove nothing.
            GameHarness g;
            StartRunWithCharges(g);
            if (c.before)
                c.before(g);
            // A condition that already held would pass whatever the button did, so the test stops
            // here in that case.
            ASSERT_FALSE(c.done(g)) << command;
            g.h().Run(command);
            g.Frames(1);
            EXPECT_TRUE(c.done(g)) << command;
        }
}

TEST(Gamepad, BBacksOutWhereEscapeDoes) {
    // The store and the leaderboard close; the pause screen resumes; the game-over screen goes to
    // the menu.
    {
        GameHarness g;
        g.h().Run("pad connect");
        g.h().Run("click Canvas/Menu/Elements/Store");
        ASSERT_GT(g.gm().storeCanvas->alpha(), 0);
        g.h().Run("pad b");
        // The alpha is read after 40 frames rather than at once, which leaves a gradual close time
        // to reach exactly 0.
        g.Frames(40);
        EXPECT_EQ(g.gm().storeCanvas->alpha(), 0);
    }
    for (const char* back : {"pad b", "key Escape"}) {
        GameHarness g;
        g.h().Run("pad connect");
        g.h().Run("invoke GameManager.ShowHideLeaderboard");
        ASSERT_TRUE(g.gm().leaderboardCanvas->interactable);
        g.h().Run(back);
        g.Frames(1);
        EXPECT_FALSE(g.gm().leaderboardCanvas->interactable) << back;
        EXPECT_TRUE(g.gm().pregameElementCanvas->interactable) << back;
    }
    {
        GameHarness g({}, Boot::Run);
        g.h().Run("pad connect");
        g.h().Run("pad start");
        ASSERT_TRUE(g.Find<game::PauseMenu>().isPaused);
        g.h().Run("pad b");
        // No frame is stepped here: the resume has to take effect within the command itself.
        EXPECT_FALSE(g.Find<game::PauseMenu>().isPaused);
    }
    {
        GameHarness g({}, Boot::Run);
        g.h().Run("pad connect");
        g.FallUntilGameOver();
        // B is pressed only once the game-over screen accepts input; an earlier press could be
        // lost.
        g.FramesUntilGameOverTakesInput();
        g.h().Run("pad b");
        // One frame for the scene to be loaded again at its end, and one for the new scene to show
        // its menu.
        g.Frames(2);
        EXPECT_EQ(g.menu().alpha(), 1);
    }
}

TEST(Gamepad, AWholeRunWithThePadAloneFromTheMenuThroughADeathToARestart) {
    GameHarness g;
    g.Frames(1);
    // The name is set directly, since the run is to be played with the pad alone and Play would
    // otherwise ask for one.
    g.Named();
    g.h().Run("pad connect");
    g.h().Run("pad dpad-down");  // shows the focus
    EXPECT_EQ(Focused(g), "Canvas/Menu/Elements/Play");
    g.h().Run("pad a");
    g.Frames(40);
    ASSERT_EQ(g.menu().alpha(), 0);
    EXPECT_EQ(Focused(g), "") << "the run's controls take no focus";

    g.h().Run("pad a");  // the launch
    g.Frames(1);
    EXPECT_FALSE(g.player().ReturnGrounded());
    // The frame limit ends the loop even if the player never dies.
    while (g.gameOver().alpha() == 0 && g.services().time.frameCount < 900)
        g.Frames(1);
    g.FramesUntilGameOverTakesInput();
    // Down until the restart plate, at most once round the screen's buttons.
    for (int i = 0; i < 4 && Focused(g) != "Canvas/GameOver/Panel/Restart"; ++i)
        g.h().Run("pad dpad-down");
    ASSERT_EQ(Focused(g), "Canvas/GameOver/Panel/Restart");
    g.h().Run("pad a");
    g.Frames(2);
    EXPECT_TRUE(g.gm().ReturnIsFirst()) << "a restart skips the menu";
    EXPECT_EQ(g.menu().alpha(), 0);
}

TEST(Gamepad, CaptionsNameThePadsButtonsOnceThePadIsUsedAndTheKeysAgainAfterAKey) {
    GameHarness g({}, Boot::Run);
    // Finds the label again at each call and reads its current text, so the same path can be
    // checked before and after the captions switch.
    auto label = [&g](const char* path) {
        return g.scene().Find(path)->GetComponent<eng::Text>()->text;
    };
    auto wings = [&label] { return label("Canvas/Controls/WingSkill/Label"); };
    // Joins the captions in the pause screen's order, each followed by a space, which is why the
    // expected strings end in one.
    auto pauseKeys = [&g] {
        std::string keys;
        for (const auto& text : g.Find<game::PauseMenu>().bindingTexts)
            keys += text->text + " ";
        return keys;
    };
    auto hint = [&g] { return g.Find<game::FirstRunHints>().hintText->text; };
    EXPECT_EQ(wings(), "WINGS [W]");
    EXPECT_EQ(hint(), "Press Space to jump");
    g.h().Run("pad connect");
    // Y is not among the buttons tested above for an action, so it marks the pad as last used
    // without launching the player, and the jump hint is still there to read.
    g.h().Run("pad y");
    g.Frames(1);
    EXPECT_EQ(wings(), "WINGS [LB]");
    EXPECT_EQ(hint(), "Press A to jump");
    EXPECT_EQ(label("Canvas/Controls/BowAttack/Label"), "BOW [B]");
    EXPECT_EQ(label("Canvas/Controls/SwordAttack/Label"), "SWORD [B]");
    g.h().Run("pad start");
    g.Frames(1);
    EXPECT_EQ(pauseKeys(), "A X Start LB RB B ");
    // Escape resumes the run and is also the key press that turns the captions back; the pause
    // screen's texts are updated although its panel has closed.
    g.h().Run("key Escape");
    g.Frames(1);
    EXPECT_EQ(pauseKeys(), "Space J Escape W S K ");
    EXPECT_EQ(wings(), "WINGS [W]");
}

}  // namespace

/*
 * Ends runs in different ways and checks the screen that follows: its colours and sprites, its
 * fade, its sounds, its buttons and its results line. A fall gives the plain screen, a trap death
 * the bloody one, and a player who is already dead gets no new screen. The fade moves by a fixed
 * step per frame, so the tests count frames exactly, and input opens one frame after the alpha
 * reaches 1. Clicks and continues therefore wait until then, and a click on Restart or Menu
 * reloads the scene.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/art/InterfaceAnimations.h"
#include "game/scenes/GameHarness.h"

namespace {

using game_testing::GameHarness;

// The plate's alpha as a fraction of 1, about 0.863. The white plate of a fall and the black one
// of a trap death share it.
constexpr float kTint = 220 / 255.0f;

eng::CanvasGroup& Screen(GameHarness& g) {
    return g.gameOver();
}

TEST(GameOver, AFallOutOfViewEndsTheRunWithOnePlainScreenThatTakesInputOnceFadedIn) {
    GameHarness g;
    g.StartRun();
    g.ClearPlays();
    ASSERT_LT(g.FallUntilGameOver(), 600);
    EXPECT_TRUE(g.player().ReturnIsOver());
    EXPECT_FALSE(g.player().IsPlayerActive());
    // Comparing the whole list checks the count as well as the volume: one blood sound, at 0.3.
    EXPECT_EQ(g.EffectVolumes("blood"), std::vector<float>{0.3f});
    EXPECT_EQ(g.gm().gameOverBgImage->color, (eng::Color{1, 1, 1, kTint}));
    EXPECT_EQ(g.gm().gameOverTextImg->sprite.name, "game-over-title");
    EXPECT_EQ(g.gm().bgOverlayImage->sprite.name, "default-overlay");
    EXPECT_TRUE(g.gm().gameOverMenuAnimator->enabled());

    // 0.015 a frame: fully in 66 frames after the first, and only then taking input.
    int frames = 0;
    // Each pass checks the flags before stepping, so input is tested as closed at each alpha below
    // 1. The limit of 100 ends the loop if the fade stalls.
    while (Screen(g).alpha() < 1 && frames < 100) {
        EXPECT_FALSE(Screen(g).interactable);
        EXPECT_FALSE(Screen(g).blocksRaycasts);
        g.h().Run("click Canvas/GameOver/Panel/Restart");  // refused while fading
        g.Frames(1);
        ++frames;
    }
    // At 0.015 a step, 66 steps reach only 0.99 and the 67th passes 1. The first step was taken in
    // the frame that ended the run, which leaves 66 to count here.
    EXPECT_EQ(frames, 66);
    EXPECT_EQ(g.scene().buildIndex(), game::kGameSceneIndex);
    EXPECT_TRUE(g.gm().ReturnIsFirst());
    g.Frames(1);
    EXPECT_TRUE(Screen(g).interactable);
    EXPECT_TRUE(Screen(g).blocksRaycasts);
    // A trap death plays a second blood sound and changes its title soon after the fade. A further
    // second of frames shows that a fall does neither.
    g.Frames(60);
    EXPECT_EQ(g.EffectPlays("blood"), 1);
    EXPECT_EQ(g.gm().gameOverTextImg->sprite.name, "game-over-title");
}

TEST(GameOver, ADeadPlayerWhoDropsOutOfViewIsOnlyDeactivated) {
    GameHarness g;
    g.StartRun();
    g.player().GameOver();  // as a contact death does, after its own screen
    g.ClearPlays();
    g.player().SetPlayerPos({-5, -30, 0});
    g.Frames(1);
    EXPECT_FALSE(g.player().IsPlayerActive());
    // A fade that had started would be near 0.45 after 30 frames, so an alpha of 0 means none
    // began.
    g.Frames(30);
    EXPECT_EQ(Screen(g).alpha(), 0);
    EXPECT_EQ(g.EffectPlays("blood"), 0);
}

TEST(GameOver, ATrapDeathPaintsTheTrapAndBleedsTheTitleAfterTheFade) {
    GameHarness g;
    g.StartRun();
    // A bare object with a renderer is enough, since the death is reported by a direct call and
    // the trap's part in it is to have its sprite swapped.
    auto& trap = g.scene().CreateObject("TestTrap").AddComponent<eng::SpriteRenderer>();
    g.ClearPlays();
    g.gm().AnimateTrapDeathCase(trap);
    EXPECT_EQ(trap.sprite.name, "bloody-trap");
    EXPECT_EQ(g.EffectPlays("blood"), 1);
    EXPECT_EQ(g.gm().gameOverBgImage->color, (eng::Color{0, 0, 0, kTint}));
    EXPECT_EQ(g.gm().bgOverlayImage->sprite.name, "blood-overlay");
    EXPECT_EQ(g.gm().gameOverTextImg->sprite.name, "game-over-title");

    // The call takes the first fade step itself, so 65 frames make 66 steps and an alpha of 0.99.
    // The next frame completes it.
    g.Frames(65);
    EXPECT_LT(Screen(g).alpha(), 1);
    EXPECT_EQ(g.EffectPlays("blood"), 1);
    g.Frames(1);
    EXPECT_EQ(Screen(g).alpha(), 1);
    EXPECT_FALSE(Screen(g).blocksRaycasts);
    g.Frames(1);  // the frame that finds it fully in: input, and the second blood sound
    EXPECT_TRUE(Screen(g).blocksRaycasts);
    EXPECT_EQ(g.EffectVolumes("blood"), (std::vector<float>{0.3f, 0.3f}));
    // 17 frames are about 0.28 seconds, just short of the 0.3 second wait; the 3 after them bring
    // it to about 0.33.
    g.Frames(17);
    EXPECT_EQ(g.gm().gameOverTextImg->sprite.name, "game-over-title");
    g.Frames(3);  // 0.3 seconds later
    EXPECT_EQ(g.gm().gameOverTextImg->sprite.name, "game-over-bloody-title");
}

TEST(GameOver, RestartAndMenuButtonsReloadTheSceneIntoARunOrTheMenu) {
    struct Case {
        const char* button;
        bool menuShown;
    };
    for (const Case& c :
         {Case{"Canvas/GameOver/Panel/Restart", false}, Case{"Canvas/GameOver/Panel/Menu", true}}) {
        GameHarness g;
        g.StartRun();
        g.FallUntilGameOver();
        // Covers the 66 frames of the fade and the one that opens input; a click before that would
        // be refused.
        g.Frames(70);
        g.h().Run(std::string("click ") + c.button);
        g.Frames(2);
        EXPECT_EQ(Screen(g).alpha(), 0) << c.button;
        EXPECT_EQ(g.menu().alpha(), c.menuShown ? 1 : 0) << c.button;
        EXPECT_EQ(g.gm().ReturnIsFirst(), !c.menuShown) << c.button;
        EXPECT_TRUE(g.player().IsPlayerActive()) << c.button;
        EXPECT_FALSE(g.player().ReturnIsOver()) << c.button;
    }
}

TEST(GameOver, TheMenuAnimationBringsEveryPartOfThePanelToRestWhileTheScreenFadesIn) {
    namespace go = game::art::game_over;
    GameHarness g;
    g.StartRun();
    g.gm().ShowDefaultGameOver();
    g.Frames(20);  // a third of the way in, the buttons are still rising and faint
    eng::GameObject& panel = *g.gm().gameOverCanvas->gameObject().FindChild(go::kPanel);
    eng::GameObject& restart = *panel.FindChild(go::kRestart);
    // This is the button's own colour, which the menu animation fades separately from the alpha of
    // the whole screen.
    EXPECT_LT(restart.GetComponent<eng::Image>()->color.a, 0.5f);
    EXPECT_LT(restart.GetComponent<eng::RectTransform>()->anchoredPosition().y, go::kRestartAt.y);

    g.FramesUntilGameOverTakesInput();
    // In Idle the opening movement is over, so the positions below can be compared exactly and not
    // within a tolerance.
    EXPECT_EQ(g.gm().gameOverMenuAnimator->stateName(), "Idle");
    struct Part {
        const char* name;
        eng::Vec2 at;
    };
    for (const Part& p : {Part{go::kTitle, go::kTitleAt}, Part{go::kContinue, go::kContinueAt},
                          Part{go::kRestart, go::kRestartAt}, Part{go::kMenu, go::kMenuAt},
                          Part{go::kResults, go::kResultsAt}}) {
        eng::GameObject& part = *panel.FindChild(p.name);
        EXPECT_EQ(part.GetComponent<eng::RectTransform>()->anchoredPosition(), p.at) << p.name;
        // Collects graphics from the children too, so a caption left faint on a solid button is
        // caught and named by its path.
        std::vector<eng::Graphic*> graphics;
        part.GetComponentsInChildren(graphics);
        for (const eng::Graphic* graphic : graphics)
            EXPECT_EQ(graphic->color.a, 1) << graphic->gameObject().Path();
    }
}

// Under its buttons the game-over screen sums the run up: how far it went, the gems picked up on
// the way, and NEW BEST! when the run raised the best score (a continue keeps what the run did).
TEST(GameOver, TheResultsLineGivesTheRunsDistanceItsGemsAndANewBest) {
    struct Case {
        const char* name;
        int best;  // before the run
        int gems;  // picked up in the run
        bool continued;
        const char* line;
    };
    // The best is 250 in the third row, equal to the run's distance, and a tie is not a new best.
    // Only a higher distance earns the last part of the line.
    const Case cases[] = {
        {"a first run", 0, 3, false, "Distance 250m \u00b7 Gems 3 \u00b7 NEW BEST!"},
        {"short of the best", 900, 0, false, "Distance 250m \u00b7 Gems 0"},
        {"level with the best", 250, 1, false, "Distance 250m \u00b7 Gems 1"},
        {"a continue after a new best", 0, 2, true, "Distance 250m \u00b7 Gems 2 \u00b7 NEW BEST!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameHarness g({}, game_testing::Boot::Run);
        g.gm().SetHighScore(c.best);
        // With 40 gems already held, a line built from the total would say 43 in the first row
        // where 3 is expected.
        g.player().gemCount = 40;  // gems from earlier runs do not count
        // Calls the player's trigger handler directly, so the pickups do not depend on steering
        // into gems. The tag has to be set before the call, as it is what marks the object as a
        // gem.
        for (int i = 0; i < c.gems; ++i) {
            eng::GameObject& gem = g.scene().CreateObject("TestGem" + std::to_string(i));
            gem.tag = "Gem";
            g.player().OnTriggerEnter2D(gem.AddComponent<eng::BoxCollider2D>());
        }
        // Far beyond what the short fall covers. The score never goes down, so it is still 250
        // when the run ends.
        g.gm().score = 250;
        g.FallUntilGameOver();
        // The first end already raised the best from 0 to 250, so at the second end 250 no longer
        // beats it. The line must still say NEW BEST! and still count both gems.
        if (c.continued) {
            g.FramesUntilGameOverTakesInput();
            g.gm().GrabContinueGame();
            g.Frames(2);
            // The second end as a drop out of view makes it.
            g.gm().ShowDefaultGameOver();
            // Ending the player's run alone brings up no screen, which is why the screen is shown
            // by its own call first.
            g.player().GameOver();
        }
        g.FramesUntilGameOverTakesInput();
        const eng::GameObject* results = g.scene().Find("Canvas/GameOver/Panel/Results");
        ASSERT_NE(results, nullptr);
        EXPECT_TRUE(game_testing::Drawn(*results));
        EXPECT_EQ(results->GetComponent<eng::Text>()->text, c.line);
    }
}

}  // namespace

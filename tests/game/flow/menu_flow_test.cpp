/*
 * Drives the start menu through whole games and checks which groups are visible, which take input,
 * what sounds play and what is saved. Play without a name opens the username panel; an accepted
 * name is stored and starts a fade, and when the fade has ended the theme stops and the run's
 * controls appear. A restart goes straight to the controls, while a return to the menu shows it
 * again with its theme. Each test or table row starts its own game and steps a frame before acting
 * on the menu. Scene changes happen at the end of a frame, so their results are read two frames
 * after the request.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Input.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/scenes/GameHarness.h"

namespace {

using game_testing::GameHarness;

// A shown group is fully opaque, takes input and catches raycasts, so one in the middle of a fade,
// say at 0.97, does not pass. The text names the group, since a failure is reported at these lines
// and not at the caller's.
void ExpectShown(const eng::CanvasGroup& g, const char* what) {
    EXPECT_EQ(g.alpha(), 1) << what;
    EXPECT_TRUE(g.interactable) << what;
    EXPECT_TRUE(g.blocksRaycasts) << what;
}

// Asks for more than an invisible group: on the frame the menu's fade reaches 0 the menu still
// blocks raycasts, and this check would fail there.
void ExpectHidden(const eng::CanvasGroup& g, const char* what) {
    EXPECT_EQ(g.alpha(), 0) << what;
    EXPECT_FALSE(g.interactable) << what;
    EXPECT_FALSE(g.blocksRaycasts) << what;
}

// Looks the group up at each call, so after a restart or a return to the menu it is the new
// scene's group that is checked.
eng::CanvasGroup& Controls(GameHarness& g) {
    return g.Find<eng::CanvasGroup>("Canvas/Controls");
}

TEST(MenuFlow, FirstStartShowsTheMenuWithTheThemePlayingAndTheControlsHidden) {
    GameHarness g;
    g.Frames(1);
    // This flag tells a scene whether to skip the menu: false on a first start, set by Play and by
    // a restart, cleared by a return to the menu.
    EXPECT_FALSE(g.gm().ReturnIsFirst());
    ExpectShown(g.menu(), "menu");
    ExpectShown(*g.gm().pregameElementCanvas, "menu elements");
    EXPECT_TRUE(g.theme().enabled());
    EXPECT_TRUE(g.theme().isPlaying());
    ExpectHidden(Controls(g), "controls");
    EXPECT_EQ(g.gm().musicButtonImage->sprite.name, "music-on");
    EXPECT_EQ(g.gm().soundButtonImage->sprite.name, "sound-on");
}

TEST(MenuFlow, PlayWithoutANameSwapsTheMenuElementsForTheUsernamePanel) {
    GameHarness g;
    g.Frames(1);
    g.h().Run("click Canvas/Menu/Elements/Play");
    // A fade would have taken the menu well below full alpha in five frames, so the last check
    // below shows that none has begun.
    g.Frames(5);
    EXPECT_EQ(g.EffectPlays("click"), 1);
    EXPECT_TRUE(g.gm().ReturnIsFirst());
    ExpectHidden(*g.gm().pregameElementCanvas, "menu elements");
    ExpectShown(*g.gm().usernameCanvas, "username panel");
    ExpectShown(g.menu(), "menu");  // no fade until a name is given
}

// Each row sets one text as a single change, then types another character by character, and
// compares what the field keeps.
TEST(MenuFlow, TheUsernameFieldDropsWhatIsNotAnAsciiLetterOrDigit) {
    struct Case {
        const char* pasted;  // set in one change
        const char* typed;   // then typed, one change per character
        const char* expected;
    };
    // The filter looks at the last character of each change. With "a-b" pasted, the end is a valid
    // b and the hyphen stays; typing another gives "a-b-", whose invalid end removes both hyphens
    // and leaves "ab". In the last row a typed space removes both spaces, but the hyphen stays.
    // The letter outside A to Z is two bytes in UTF-8, and neither may be left behind.
    const Case cases[] = {
        {"", "Ann#", "Ann"},
        {"", "A b-c", "Abc"},
        {"", "Zo\xc3\xab", "Zo"},  // a letter outside A to Z
        {"", "R2D2", "R2D2"},
        // A paste is examined only at its end.
        {"a-b", "", "a-b"},
        // An invalid last character takes every earlier copy of itself with it.
        {"a-b", "-", "ab"},
        {"a b-c", " ", "ab-c"},
    };
    for (const Case& c : cases) {
        GameHarness g;
        g.Frames(1);
        g.gm().Play();  // no name yet: the panel opens
        eng::InputField& field = *g.gm().usernameInput;
        field.SetText(c.pasted);
        g.scene().FindSystem<eng::UiSystem>()->Type(field.gameObject(), c.typed);
        EXPECT_EQ(field.text(), c.expected) << c.pasted << " + " << c.typed;
    }
}

TEST(MenuFlow, AValidNameIsStoredAndFadesTheMenuIntoTheRun) {
    GameHarness g;
    g.Frames(1);
    g.gm().Play();
    auto& ui = *g.scene().FindSystem<eng::UiSystem>();
    eng::GameObject& field = g.gm().usernameInput->gameObject();

    // Empty: refused with a warning, the panel stays.
    g.h().Run("click Canvas/Menu/Username/Panel/Continue");
    g.Frames(3);
    ExpectShown(*g.gm().usernameCanvas, "username panel");
    // A refused name must leave the record without any name, not with an empty one.
    EXPECT_FALSE(g.player().data.ReturnUsername().has_value());
    EXPECT_EQ(g.gm().warningText->text, "Enter a name!");
    EXPECT_EQ(g.gm().warningTextCanvasGroup->alpha(), 1);

    // The field takes no more than 14 characters; 14 are accepted.
    ui.Type(field, "Abcdefghijklmnop");
    // Sixteen letters are typed and the last two, o and p, are dropped.
    EXPECT_EQ(g.gm().usernameInput->text(), "Abcdefghijklmn");
    g.h().Run("click Canvas/Menu/Username/Panel/Continue");
    // No frame passes between the click and these checks: storing the name, closing the panel and
    // the first step of the fade all happen within the click.
    EXPECT_EQ(g.player().data.ReturnUsername(), "Abcdefghijklmn");
    ExpectHidden(*g.gm().usernameCanvas, "username panel");
    EXPECT_LT(g.menu().alpha(), 1);
    g.Frames(40);
    ExpectHidden(g.menu(), "menu");
}

// The name panel as the keyboard and the pad work it: Escape or B (or its close button) backs out
// to the menu, Enter submits the name typed, and an empty name is refused with a warning.
TEST(MenuFlow, TheUsernamePanelClosesOnEscapeOrBAndSubmitsOnEnter) {
    // A row is a list of commands because the pad has to be connected before its button can be
    // pressed.
    struct Case {
        const char* name;
        const char* typed;
        std::vector<std::string> lines;
        enum { BackToMenu, Submitted, Refused } outcome;
    };
    const Case cases[] = {
        {"Escape", "", {"key Escape"}, Case::BackToMenu},
        {"Escape with a name typed", "Ann", {"key Escape"}, Case::BackToMenu},
        {"the pad's B", "", {"pad connect", "pad b"}, Case::BackToMenu},
        {"the close button", "", {"click Canvas/Menu/Username/Panel/Close"}, Case::BackToMenu},
        {"Enter", "Ann", {"key Return"}, Case::Submitted},
        {"the keypad's Enter", "Ann", {"key \"Keypad Enter\""}, Case::Submitted},
        {"Enter with no name", "", {"key Return"}, Case::Refused},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameHarness g;
        g.Frames(1);
        g.h().Run("click Canvas/Menu/Elements/Play");
        // The field is ready for typing as the panel opens.
        if (*c.typed)
            g.h().Run(std::string("type GameManager.usernameInput ") + c.typed);
        // Play has already made its own click; clearing the count leaves just the sound of the
        // close, the submission or the refusal, and each of them makes one.
        g.ClearPlays();
        for (const std::string& line : c.lines)
            g.h().Run(line);
        g.Frames(2);
        // The expectations follow from these two flags. Backing out hides the panel and brings the
        // menu's elements back, a submission hides the panel and leaves the elements hidden, and a
        // refusal, where both are false, keeps the panel up.
        const bool back = c.outcome == Case::BackToMenu;
        const bool submitted = c.outcome == Case::Submitted;
        EXPECT_EQ(g.gm().usernameCanvas->alpha(), submitted || back ? 0 : 1);
        EXPECT_EQ(g.gm().usernameCanvas->interactable, !(submitted || back));
        EXPECT_EQ(g.gm().pregameElementCanvas->interactable, back);
        EXPECT_EQ(g.gm().pregameElementCanvas->alpha(), back ? 1 : 0);
        // The row that types Ann and then presses Escape checks that a name is dropped, not
        // stored, when the panel is backed out of.
        EXPECT_EQ(g.player().data.ReturnUsername().has_value(), submitted);
        EXPECT_EQ(g.gm().ReturnIsFirst(), !back) << "backing out undoes the Play";
        EXPECT_EQ(g.menu().alpha() < 1, submitted) << "only a name starts the fade";
        EXPECT_EQ(g.EffectPlays("click"), 1);
        EXPECT_EQ(g.gm().warningTextCanvasGroup->alpha() > 0, c.outcome == Case::Refused);
        if (c.outcome == Case::Refused) {
            EXPECT_EQ(g.gm().warningText->text, "Enter a name!");
        }
    }
}

// Each step takes 0.03 off the alpha, so 1 / 0.03 = 33.3 makes the 34th step the last.
TEST(MenuFlow, TheMenuFadesOutInThirtyFourFramesThenLetsInputThrough) {
    GameHarness g;
    g.Frames(1);
    g.Named();
    g.gm().Play();  // the first step runs at once
    EXPECT_FLOAT_EQ(g.menu().alpha(), 0.97f);
    // With the step made by Play that is 33 steps, and 1 - 33 x 0.03 = 0.01 is left.
    g.Frames(32);
    EXPECT_GT(g.menu().alpha(), 0);
    g.Frames(1);  // the 34th step
    EXPECT_EQ(g.menu().alpha(), 0);
    // The menu is invisible one frame before it lets go: raycasts and the theme are released on
    // the frame after the last step, together with the arrival of the controls.
    EXPECT_TRUE(g.menu().blocksRaycasts);
    EXPECT_TRUE(g.theme().enabled());
    g.Frames(1);
    ExpectHidden(g.menu(), "menu");
    EXPECT_FALSE(g.theme().enabled());
    EXPECT_FALSE(g.theme().isPlaying());
    ExpectShown(Controls(g), "controls");
}

TEST(MenuFlow, ASecondPlayDuringTheFadeEndsItSoonerAndBothFadesReleaseInput) {
    GameHarness g;
    g.Frames(1);
    g.Named();
    g.gm().Play();
    g.Frames(10);  // 11 steps: 0.67 left
    g.gm().Play();
    // Two steps a frame from 0.64: gone after 11 frames, where one fade would need 22.
    g.Frames(10);
    // Ten frames at 0.06 take 0.60 from 0.64, so 0.04 is left and the next frame ends it.
    EXPECT_GT(g.menu().alpha(), 0);
    g.Frames(1);
    EXPECT_EQ(g.menu().alpha(), 0);
    g.Frames(1);
    ExpectHidden(g.menu(), "menu");
    // Neither fade is still running: a menu shown again stays shown.
    g.menu().SetAlpha(1);
    // A fade still alive would take at least 0.03 a frame, so three frames would show it.
    g.Frames(3);
    EXPECT_EQ(g.menu().alpha(), 1);
}

TEST(MenuFlow, RestartSavesAndStartsTheNewSceneWithTheMenuHiddenAndNoFade) {
    GameHarness g;
    g.StartRun();
    g.ClearPlays();
    g.gm().RestartLevel();
    EXPECT_EQ(g.EffectPlays("click"), 1);
    g.Frames(1);  // the reload happens at the end of this frame
    g.Frames(1);  // the new scene's first frame
    EXPECT_TRUE(g.gm().ReturnIsFirst());
    // One frame is far too short for a fade, so the menu must have been hidden when the scene
    // started.
    ExpectHidden(g.menu(), "menu");
    EXPECT_FALSE(g.theme().enabled());
    ExpectShown(Controls(g), "controls");
    // Saved before the reload: the new scene's record has the name.
    EXPECT_EQ(g.player().data.ReturnUsername(), "Ann");
    g.Frames(5);
    ExpectHidden(g.menu(), "menu");
}

TEST(MenuFlow, ReturnToTheMenuClearsIsFirstAndShowsTheMenuWithTheTheme) {
    GameHarness g;
    g.StartRun();
    g.gm().ReturnMenu();
    // The flag changes within the call, before the scene is loaded again, so the new scene finds
    // it cleared.
    EXPECT_FALSE(g.gm().ReturnIsFirst());
    g.Frames(2);
    ExpectShown(g.menu(), "menu");
    EXPECT_TRUE(g.theme().isPlaying());
    ExpectHidden(Controls(g), "controls");
    EXPECT_EQ(g.player().data.ReturnUsername(), "Ann");
}

TEST(MenuFlow, ExitSavesTheProgressAndQuitsWithoutAClick) {
    // The folder is shared by both games and outlives the first, so the second starts from what
    // the first saved.
    auto dir = std::make_shared<testing_support::TempDir>();
    {
        GameHarness g(game_testing::Setup().Dir(dir));
        g.Frames(1);
        g.Named("Zed");
        g.ClearPlays();
        g.h().Run("click Canvas/Menu/Elements/Exit");
        // Quitting is only a request at this point; the game still exists and its sounds can be
        // counted.
        EXPECT_TRUE(g.h().engine().scenes().QuitRequested());
        EXPECT_EQ(g.EffectPlays("click"), 0);
    }
    GameHarness next(game_testing::Setup().Dir(dir));
    next.Frames(1);
    EXPECT_EQ(next.player().data.ReturnUsername(), "Zed");
}

TEST(MenuFlow, PlayAndExitGlowWhileThePointerIsOverThem) {
    GameHarness g;
    g.Frames(1);
    // The move is queued and takes effect as a frame runs, so the glow can be read only after the
    // step.
    auto moveTo = [&](eng::Vec2 at) {
        g.h().engine().QueueInput([at](eng::Input& in) { in.MovePointer(at); });
        g.Frames(1);
    };
    // The middle of the object's rectangle on screen: one at x 100 that is 40 wide gives 120.
    auto centre = [&](const char* path) {
        const eng::Rect r = g.scene().Find(path)->GetComponent<eng::RectTransform>()->screenRect();
        return eng::Vec2{r.x + r.w / 2, r.y + r.h / 2};
    };
    eng::Image& playGlow = *g.gm().playButtonHover;
    eng::Image& exitGlow = *g.gm().exitButtonHover;
    EXPECT_FALSE(playGlow.enabled());
    EXPECT_FALSE(exitGlow.enabled());

    moveTo(centre("Canvas/Menu/Elements/Play"));
    EXPECT_TRUE(playGlow.enabled());
    EXPECT_FALSE(exitGlow.enabled());
    moveTo(centre("Canvas/Menu/Elements/Exit"));
    EXPECT_FALSE(playGlow.enabled());
    EXPECT_TRUE(exitGlow.enabled());
    // A point near the screen's corner, over neither button, so both glows must go out.
    moveTo({5, 5});
    EXPECT_FALSE(playGlow.enabled());
    EXPECT_FALSE(exitGlow.enabled());
}

}  // namespace

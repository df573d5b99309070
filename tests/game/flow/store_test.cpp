// The store's tabs and pages, the weapons list's scroll tracking and card fading, the hook-master
// panel's animations and the shine's sweep.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/platform/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Shiny.h"
#include "engine/ui/Text.h"
#include "game/camera/CameraFollow.h"
#include "game/camera/ParticleEffectController.h"
#include "game/flow/RectTransformRenderingHandler.h"
#include "game/flow/UIShinyOffsetController.h"
#include "game/scenes/GameHarness.h"

namespace {

using game::RectTransformRenderingHandler;
using game_testing::GameHarness;

// Joined into the `scroll` commands and passed to the scene's Find, so each weapons list test
// drives the same object.
constexpr const char* kWeaponsList = "Canvas/Menu/Store/Panel/Weapons/List";

// Both halves must hold: a group at full alpha that ignores presses counts as not shown, and so
// does a pressable one at alpha 0.5. A false result therefore doesn't prove that the group is
// fully transparent.
bool Shown(const eng::Ref<eng::CanvasGroup>& group) {
    return group->alpha() == 1 && group->interactable;
}

// Selected: not pressable and drawn 1.2 times larger.
bool Selected(const eng::Ref<eng::Button>& tab) {
    const eng::Vec3 s = tab->transform().localScale();
    // The scales are compared exactly, so a tab caught between the two sizes fails the check below
    // instead of passing for one of them.
    const bool enlarged = s.x == 1.2f && s.y == 1.2f && s.z == 1;
    const bool plain = s.x == 1 && s.y == 1 && s.z == 1;
    EXPECT_TRUE(enlarged || plain);
    // Size and pressability must agree: a large tab that can still be pressed fails here. EXPECT
    // lets the test go on, so the returned value rests on `interactable` alone.
    EXPECT_EQ(enlarged, !tab->interactable);
    return !tab->interactable;
}

struct Page {
    // A field name of GameManager, appended to "click GameManager." to press that button.
    const char* tab;  // the operation that chooses it
    int index;        // 0 upgrades, 1 weapons, 2 cool things
};

// Goes through all three tabs and pages, not just the chosen one, so a page left open behind the
// new one or a second selected tab fails too.
void ExpectOnPage(GameHarness& game, int index) {
    game::GameManager& gm = game.gm();
    // The tabs and the pages stand in the same order, which is the order of Page::index; a change
    // in one array needs the same change in the other and in the numbers the tests pass.
    const eng::Ref<eng::Button> tabs[] = {gm.upgradesCanvasButton, gm.weaponsCanvasButton,
                                          gm.coolThingsCanvasButton};
    const eng::Ref<eng::CanvasGroup> pages[] = {gm.upgradesCanvas, gm.weaponsCanvas,
                                                gm.coolThingsCanvas};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Selected(tabs[i]), i == index) << "tab " << i;
        EXPECT_EQ(Shown(pages[i]), i == index) << "page " << i;
    }
}

TEST(Store, EachTabShowsItsPageAndSelectsItself) {
    GameHarness game;
    game.h().Run("click Canvas/Menu/Elements/Store");
    ASSERT_TRUE(Shown(game.gm().storeCanvas));
    EXPECT_FALSE(Shown(game.gm().pregameElementCanvas));
    // No tab has been pressed yet: upgrades is the page a fresh store opens on.
    ExpectOnPage(game, 0);
    // The order 1, 2, 0, 2 reaches the cool things page from the weapons page and again from the
    // upgrades page, so leaving each of the three pages is covered.
    for (const Page& p : {Page{"weaponsCanvasButton", 1}, Page{"coolThingsCanvasButton", 2},
                          Page{"upgradesCanvasButton", 0}, Page{"coolThingsCanvasButton", 2}}) {
        SCOPED_TRACE(p.tab);
        // Clearing before each press makes the count below belong to that press alone: a silent
        // tab gives 0, and a click sounded twice gives 2.
        game.ClearPlays();
        game.h().Run(std::string("click GameManager.") + p.tab);
        ExpectOnPage(game, p.index);
        EXPECT_EQ(game.EffectPlays("click"), 1);
    }
}

TEST(Store, ClosedOnTheWeaponsPageItReopensOnUpgradesWithTheListBackAtItsStart) {
    GameHarness game;
    game.Frames(1);
    game::GameManager& gm = game.gm();
    // Read before the store is opened or scrolled; the position after closing is compared with
    // this one.
    const eng::Vec2 start = gm.storeContent->anchoredPosition();
    EXPECT_EQ(gm.weaponCanvasDefaultPos, start);
    game.h().Run("invoke GameManager.ShowHideStore");
    game.h().Run("invoke GameManager.ShowWeaponsCanvas");
    game.h().Run(std::string("scroll ") + kWeaponsList + " -700 0");
    game.Frames(2);
    // Proves the scroll moved the list. Without it, the later comparison with `start` would also
    // pass for a list that never left its place.
    ASSERT_NE(gm.storeContent->anchoredPosition().x, start.x);
    // Closed while the weapons page is chosen, so finding upgrades on reopening shows that the
    // page choice was reset and not just left alone.
    game.h().Run("click Canvas/Menu/Store/Panel/Close");
    EXPECT_FALSE(Shown(gm.storeCanvas));
    EXPECT_TRUE(Shown(gm.pregameElementCanvas));
    EXPECT_EQ(gm.storeContent->anchoredPosition(), start);
    game.h().Run("click Canvas/Menu/Elements/Store");
    ExpectOnPage(game, 0);
}

TEST(Store, OpeningEnablesTheSixteenCardHandlersAndClosingDisablesThem) {
    GameHarness game;
    game::GameManager& gm = game.gm();
    // The loops below pass on an empty list, so the size has to be settled first.
    ASSERT_GE(gm.rects.size(), 16u);
    game.h().Run("invoke GameManager.ShowHideStore");
    for (const auto& card : gm.rects)
        EXPECT_TRUE(card->enabled());
    // The same operation opens and closes: this second call finds the store open and hides it.
    game.h().Run("invoke GameManager.ShowHideStore");
    for (const auto& card : gm.rects)
        EXPECT_FALSE(card->enabled());
}

TEST(Store, OnlyHorizontalMovementCountsAndAHiddenPageClearsIt) {
    GameHarness game;
    game::GameManager& gm = game.gm();
    game.h().Run("invoke GameManager.ShowHideStore");
    game.h().Run("invoke GameManager.ShowWeaponsCanvas");
    // Both calls give x as 0 while y goes from 0.7 to 0.2, so a change reported after them could
    // come only from the vertical part.
    game.h().Run("invoke GameManager.ScrollRectCallBack 0 0.7");
    game.h().Run("invoke GameManager.ScrollRectCallBack 0 0.2");
    EXPECT_FALSE(gm.ReturnRectChanged()) << "vertical scrolling only";
    // Now y keeps its 0.2 and x goes from 0 to 0.3, so the horizontal part alone raises the flag.
    game.h().Run("invoke GameManager.ScrollRectCallBack 0.3 0.2");
    EXPECT_TRUE(gm.ReturnRectChanged());
    EXPECT_EQ(gm.rectPosX, 0.3f);
    game.Frames(3);
    EXPECT_TRUE(gm.ReturnRectChanged()) << "stays while the weapons page is shown";
    // Leaving the weapons page is what ends the report; the frame after it gives the game its
    // update before the flag is read.
    game.h().Run("invoke GameManager.ShowUpgradesCanvas");
    game.Frames(1);
    EXPECT_FALSE(gm.ReturnRectChanged());
}

// Scrolls the list itself instead of invoking ScrollRectCallBack, so it fails if the list's
// movement no longer reaches GameManager.
TEST(Store, TheListsOwnDragReportsItsMovement) {
    GameHarness game;
    game.h().Run("invoke GameManager.ShowHideStore");
    game.h().Run("invoke GameManager.ShowWeaponsCanvas");
    game.Frames(1);
    // Opening the page and running a frame must not count as movement, or the cards would start to
    // fade before the player has scrolled.
    EXPECT_FALSE(game.gm().ReturnRectChanged());
    game.h().Run(std::string("scroll ") + kWeaponsList + " -400 0");
    game.Frames(1);
    EXPECT_TRUE(game.gm().ReturnRectChanged());
}

// The page says "Drag or turn the wheel to browse": a wheel or a touchpad over the list moves it
// on (down or right) and back (up or left), and the list reports the move as a drag's.
TEST(Store, TheWheelOverTheWeaponsListBrowsesIt) {
    struct Case {
        const char* name;
        // 0 and 1 are the rect's edges, so a negative x lies to its left.
        eng::Vec2 pointerAt;  // share of the list's rect
        eng::Vec2 notches;
        int onward;  // the list's move: 1 on, 0 none
    };
    // A negative y notch and a positive x notch both move the list on. Turning up at the start has
    // nowhere to go back to, so it must report no movement either; beside the list the wheel must
    // not reach it.
    const Case cases[] = {
        {"a notch down", {0.5f, 0.5f}, {0, -1}, 1},
        {"a touchpad to the right", {0.5f, 0.5f}, {0.4f, 0}, 1},
        {"up at the list's start", {0.5f, 0.5f}, {0, 1}, 0},
        {"over the bow's card, beside the list", {-0.2f, 0.5f}, {0, -1}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new game for each case, because the changed flag stays up while the weapons page is
        // shown and would carry over into the next one.
        GameHarness game;
        game.h().Run("click Canvas/Menu/Elements/Store");
        game.h().Run("click Canvas/Menu/Store/Panel/WeaponsTab");
        game.Frames(1);
        const eng::GameObject& list = *game.scene().Find(kWeaponsList);
        const auto& view = *list.GetComponent<eng::ScrollRect>();
        const eng::Rect r = list.GetComponent<eng::RectTransform>()->screenRect();
        // For a list 500 wide, a share of 0.5 lands 250 inside its left edge and -0.2 lands 100
        // outside it.
        const eng::Vec2 at{r.x + r.w * c.pointerAt.x, r.y + r.h * c.pointerAt.y};
        const float before = view.normalizedPosition().x;
        // The pointer is moved in the same queued input as the wheel, so the turn is judged at the
        // new place. The lambda refers to `at` and `c`, so the frame that runs it must come within
        // this pass of the loop.
        game.engine().QueueInput([&](eng::Input& in) {
            in.MovePointer(at);
            in.TurnWheel(c.notches);
        });
        game.Frames(1);
        EXPECT_EQ(view.normalizedPosition().x > before, c.onward == 1);
        EXPECT_EQ(game.gm().ReturnRectChanged(), c.onward == 1);
    }
    GameHarness game;
    const auto* hint = game.scene().Find("Canvas/Menu/Store/Panel/Weapons/Hint");
    EXPECT_EQ(hint->GetComponent<eng::Text>()->text, "Drag or turn the wheel to browse");
}

TEST(Store, CardsShowOnlyStrictlyInsideTheMiddleOfTheScreen) {
    struct Case {
        float x;
        bool shown;
    };
    // The limits themselves, 0.15 and 0.85, are hidden while 0.1501 and 0.8499 are shown, so both
    // comparisons must be strict. 0 and 1.2 cover a card at the screen's edge and one beyond it.
    for (const Case& c :
         {Case{0.15f, false}, Case{0.85f, false}, Case{0.1501f, true}, Case{0.8499f, true},
          Case{0.5f, true}, Case{0.0f, false}, Case{1.2f, false}})
        EXPECT_EQ(RectTransformRenderingHandler::IsVisibleAt(c.x), c.shown) << c.x;
}

TEST(Store, CardsFadeByTheirScreenPlaceOnceTheListHasMoved) {
    GameHarness game;
    game::GameManager& gm = game.gm();
    game.h().Run("invoke GameManager.ShowHideStore");
    game.h().Run("invoke GameManager.ShowWeaponsCanvas");
    // Six frames include two divisible by 3, the ones on which the cards are updated, so the cards
    // had their chance to fade and kept their alpha because nothing had moved.
    game.Frames(6);
    for (const auto& card : gm.rects)
        EXPECT_TRUE(card->canvasGroup->alpha() == 1) << "authored visibility before a scroll";
    game.h().Run(std::string("scroll ") + kWeaponsList + " -900 0");
    game.Frames(4);  // at least one frame divisible by 3
    const game::CameraFollow& camera = game.FindWired<game::CameraFollow>();
    int shown = 0, hidden = 0;
    for (const auto& card : gm.rects) {
        // Each card is judged by its own place as the camera sees it, using the rule whose limits
        // the test above pins down; this one checks that the cards follow that rule.
        const float x = camera.ReturnScreenToViewPortPos(card->transform().position()).x;
        EXPECT_EQ(Shown(card->canvasGroup), RectTransformRenderingHandler::IsVisibleAt(x)) << x;
        (Shown(card->canvasGroup) ? shown : hidden) += 1;
    }
    // The scroll has to leave cards on both sides of the limits; otherwise the loop could pass
    // with all of them shown or all hidden.
    EXPECT_GT(shown, 0);
    EXPECT_GT(hidden, 0);
}

TEST(HookMasterPanel, OpeningRunsThePictureAndTheFourDecorationsAndClosingStopsThem) {
    GameHarness game;
    game::GameManager& gm = game.gm();
    // The decorations are found by position, as the purchase button's third child, so reordering
    // its children breaks this lookup. The two ASSERTs stop the test before a missing object is
    // used.
    eng::GameObject* decorations = gm.hookMasterPurchaseButton->gameObject().GetChild(2);
    ASSERT_NE(decorations, nullptr);
    ASSERT_EQ(decorations->childCount(), 4);
    // Each decoration has an animator and a particle controller that must switch together with the
    // picture's animator; one left running behind a closed panel fails.
    auto expectRunning = [&](bool running) {
        EXPECT_EQ(gm.hookMasterImageAnimator->enabled(), running);
        for (int i = 0; i < 4; ++i) {
            eng::GameObject& d = *decorations->GetChild(i);
            EXPECT_EQ(d.GetComponent<eng::Animator>()->enabled(), running);
            EXPECT_EQ(d.GetComponent<game::ParticleEffectController>()->enabled(), running);
        }
    };
    expectRunning(false);
    game.h().Run("click Canvas/Menu/Elements/HookMaster");
    EXPECT_TRUE(Shown(gm.hookMasterCanvas));
    EXPECT_FALSE(Shown(gm.pregameElementCanvas));
    expectRunning(true);
    game.h().Run("click Canvas/Menu/HookMasterPanel/Panel/Close");
    EXPECT_FALSE(Shown(gm.hookMasterCanvas));
    EXPECT_TRUE(Shown(gm.pregameElementCanvas));
    expectRunning(false);
}

// Owned, the panel says so and what the hook does, in place of the price and the button.
void ExpectHookMasterOwned(GameHarness& game, bool owned) {
    const eng::GameObject* view = game.scene().Find("Canvas/Menu/HookMasterPanel/Panel/Owned");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(game_testing::Drawn(*view), owned);
    EXPECT_EQ(game_testing::Drawn(game.gm().hookMasterPurchaseButton->gameObject()), !owned);
    // The picture counts as offered only if its object is drawn and its component is enabled;
    // turning off either one is enough to take it away.
    EXPECT_EQ(game_testing::Drawn(game.gm().hookMasterImage->gameObject()) &&
                  game.gm().hookMasterImage->enabled(),
              !owned);
    // The texts are gathered whether or not the view is drawn, so they must be in place before the
    // purchase too. Only direct children are read, and their order matters.
    std::vector<std::string> texts;
    for (const auto& child : view->children())
        if (const auto* text = child->GetComponent<eng::Text>())
            texts.push_back(text->text);
    EXPECT_EQ(texts,
              (std::vector<std::string>{"OWNED", "Your hand hook spins twenty times faster"}));
}

TEST(HookMasterPanel, ThePurchaseSwapsTheOfferForTheOwnedViewAndLocksTheButton) {
    GameHarness game;
    game.Frames(1);
    // Exactly the price: the purchase must go through with nothing to spare and leave 0.
    game.player().gemCount = 5000;
    game.h().Run("click Canvas/Menu/Elements/HookMaster");
    // The offer is checked before buying, so the owned view seen afterwards is a result of the
    // purchase.
    ExpectHookMasterOwned(game, false);
    game.h().Run("click GameManager.hookMasterPurchaseButton");
    EXPECT_EQ(game.player().ReturnGemCount(), 0);
    EXPECT_FALSE(game.gm().hookMasterImage->enabled());
    EXPECT_FALSE(game.gm().hookMasterPurchaseButton->interactable);
    ExpectHookMasterOwned(game, true);
}

TEST(HookMasterPanel, AnOwnedHookMasterIsNotOfferedAgainAfterAReload) {
    GameHarness game;
    game.Frames(1);
    // After the price of 5000 this leaves 7000, enough for a second purchase. The unchanged count
    // at the end therefore shows that the button is locked, not that the gems ran out.
    game.player().gemCount = 12000;
    // Bought without opening the panel, so what the panel shows after the reload has to come from
    // the ownership itself.
    game.h().Run("invoke CharacterController2D.PurchaseHookMaster");
    game.h().Run("invoke GameManager.ReturnMenu");
    game.Frames(2);
    EXPECT_TRUE(game.player().ReturnHookMaster());
    EXPECT_FALSE(game.gm().hookMasterImage->enabled());
    EXPECT_FALSE(game.gm().hookMasterPurchaseButton->interactable);
    game.h().Run("click Canvas/Menu/Elements/HookMaster");
    ExpectHookMasterOwned(game, true);
    game.h().Run("click GameManager.hookMasterPurchaseButton");
    EXPECT_EQ(game.player().ReturnGemCount(), 7000);
}

TEST(Store, EscapeClosesTheStoreAndTheHookMasterPanel) {
    GameHarness game;
    game.Frames(1);
    game::GameManager& gm = game.gm();
    game.h().Run("click Canvas/Menu/Elements/Store");
    // Moves off the default page first, so that reopening on upgrades shows Escape resets the
    // store as its Close button does.
    game.h().Run("click GameManager.weaponsCanvasButton");
    game.h().Run("key Escape");
    game.Frames(1);
    EXPECT_FALSE(Shown(gm.storeCanvas));
    EXPECT_TRUE(Shown(gm.pregameElementCanvas));
    game.h().Run("click Canvas/Menu/Elements/Store");
    ExpectOnPage(game, 0);
    // The store has to be closed again before the menu's HookMaster button is used.
    game.h().Run("key Escape");
    game.Frames(1);
    game.h().Run("click Canvas/Menu/Elements/HookMaster");
    game.h().Run("key Escape");
    game.Frames(1);
    EXPECT_FALSE(Shown(gm.hookMasterCanvas));
    EXPECT_TRUE(Shown(gm.pregameElementCanvas));
    // Escape must also stop the animation, not only hide the panel.
    EXPECT_FALSE(gm.hookMasterImageAnimator->enabled());
}

TEST(Shine, CreepsBetweenItsBoundsAndTurnsEveryTwoSeconds) {
    GameHarness game;
    game.Frames(1);
    auto& controller = game.Find<game::UIShinyOffsetController>();
    eng::Shiny& shine = *controller.uiShiny;
    // Factor, direction and time left are all set by hand, so the frame counts below start from a
    // known state.
    shine.SetEffectFactor(0.5f);
    controller.isUp = true;
    controller.timeSpan = 2;
    game.Frames(30);
    // 30 steps of 0.0006 add 0.018, giving 0.518.
    EXPECT_NEAR(shine.effectFactor(), 0.5f + 30 * 0.0006f, 1e-4f);
    // The bound lies 0.03 above the start, which is 50 steps; by frame 90 the shine has been there
    // for about 40 frames.
    game.Frames(60);  // past the upper bound: it waits there
    EXPECT_GE(shine.effectFactor(), 0.53f);
    // The last step may carry the factor past the bound, but by less than one step.
    EXPECT_LT(shine.effectFactor(), 0.53f + 0.0006f);
    EXPECT_TRUE(controller.isUp);
    game.Frames(40);  // more than two seconds in all
    EXPECT_FALSE(controller.isUp);
    // The span began at 2 and over two seconds have passed, so a value above 1 means a new span
    // began at the turn.
    EXPECT_GT(controller.timeSpan, 1.0f);
    // The few frames since the turn have already brought the factor back under the bound.
    EXPECT_LT(shine.effectFactor(), 0.53f);
}

}  // namespace

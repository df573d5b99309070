/*
 * Plays animator states on a small card and checks what they do to the colours, visibility and
 * positions of its children. Each test describes the states in a controller, hands it over with
 * Play and then advances with Frames, which lays out the canvas before it runs the updates.
 * Animated values are thus written after that frame's layout, and it takes a further frame to see
 * whether the layout leaves them alone. Channels reach the children by name from the card.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/ui/UiFixture.h"

namespace eng {
namespace {

using testing_support::UiFixture;

// A card with an image and a label below it, animated by an Animator on the card.
class AnimatedUiTest : public ::testing::Test {
  protected:
    // On screen the icon covers (500, 400) to (700, 600), as its offset adds to the card's. The
    // label ends at y = 380, below it, so the two never overlap.
    AnimatedUiTest() {
        card = &f.Element("Card", {400, 300, 600, 400});
        GameObject& icon = f.Element("Icon", {100, 100, 200, 200}, card);
        image = &icon.AddComponent<Image>();
        label = &f.Element("Label", {0, 0, 600, 80}, card).AddComponent<Text>();
        animator = &card->AddComponent<Animator>();
    }

    void Play(std::shared_ptr<AnimatorController> c) { animator->SetController(std::move(c)); }
    // Each pass moves the clock by 1/60 s through Idle, so 30 frames are half a second. Idle must
    // come before the updates, which read the time it sets.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            f.Idle();  // lays the canvas out again, as every frame does
            f.scene->RunStarts();
            f.scene->RunUpdates();
        }
    }
    RectTransform& iconRect() { return *image->gameObject().GetComponent<RectTransform>(); }

    // Owns the scene, and with it the objects that the pointers below refer to.
    UiFixture f;
    GameObject* card = nullptr;
    Image* image = nullptr;
    Text* label = nullptr;
    Animator* animator = nullptr;
};

TEST_F(AnimatedUiTest, TintsAndFadesImagesAndLabels) {
    auto c = std::make_shared<AnimatorController>();
    c->State("Flash")
        .Once()
        .Tint({{0, Color{1, 1, 1, 1}}, {0.5f, Color{1, 0, 0, 0.5f}}}, "Icon")
        .Animate(AnimChannel::Alpha, {{0, 1}, {0.5f, 0}}, "Label");
    Play(c);
    Frames(15);  // a quarter of a second at 60 frames per second
    // Halfway through the 0.5 s keys, green has gone from 1 to 0.5 and alpha from 1 to 0.75. Green
    // changes by about 0.033 a frame, so the tolerance of 0.02 would catch a lag of one frame.
    EXPECT_NEAR(image->color.g, 0.5f, 0.02f);
    EXPECT_NEAR(image->color.a, 0.75f, 0.02f);
    EXPECT_NEAR(label->color.a, 0.5f, 0.02f);
    Frames(30);
    // 45 frames are 0.75 s, past the last key. A state played once holds its final values, so
    // these are compared exactly.
    EXPECT_EQ(image->color, (Color{1, 0, 0, 0.5f}));
    EXPECT_EQ(label->color.a, 0);
}

TEST_F(AnimatedUiTest, VisibilityTogglesTheGraphic) {
    auto c = std::make_shared<AnimatorController>();
    c->State("Blink").Animate(AnimChannel::Visible, {{0, 1}, {0.25f, 1}, {0.26f, 0}, {0.5f, 0}},
                              "Icon");
    Play(c);
    // 0.1 s, well before the switch between 0.25 and 0.26 s. The 12 frames further down bring it
    // to 0.3 s, after the switch and still short of the last key.
    Frames(6);
    EXPECT_TRUE(image->enabled());
    // The point lies inside the icon and outside the label, and the card has no graphic, so once
    // the icon is hidden there is nothing left to hit.
    EXPECT_EQ(f.ui().Raycast({550, 450}), &image->gameObject());
    Frames(12);
    EXPECT_FALSE(image->enabled());
    EXPECT_EQ(f.ui().Raycast({550, 450}), nullptr) << "a hidden image catches no touches";
}

TEST_F(AnimatedUiTest, PositionKeysMoveTheElementAndTheLayoutKeepsItThere) {
    // Keys are local positions, as for any object; the fixture's elements pivot at their
    // bottom-left corner, so the icon's starts at (100, 100).
    const Vec2 start = iconRect().pivotPosition();
    auto c = std::make_shared<AnimatorController>();
    c->State("Drop").Once().Position({{0, start}, {0.5f, start + Vec2{0, -120}}}, "Icon");
    Play(c);
    Frames(30);
    EXPECT_EQ(iconRect().pivotPosition(), start + (Vec2{0, -120}));
    // The move is carried into the anchored position: 100 - 120 = -20. Had only the transform
    // changed, the next layout would undo it.
    EXPECT_EQ(iconRect().anchoredPosition(), (Vec2{100, -20}));
    // These frames lay the canvas out again after the last key was reached. On screen the icon's
    // bottom is then the card's 300 plus -20.
    Frames(2);
    EXPECT_EQ(iconRect().screenRect().y, 300 - 20) << "the layout did not put it back";
    EXPECT_EQ(image->transform().localPosition().xy(), start + (Vec2{0, -120}));
}

TEST_F(AnimatedUiTest, AnotherStateReturnsGraphicsAndPlaceToRest) {
    auto c = std::make_shared<AnimatorController>();
    c->Parameter("gone");
    c->State("Idle");
    c->State("Gone")
        .Once()
        .Animate(AnimChannel::Alpha, {{0.1f, 0}}, "Icon")
        .Animate(AnimChannel::PositionX, {{0.1f, 0}}, "Icon");
    c->Transition("Idle", "Gone").When("gone");
    c->Transition("Gone", "Idle").WhenNot("gone");
    // Set before the controller plays, so this is the rest colour to return to. Its alpha is not
    // 1, so falling back to an opaque default would show.
    image->color = Color{0.2f, 0.4f, 0.6f, 0.8f};
    Play(c);
    animator->SetBool("gone", true);
    Frames(10);
    EXPECT_EQ(image->color.a, 0);
    EXPECT_EQ(iconRect().anchoredPosition().x, 0);
    animator->SetBool("gone", false);
    Frames(2);
    // The way back has no keys for alpha or x in "Idle", so the old values must come from what was
    // there before "Gone" changed them.
    EXPECT_EQ(image->color, (Color{0.2f, 0.4f, 0.6f, 0.8f}));
    EXPECT_EQ(iconRect().anchoredPosition(), (Vec2{100, 100}));
}

}  // namespace
}  // namespace eng

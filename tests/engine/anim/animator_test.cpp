/*
 * Runs an Animator on a small hand-built scene and checks, frame by frame, which state it is in
 * and what it has written to sprites and transforms. The fixture makes the objects, a test hands a
 * controller to Use, which also builds the scene, and Frames then advances a chosen time step.
 * Sprite names stand for pictures, so no image is needed. A changed parameter moves the state at
 * the next frame, while Play changes state and pose at once, and many expected values rest on that
 * difference. The last two tests need no scene: they check a controller's report of bad names and
 * the easing curves.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/platform/Services.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"

namespace eng {
namespace {

// The name alone tells pictures apart here; the tests compare sprite.name and never draw.
Sprite Named(const char* name) {
    Sprite s;
    s.name = name;
    return s;
}

// A character with an arm, both drawn by sprites, and an Animator on the character; frames of
// 0.1 s.
class AnimatorTest : public ::testing::Test {
  protected:
    // The values set here are the rest pose that later tests expect back: the picture "authored"
    // and the arm at (0.5, 0.2). No controller is given yet, so each test can choose its own, or
    // none.
    AnimatorTest() {
        GameObject& body = scene.CreateObject("Player");
        bodySprite = &body.AddComponent<SpriteRenderer>();
        bodySprite->sprite = Named("authored");
        GameObject& arm = scene.CreateObject("Arm", &body);
        arm.transform().SetLocalPosition({0.5f, 0.2f, 0});
        armSprite = &arm.AddComponent<SpriteRenderer>();
        animator = &body.AddComponent<Animator>();
    }

    // The controller goes in before the scene is built, so the default state's pose is already
    // showing when Use returns, with no frame run. The check on built() keeps a second call from
    // building the scene again.
    void Use(std::shared_ptr<AnimatorController> c) {
        animator->SetController(std::move(c));
        if (!scene.built())
            scene.Build();
    }
    // Time comes from the value written here, not from a clock, so n calls at 0.1 s advance a
    // state by exactly that much. Starts run ahead of updates in each round, which lets an object
    // created between frames start before its first update.
    void Frames(int count, float dt = 0.1f) {
        services.time.deltaTime = dt;
        for (int i = 0; i < count; ++i) {
            scene.RunStarts();
            scene.RunUpdates();
        }
    }
    Transform& arm() { return armSprite->transform(); }

    // The player's poses: idle and jump frames, a double jump, a hook pose that swings the arm.
    static std::shared_ptr<AnimatorController> Player() {
        // ArcherIdle is named first and so becomes the default state. At 10 pictures a second each
        // one lasts 0.1 s, the same as a default test frame, so one frame moves one picture on.
        auto c = std::make_shared<AnimatorController>();
        c->Parameters({"isJumping", "isDoubleJump", "isHook"});
        c->State("ArcherIdle").Frames({Named("idle0"), Named("idle1")}, 10);
        c->State("Jump").Frames({Named("jump0"), Named("jump1"), Named("jump2")}, 10).Once();
        c->State("DoubleJump").Frames({Named("double")}, 10);
        // A single key at 0.2 s has no starting key, so the arm turns from the angle it has on
        // entry to -30. The state has no pictures of its own.
        c->State("Hook").Once().Animate(AnimChannel::Rotation, {{0.2f, -30}}, "Arm");
        c->FromAnyState("Hook").When("isHook");
        c->Transition("ArcherIdle", "Jump").When("isJumping");
        // Conditions chained on one transition must all hold: isJumping alone keeps the player in
        // Jump.
        c->Transition("Jump", "DoubleJump").When("isJumping").When("isDoubleJump");
        c->Transition("Jump", "ArcherIdle").WhenNot("isJumping");
        c->Transition("DoubleJump", "ArcherIdle").WhenNot("isJumping");
        c->Transition("Hook", "ArcherIdle").WhenNot("isHook");
        return c;
    }

    Services services;
    Scene scene{services, 0, "test"};
    SpriteRenderer* bodySprite = nullptr;
    SpriteRenderer* armSprite = nullptr;
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, StartsInTheDefaultStateWithInitialParameters) {
    auto c = Player();
    // isHook starts true, which would send the any-state rule to Hook on a first frame. Use runs
    // no frame, so the state is still the chosen default, Jump, and not the first named one.
    c->Parameter("isHook", true).Default("Jump");
    Use(c);
    EXPECT_EQ(animator->stateName(), "Jump");
    EXPECT_TRUE(animator->GetBool("isHook"));
    EXPECT_FALSE(animator->GetBool("isJumping"));
    EXPECT_EQ(bodySprite->sprite.name, "jump0");  // the pose shows before the first frame
}

TEST_F(AnimatorTest, TransitionsFollowTheParameters) {
    Use(Player());
    struct Step {
        const char* parameter;
        bool value;
        const char* state;  // after the next frame
    };
    // The rows build on each other, since a parameter keeps its value until a later row changes
    // it. At the second row both isDoubleJump and isJumping are on, yet the state is Jump and not
    // DoubleJump: one frame takes one transition.
    const Step steps[] = {
        {"isDoubleJump", true, "ArcherIdle"},  // no transition needs it alone
        {"isJumping", true, "Jump"},
        {"isDoubleJump", false, "Jump"},
        {"isDoubleJump", true, "DoubleJump"},  // both conditions hold
        {"isHook", true, "Hook"},              // any state, ahead of the state's own
        {"isJumping", false, "Hook"},          // no rule leaves Hook on it
        {"isHook", false, "ArcherIdle"},
        {"isJumping", true, "Jump"},
        {"isJumping", false, "ArcherIdle"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(s.parameter) + (s.value ? " on" : " off"));
        animator->SetBool(s.parameter, s.value);
        // The parameter reads back at once, before the frame that lets the state react to it.
        EXPECT_EQ(animator->GetBool(s.parameter), s.value);
        Frames(1);
        EXPECT_EQ(animator->stateName(), s.state);
    }
}

TEST_F(AnimatorTest, AnyStateTransitionDoesNotRestartItsOwnTarget) {
    Use(Player());
    animator->SetBool("isHook", true);
    // This frame enters Hook at time 0, and the next three bring it to 0.3 s. isHook stays on
    // throughout, so a rule that entered its own target again would keep the time at 0.
    Frames(1);
    Frames(3);
    EXPECT_EQ(animator->stateName(), "Hook");
    EXPECT_NEAR(animator->stateTime(), 0.3f, 1e-5f);
}

TEST_F(AnimatorTest, UnknownParametersAreIgnored) {
    Use(Player());
    animator->SetBool("isFlying", true);
    EXPECT_FALSE(animator->GetBool("isFlying"));
    EXPECT_FALSE(animator->HasParameter("isFlying"));
    EXPECT_TRUE(animator->HasParameter("isHook"));
}

TEST_F(AnimatorTest, AtEndWaitsForTheStateToFinish) {
    auto c = Player();
    // Three pictures at 10 a second make the state 0.3 s long. After two frames the time is 0.2 s
    // and the last picture shows; the third frame reaches the end and takes the transition.
    c->State("Land").Frames({Named("land0"), Named("land1"), Named("land2")}, 10).Once();
    c->Transition("Land", "ArcherIdle").AtEnd();
    Use(c);
    animator->Play("Land");
    Frames(2);
    EXPECT_EQ(animator->stateName(), "Land");
    EXPECT_EQ(bodySprite->sprite.name, "land2");
    Frames(1);
    EXPECT_EQ(animator->stateName(), "ArcherIdle");
}

TEST_F(AnimatorTest, PlayJumpsToTheStateAndRestartsIt) {
    Use(Player());
    animator->SetBool("isJumping", true);  // else the controller leaves Jump at once
    animator->Play("Jump");
    EXPECT_EQ(animator->stateName(), "Jump");
    EXPECT_EQ(bodySprite->sprite.name, "jump0");
    Frames(2);
    EXPECT_EQ(bodySprite->sprite.name, "jump2");

    // Playing the current state again sets its time back to 0 and shows the first picture without
    // waiting for a frame.
    animator->Play("Jump");
    EXPECT_EQ(animator->stateTime(), 0.0f);
    EXPECT_EQ(bodySprite->sprite.name, "jump0");

    // An unknown name leaves the current state as it is.
    animator->Play("NoSuchState");
    EXPECT_EQ(animator->stateName(), "Jump");
}

TEST_F(AnimatorTest, FramesLoopOrHoldTheLast) {
    Use(Player());
    // Expected pictures at 0, 0.05, 0.1, 0.2 and 0.3 s. The two pictures loop every 0.2 s, and the
    // half steps look inside the first picture's time before crossing into the second.
    const char* idle[] = {"idle0", "idle0", "idle1", "idle0", "idle1"};
    EXPECT_EQ(bodySprite->sprite.name, idle[0]);
    Frames(1, 0.05f);
    EXPECT_EQ(bodySprite->sprite.name, idle[1]);
    for (int i = 2; i < 5; ++i) {
        Frames(1, i == 2 ? 0.05f : 0.1f);
        EXPECT_EQ(bodySprite->sprite.name, idle[i]) << i;
    }
    animator->SetBool("isJumping", true);
    animator->Play("Jump");
    // One second is well past Jump's 0.3 s, so a state marked Once holds its last picture instead
    // of looping.
    Frames(10);
    EXPECT_EQ(bodySprite->sprite.name, "jump2");
}

TEST_F(AnimatorTest, DisabledAnimatorFreezesAndResumes) {
    auto c = Player();
    // A linear turn of 90 degrees a second: three frames give 27 and two give 18, so the angle
    // tells how much time the state has counted.
    c->State("Sway").Animate(AnimChannel::Rotation, {{0, 0}, {1, 90}}, "Arm");
    Use(c);
    animator->Play("Sway");
    Frames(3);
    const float frozenAngle = arm().localEulerAngles().z;
    EXPECT_NEAR(frozenAngle, 27, 1e-3f);

    animator->SetEnabled(false);
    animator->Play("DoubleJump");  // remembered, not shown
    Frames(4);
    EXPECT_EQ(arm().localEulerAngles().z, frozenAngle);
    EXPECT_EQ(bodySprite->sprite.name, "authored");
    EXPECT_EQ(animator->stateName(), "DoubleJump");

    animator->SetEnabled(true);
    // Play starts Sway from 0, so the angle after two frames is 18 and not a continuation of the
    // earlier 27.
    animator->Play("Sway");
    Frames(2);
    EXPECT_NEAR(arm().localEulerAngles().z, 18, 1e-3f);

    // Disabling and enabling alone picks up where it stopped.
    animator->SetEnabled(false);
    // These five frames must not count: the state stopped at 0.2 s, and the one frame after
    // enabling brings it to 0.3 s, or 27 degrees.
    Frames(5);
    animator->SetEnabled(true);
    Frames(1);
    EXPECT_NEAR(arm().localEulerAngles().z, 27, 1e-3f);
    EXPECT_EQ(animator->stateName(), "Sway");
}

TEST_F(AnimatorTest, ReactivatedObjectStartsOverFromTheDefault) {
    Use(Player());
    animator->SetBool("isJumping", true);
    Frames(1);
    ASSERT_EQ(animator->stateName(), "Jump");
    // Switching the object off and on resets the state and the parameters at once. The frame run
    // at the end shows that isJumping was really cleared, as it would otherwise lead back into
    // Jump.
    animator->gameObject().SetActive(false);
    animator->gameObject().SetActive(true);
    EXPECT_EQ(animator->stateName(), "ArcherIdle");
    EXPECT_FALSE(animator->GetBool("isJumping"));
    Frames(1);
    EXPECT_EQ(animator->stateName(), "ArcherIdle");
}

// One animated channel with its values at 0 s and 1 s, and a reader for the property it should
// drive. The reader is a plain function pointer, so the lambdas in the table cannot capture
// anything.
struct TweenCase {
    const char* name;
    AnimChannel channel;
    float start, end;
    float (*read)(const GameObject&);
};

TEST_F(AnimatorTest, TweensReachTheirKeyframeValues) {
    const TweenCase cases[] = {
        {"position x", AnimChannel::PositionX, -1, 3,
         [](const GameObject& o) { return o.transform().localPosition().x; }},
        {"position y", AnimChannel::PositionY, 2, -2,
         [](const GameObject& o) { return o.transform().localPosition().y; }},
        {"rotation", AnimChannel::Rotation, 0, 180,
         [](const GameObject& o) { return o.transform().localEulerAngles().z; }},
        {"scale x", AnimChannel::ScaleX, 1, 2,
         [](const GameObject& o) { return o.transform().localScale().x; }},
        {"scale y", AnimChannel::ScaleY, 0.5f, 1.5f,
         [](const GameObject& o) { return o.transform().localScale().y; }},
        {"red", AnimChannel::Red, 1, 0,
         [](const GameObject& o) { return o.GetComponent<SpriteRenderer>()->color.r; }},
        {"green", AnimChannel::Green, 0, 1,
         [](const GameObject& o) { return o.GetComponent<SpriteRenderer>()->color.g; }},
        {"blue", AnimChannel::Blue, 0.2f, 0.8f,
         [](const GameObject& o) { return o.GetComponent<SpriteRenderer>()->color.b; }},
        {"alpha", AnimChannel::Alpha, 1, 0,
         [](const GameObject& o) { return o.GetComponent<SpriteRenderer>()->color.a; }},
    };
    auto c = std::make_shared<AnimatorController>();
    // Being first, this empty state is the default, so no tween plays until the test asks for it.
    c->State("Rest");
    for (const TweenCase& tc : cases)
        c->State(tc.name).Once().Animate(tc.channel, {{0, tc.start}, {1, tc.end}}, "Arm");
    Use(c);
    for (const TweenCase& tc : cases) {
        SCOPED_TRACE(tc.name);
        animator->Play(tc.name);
        EXPECT_FLOAT_EQ(tc.read(arm().gameObject()), tc.start);
        // Half a second into a linear one-second tween gives the mean of the two values: position
        // x from -1 to 3 stands at 1.
        Frames(5);
        EXPECT_NEAR(tc.read(arm().gameObject()), (tc.start + tc.end) / 2, 1e-4f);
        Frames(6);  // past the last key: held there
        EXPECT_FLOAT_EQ(tc.read(arm().gameObject()), tc.end);
    }
}

TEST_F(AnimatorTest, VectorAndColourTweensDriveEveryComponent) {
    auto c = std::make_shared<AnimatorController>();
    // Position and Scale name the arm, while Tint names no target and so colours the Animator's
    // own object. Six frames reach 0.6 s, past the last keys at 0.5 s, where the curves have
    // arrived at their end values whatever their easing.
    c->State("Pop")
        .Once()
        .Position({{0, {0, 0}}, {0.5f, {1, 2}}}, "Arm")
        .Scale({{0.5f, {2, 3}, Ease::OutBack}}, "Arm")
        .Tint({{0, Color::White()}, {0.5f, {1, 0, 0, 0.5f}, Ease::InQuad}});
    Use(c);
    Frames(6);
    EXPECT_EQ(arm().localPosition(), Vec3(1, 2, 0));
    EXPECT_FLOAT_EQ(arm().localScale().x, 2);
    EXPECT_FLOAT_EQ(arm().localScale().y, 3);
    EXPECT_EQ(bodySprite->color, (Color{1, 0, 0, 0.5f}));
}

TEST_F(AnimatorTest, EasedSegmentsAndLaterFirstKeysStartFromTheCurrentValue) {
    auto c = std::make_shared<AnimatorController>();
    c->State("Idle");
    // With its only key at 1 s, the tween starts from wherever the arm is. InQuad at half time is
    // 0.5 squared, so y is 0.2 - 4.2 * 0.25 = -0.85.
    c->State("Drop").Once().Animate(AnimChannel::PositionY, {{1, -4, Ease::InQuad}}, "Arm");
    // Hold keeps the earlier value until the key's own time: the sprite is still enabled at 0.1 s
    // and goes off at 0.2 s.
    c->State("Blink").Once().Animate(AnimChannel::Visible, {{0, 1}, {0.2f, 0, Ease::Hold}});
    Use(c);
    animator->Play("Drop");
    Frames(5);
    // From the authored 0.2 towards -4, a quarter of the way at half time.
    EXPECT_NEAR(arm().localPosition().y, 0.2f + (-4 - 0.2f) * 0.25f, 1e-4f);
    EXPECT_FLOAT_EQ(arm().localPosition().x, 0.5f);

    animator->Play("Blink");
    Frames(1);
    EXPECT_TRUE(bodySprite->enabled());
    Frames(1);
    EXPECT_FALSE(bodySprite->enabled());
}

TEST_F(AnimatorTest, WhatANewStateLeavesAloneReturnsToRest) {
    auto c = Player();
    c->State("Shrink").Once().Scale({{0, {1, 1}}, {0.1f, {0.2f, 0.2f}}}, "Arm");
    Use(c);
    animator->SetBool("isHook", true);
    // One frame enters Hook and two more reach its key at 0.2 s.
    Frames(3);
    ASSERT_EQ(animator->stateName(), "Hook");
    ASSERT_FLOAT_EQ(arm().localEulerAngles().z, -30);
    // Left on, isHook would pull the Animator back to Hook on the next frame through the any-state
    // rule.
    animator->SetBool("isHook", false);
    animator->Play("Shrink");
    Frames(2);
    EXPECT_FLOAT_EQ(arm().localEulerAngles().z, 0);  // as authored
    EXPECT_FLOAT_EQ(arm().localScale().x, 0.2f);
    EXPECT_EQ(bodySprite->sprite.name, "authored");  // no frames here: the authored picture
    // Entering a state puts back what the last one changed as part of Play itself, so the arm's
    // scale is 1 again before a frame runs.
    animator->Play("ArcherIdle");
    EXPECT_FLOAT_EQ(arm().localScale().x, 1);
    EXPECT_EQ(bodySprite->sprite.name, "idle0");
}

TEST_F(AnimatorTest, MissingTargetsAreSkipped) {
    auto c = std::make_shared<AnimatorController>();
    c->State("Wave").Animate(AnimChannel::Rotation, {{0, 0}, {1, 45}}, "Arm/Hand");
    Use(c);
    Frames(3);
    EXPECT_EQ(animator->stateName(), "Wave");
    // The hand arrives later and is animated from then on.
    GameObject& hand = scene.CreateObject("Hand", &arm().gameObject());
    // The state's time ran on while the hand was missing: three frames before and two now make 0.5
    // s, halfway to 45 degrees.
    Frames(2);
    EXPECT_NEAR(hand.transform().localEulerAngles().z, 22.5f, 1e-3f);
}

TEST_F(AnimatorTest, ReflectsParametersAndStateAndOffersItsOperations) {
    Use(Player());
    animator->SetBool("isHook", true);
    Frames(1);
    const Json f = animator->schema().Show(*animator);
    EXPECT_EQ(f["parameters"],
              (Json{{"isDoubleJump", false}, {"isHook", true}, {"isJumping", false}}));
    EXPECT_EQ(f["state"], "Hook");

    const TypeSchema& ops = animator->schema();
    // Arguments arrive as text. Both "true" and "0" are read as booleans, and a word that is
    // neither throws instead of counting as false.
    ops.Invoke(*animator, "SetBool", Args({"isJumping", "true"}));
    EXPECT_TRUE(animator->GetBool("isJumping"));
    ops.Invoke(*animator, "SetBool", Args({"isJumping", "0"}));
    EXPECT_FALSE(animator->GetBool("isJumping"));
    EXPECT_THROW(ops.Invoke(*animator, "SetBool", Args({"isJumping", "maybe"})),
                 std::invalid_argument);
    ops.Invoke(*animator, "Play", Args({"Jump"}));
    EXPECT_EQ(animator->stateName(), "Jump");
}

TEST_F(AnimatorTest, WithoutAControllerItDoesNothing) {
    // Use would set a controller, so the scene is built directly. Without one no parameter is
    // declared, which is why isHook still reads false after SetBool.
    scene.Build();
    animator->SetBool("isHook", true);
    animator->Play("Hook");
    Frames(2);
    EXPECT_EQ(animator->stateName(), "");
    EXPECT_FALSE(animator->GetBool("isHook"));
    EXPECT_EQ(bodySprite->sprite.name, "authored");
}

TEST(AnimatorController, ReportsNamesItLacks) {
    AnimatorController c;
    c.Parameter("isDead");
    c.State("Fly");
    c.State("Die").Once();
    c.Transition("Fly", "Die").When("isDead");
    EXPECT_TRUE(c.Problems().empty());
    EXPECT_EQ(c.defaultState(), "Fly");

    // The report follows its own order and not that of these calls: the default first, then the
    // transitions, then states named twice. Thus "Sleep" heads the list although Default is called
    // after both transitions.
    c.Transition("Fly", "Fall").When("isFalling");
    c.FromAnyState("Die").When("isDaed");
    c.Default("Sleep");
    c.State("Fly");
    EXPECT_EQ(c.Problems(), (std::vector<std::string>{
                                "default names no state: \"Sleep\"",
                                "transition target names no state: \"Fall\"",
                                "condition names no parameter: \"isFalling\"",
                                "condition names no parameter: \"isDaed\"",
                                "state named twice: \"Fly\"",
                            }));
}

TEST(Easing, EveryCurveRunsFromZeroToOne) {
    for (Ease e : {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::InCubic,
                   Ease::OutCubic, Ease::InOutSine, Ease::OutBack, Ease::Hold}) {
        SCOPED_TRACE(static_cast<int>(e));
        EXPECT_NEAR(Eased(e, 0), 0, 1e-6f);
        EXPECT_NEAR(Eased(e, 1), 1, 1e-6f);
        // Times outside 0 to 1 are clamped, so a curve asked before its start or after its end
        // stays at that end's value.
        EXPECT_NEAR(Eased(e, -1), 0, 1e-6f);
        EXPECT_NEAR(Eased(e, 2), 1, 1e-6f);
    }
    // InQuad is t squared, OutQuad its mirror, 1 - 0.5 * 0.5 = 0.75, and InOutQuad's first half is
    // 2 * t * t, so 0.125 at 0.25. OutBack passes 1 on the way and comes back, and Hold stays 0
    // until the very end.
    EXPECT_FLOAT_EQ(Eased(Ease::InQuad, 0.5f), 0.25f);
    EXPECT_FLOAT_EQ(Eased(Ease::OutQuad, 0.5f), 0.75f);
    EXPECT_FLOAT_EQ(Eased(Ease::InOutQuad, 0.25f), 0.125f);
    EXPECT_FLOAT_EQ(Eased(Ease::InOutSine, 0.5f), 0.5f);
    EXPECT_GT(Eased(Ease::OutBack, 0.7f), 1.0f);
    EXPECT_EQ(Eased(Ease::Hold, 0.99f), 0.0f);
}

}  // namespace
}  // namespace eng

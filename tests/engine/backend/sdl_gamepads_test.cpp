// Gamepads through SDL's game controller interface, hot-plugged, fed by SDL's virtual joysticks:
// the automation's pad through the window backend, and a second one attached beside it.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>

#include "engine/backend/sdl/SdlWindowBackend.h"
#include "engine/platform/Services.h"
#include "engine/scene/SceneManager.h"

namespace eng {
namespace {

// A second pad, plugged in by hand.
class ExtraPad {
  public:
    ExtraPad() {
        const int index = SdlGamepads::AttachVirtualController("second pad");
        joystick_ = index >= 0 ? SDL_JoystickOpen(index) : nullptr;
    }
    ~ExtraPad() { Unplug(); }
    bool ok() const { return joystick_ != nullptr; }
    void Button(SDL_GameControllerButton b, bool down) {
        SDL_JoystickSetVirtualButton(joystick_, b, down ? 1 : 0);
    }
    void Axis(SDL_GameControllerAxis a, Sint16 value) {
        SDL_JoystickSetVirtualAxis(joystick_, a, value);
    }
    void Unplug() {
        if (!joystick_)
            return;
        const SDL_JoystickID id = SDL_JoystickInstanceID(joystick_);
        SDL_JoystickClose(joystick_);
        joystick_ = nullptr;
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (SDL_JoystickGetDeviceInstanceID(i) == id)
                SDL_JoystickDetachVirtual(i);
    }

  private:
    SDL_Joystick* joystick_ = nullptr;
};

class SdlGamepadsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        services.sceneManager = &scenes;
        std::string error;
        ASSERT_TRUE(backend.Init(services, &error)) << error;
        pad = backend.virtualPad();
        ASSERT_NE(pad, nullptr);
    }
    void Poll() { backend.PollEvents(services); }
    const Input& input() const { return services.input; }

    Services services;
    SceneManager scenes{services};
    SdlWindowBackend backend;
    VirtualPad* pad = nullptr;
};

TEST_F(SdlGamepadsTest, APadPluggedInIsOpenedAndItsButtonsAndStickReachInput) {
    std::string error;
    ASSERT_TRUE(pad->Connect(&error)) << error;
    Poll();
    EXPECT_EQ(input().padsConnected, 1);
    EXPECT_FALSE(pad->Connect(&error));  // one automation pad at a time

    for (const auto& names : kPadButtons) {
        pad->SetButton(names.button, true);
        Poll();
        EXPECT_TRUE(input().PadPressed(names.button)) << names.word;
        EXPECT_TRUE(input().PadHeld(names.button)) << names.word;
        Poll();
        EXPECT_FALSE(input().PadPressed(names.button)) << names.word;
        EXPECT_TRUE(input().PadHeld(names.button)) << names.word;
        pad->SetButton(names.button, false);
        Poll();
        EXPECT_FALSE(input().PadHeld(names.button)) << names.word;
    }
    EXPECT_TRUE(input().padUsedLast);

    pad->SetStick({0.5f, -1.0f});
    Poll();
    EXPECT_NEAR(input().padStick.x, 0.5f, 1e-3f);
    EXPECT_NEAR(input().padStick.y, -1.0f, 1e-3f);  // y up, as on screen

    // Unplugging the last pad takes the captions back to the keyboard.
    pad->SetButton(PadButton::A, true);
    Poll();
    pad->Disconnect();
    Poll();
    EXPECT_EQ(input().padsConnected, 0);
    EXPECT_FALSE(input().PadHeld(PadButton::A));  // let go with the pad
    EXPECT_EQ(input().padStick, (Vec2{}));
    EXPECT_FALSE(input().padUsedLast);
}

TEST_F(SdlGamepadsTest, AnyOfSeveralPadsActsAndEachLetsGoOfItsOwnButtons) {
    std::string error;
    ASSERT_TRUE(pad->Connect(&error)) << error;
    ExtraPad second;
    ASSERT_TRUE(second.ok()) << SDL_GetError();
    Poll();
    EXPECT_EQ(input().padsConnected, 2);

    second.Button(SDL_CONTROLLER_BUTTON_X, true);
    Poll();
    EXPECT_TRUE(input().PadPressed(PadButton::X));
    pad->SetButton(PadButton::X, true);
    Poll();
    pad->SetButton(PadButton::X, false);
    Poll();
    EXPECT_TRUE(input().PadHeld(PadButton::X));  // the second pad still holds it

    // The stick of the pad pushed furthest.
    second.Axis(SDL_CONTROLLER_AXIS_LEFTX, -30000);
    pad->SetStick({0.2f, 0});
    Poll();
    EXPECT_LT(input().padStick.x, -0.9f);

    second.Unplug();
    Poll();
    EXPECT_EQ(input().padsConnected, 1);
    EXPECT_FALSE(input().PadHeld(PadButton::X));
    EXPECT_NEAR(input().padStick.x, 0.2f, 1e-3f);
    EXPECT_TRUE(input().padUsedLast);  // a pad is still there
}

}  // namespace
}  // namespace eng

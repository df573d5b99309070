// Runs on SDL's dummy video driver: a real window and renderer, no display.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <string>

#include "engine/backend/sdl/SdlWindowBackend.h"
#include "engine/platform/Services.h"
#include "engine/render/Camera.h"
#include "engine/render/PixelCanvas.h"
#include "engine/render/PngFile.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace eng {
namespace {

// Each test starts with a freshly initialized backend wired to the fixture's own services. The
// helpers put raw SDL events in the queue, and PollEvents turns them into services.input.
// Declaration order matters: scenes is built from services, and backend, declared last, is
// destroyed before both.
class SdlWindowBackendTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The quit test reads its answer from this same object, so services must point at it
        // before events are polled.
        services.sceneManager = &scenes;
        std::string error;
        ASSERT_TRUE(backend.Init(services, &error)) << error;
    }
    // SDL copies the event into its queue, so the address of a parameter that dies on return is
    // fine here.
    void Push(SDL_Event event) { SDL_PushEvent(&event); }
    // Coordinates are SDL's, with y counted down from the top edge; Input is expected to count up
    // from the bottom. The button member of the event union is filled, so type must be a button
    // event.
    void PushMouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        Push(e);
    }
    // Sets just the keycode; scancode, modifiers and repeat stay zero, so the key names expected
    // later must be derived from the keycode.
    void PushKey(Uint32 type, SDL_Keycode key) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = key;
        Push(e);
    }

    Services services;
    SceneManager scenes{services};
    SdlWindowBackend backend;
};

// No poll comes first: the size must already be in place when Init returns.
TEST_F(SdlWindowBackendTest, ScreenIsTheWindowsPixels) {
    EXPECT_EQ(services.screen.width, 1280);
    EXPECT_EQ(services.screen.height, 720);
    EXPECT_TRUE(backend.realTime());
}

TEST_F(SdlWindowBackendTest, ScreenFollowsAResizedWindow) {
    SDL_SetWindowSize(backend.window(), 800, 600);
    // The click follows the resize in one poll and must be flipped with the new height: 600 - 10 =
    // 590, where the old height would give 710.
    PushMouse(SDL_MOUSEBUTTONDOWN, 10, 10);
    backend.PollEvents(services);
    EXPECT_EQ(services.screen.width, 800);
    EXPECT_EQ(services.screen.height, 600);
    EXPECT_EQ(services.screen.safeArea, (Rect{0, 0, 800, 600}));
    EXPECT_EQ(services.input.pointerPosition, (Vec2{10, 590}));
}

TEST_F(SdlWindowBackendTest, LeftMouseIsThePointerWithABottomLeftOrigin) {
    PushMouse(SDL_MOUSEBUTTONDOWN, 100, 20);
    backend.PollEvents(services);
    EXPECT_TRUE(services.input.pointerDown);
    EXPECT_TRUE(services.input.pointerHeld);
    // Flipped against the window's height: 720 - 20 = 700.
    EXPECT_EQ(services.input.pointerPosition, (Vec2{100, 700}));

    // Motion and release arrive in the same poll and carry the same point, so the position ends at
    // 720 - 700 = 20 and the release is seen along with it.
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 300;
    move.motion.y = 700;
    Push(move);
    PushMouse(SDL_MOUSEBUTTONUP, 300, 700);
    backend.PollEvents(services);
    EXPECT_FALSE(services.input.pointerDown) << "a new frame clears the press";
    EXPECT_TRUE(services.input.pointerUp);
    EXPECT_FALSE(services.input.pointerHeld);
    EXPECT_EQ(services.input.pointerPosition, (Vec2{300, 20}));
}

// A mouse wheel in notches, a touchpad in fractions of one, a flipped wheel turned back; each
// turns where the mouse is, and the next frame starts still.
TEST_F(SdlWindowBackendTest, TheWheelTurnsInNotchesWhereTheMouseIs) {
    // One wheel event and the turn it should give; a flipped event has both signs reversed, so -2
    // becomes 2.
    struct Case {
        const char* name;
        float x, y;
        Uint32 direction;
        Vec2 turn;
    };
    const Case cases[] = {
        {"a notch away", 0, 1, SDL_MOUSEWHEEL_NORMAL, {0, 1}},
        {"a notch to the right", 1, 0, SDL_MOUSEWHEEL_NORMAL, {1, 0}},
        {"a touchpad's fraction", -0.25f, 0.5f, SDL_MOUSEWHEEL_NORMAL, {-0.25f, 0.5f}},
        {"flipped", 0, -2, SDL_MOUSEWHEEL_FLIPPED, {0, 2}},
    };
    for (const Case& c : cases) {
        // The integer wheel.x and wheel.y stay zero, so the expected turn can come from the
        // precise fields alone. That is what lets a touchpad's 0.5 through.
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.preciseX = c.x;
        e.wheel.preciseY = c.y;
        e.wheel.direction = c.direction;
        e.wheel.mouseX = 200;
        e.wheel.mouseY = 100;
        Push(e);
        Push(e);
        backend.PollEvents(services);
        EXPECT_EQ(services.input.wheel, c.turn * 2) << c.name << ": two events in a frame add up";
        // No motion event was pushed: the position comes from the wheel event itself, 720 - 100 =
        // 620.
        EXPECT_EQ(services.input.pointerPosition, (Vec2{200, 620})) << c.name;
        backend.PollEvents(services);
        EXPECT_EQ(services.input.wheel, Vec2{}) << c.name;
    }
}

TEST_F(SdlWindowBackendTest, FirstFingerIsThePointer) {
    // SDL gives finger positions as fractions of the window with y from the top, so 0.25, 0.25
    // becomes 0.25 * 1280 = 320 and 0.75 * 720 = 540.
    SDL_Event touch{};
    touch.type = SDL_FINGERDOWN;
    touch.tfinger.fingerId = 7;
    touch.tfinger.x = 0.25f;
    touch.tfinger.y = 0.25f;
    Push(touch);
    SDL_Event other = touch;
    // The second finger differs in x, so it would show if it took the pointer: 0.9 * 1280 = 1152
    // instead of 320.
    other.tfinger.fingerId = 8;
    other.tfinger.x = 0.9f;
    Push(other);
    backend.PollEvents(services);
    EXPECT_TRUE(services.input.pointerDown);
    EXPECT_EQ(services.input.pointerPosition, (Vec2{320, 540}));
    other.type = SDL_FINGERUP;
    Push(other);
    backend.PollEvents(services);
    EXPECT_TRUE(services.input.pointerHeld) << "another finger lifting does not release";
}

TEST_F(SdlWindowBackendTest, EveryFingerIsATouchInScreenPixels) {
    auto push = [this](Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        Push(e);
    };
    push(SDL_FINGERDOWN, 7, 0.25f, 0.25f);
    push(SDL_FINGERDOWN, 8, 0.5f, 0.75f);
    backend.PollEvents(services);
    // Bound once and read again after later polls, so the expectations below need touches() to
    // hand back the live list and not a copy.
    const auto& touches = services.input.touches();
    ASSERT_EQ(touches.size(), 2u);
    EXPECT_EQ(touches[0].id, 7);
    EXPECT_TRUE(touches[0].primary);
    EXPECT_EQ(touches[1].id, 8);
    EXPECT_FALSE(touches[1].primary);
    EXPECT_TRUE(touches[1].pressed);
    // 0.5 * 1280 = 640 across, and (1 - 0.75) * 720 = 180 up from the bottom.
    EXPECT_EQ(touches[1].position, (Vec2{640, 180}));

    // Finger 8 moves while finger 7 lifts in the same frame. The lifted finger keeps its place in
    // the list for this one frame, so the indices still hold; after the next poll finger 8 moves
    // up to index 0.
    push(SDL_FINGERMOTION, 8, 0.75f, 0.5f);
    push(SDL_FINGERUP, 7, 0.25f, 0.25f);
    backend.PollEvents(services);
    ASSERT_EQ(touches.size(), 2u);
    EXPECT_FALSE(touches[1].pressed) << "a new frame clears the press";
    EXPECT_TRUE(touches[1].moved);
    EXPECT_EQ(touches[1].position, (Vec2{960, 360}));
    EXPECT_TRUE(touches[0].released);
    EXPECT_TRUE(services.input.pointerUp) << "the first finger lifting releases the pointer";

    backend.PollEvents(services);
    ASSERT_EQ(touches.size(), 1u) << "a lifted finger is gone the frame after";
    EXPECT_EQ(touches[0].id, 8);
    EXPECT_FALSE(services.input.pointerHeld) << "the finger still down never took the pointer";
}

TEST_F(SdlWindowBackendTest, KeysByNameAndTypedText) {
    PushKey(SDL_KEYDOWN, SDLK_SPACE);
    PushKey(SDL_KEYDOWN, SDLK_j);
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // The event holds its text in a fixed array, so the copy is bounded by the array's size and
    // always terminated.
    SDL_strlcpy(text.text.text, "jö", sizeof(text.text.text));
    Push(text);
    backend.PollEvents(services);
    EXPECT_TRUE(services.input.KeyPressed("Space"));
    EXPECT_TRUE(services.input.KeyPressed("J"));
    EXPECT_TRUE(services.input.KeyHeld("Space"));
    EXPECT_EQ(services.input.typedText(), "jö");
    // Just Space is released. J had no key-up event, so it must stay held over the second poll,
    // while presses and typed text last a single frame.
    PushKey(SDL_KEYUP, SDLK_SPACE);
    backend.PollEvents(services);
    EXPECT_FALSE(services.input.KeyPressed("Space"));
    EXPECT_FALSE(services.input.KeyHeld("Space"));
    EXPECT_TRUE(services.input.KeyHeld("J"));
    EXPECT_EQ(services.input.typedText(), "");
}

// The window mode game code asks for is the window's own; F11 reaches Input as any key does (the
// frame loop makes it switch the mode).
TEST_F(SdlWindowBackendTest, TheWindowModeIsTheWindowsDesktopFullscreen) {
    // SDL_WINDOW_FULLSCREEN_DESKTOP contains the bit of SDL_WINDOW_FULLSCREEN, so the masked flags
    // are compared with the whole value; a nonzero check would accept exclusive fullscreen as
    // well.
    auto fullscreen = [this] {
        return (SDL_GetWindowFlags(backend.window()) & SDL_WINDOW_FULLSCREEN_DESKTOP) ==
               SDL_WINDOW_FULLSCREEN_DESKTOP;
    };
    EXPECT_FALSE(fullscreen());
    EXPECT_FALSE(services.windowMode.fullscreen());
    EXPECT_TRUE(services.windowMode.SetFullscreen(true));
    EXPECT_TRUE(fullscreen());
    EXPECT_TRUE(services.windowMode.fullscreen());
    // Changes the window without going through windowMode. fullscreen() must therefore ask the
    // window, and Toggle must start from the answer: a remembered "true" would make it switch to
    // windowed here.
    SDL_SetWindowFullscreen(backend.window(), 0);  // as the window manager may
    EXPECT_FALSE(services.windowMode.fullscreen());
    EXPECT_TRUE(services.windowMode.Toggle());
    EXPECT_TRUE(fullscreen());
    EXPECT_TRUE(services.windowMode.SetFullscreen(false));
    EXPECT_FALSE(fullscreen());

    PushKey(SDL_KEYDOWN, SDLK_F11);
    backend.PollEvents(services);
    EXPECT_TRUE(services.input.KeyPressed("F11"));
    EXPECT_FALSE(fullscreen()) << "the frame loop, not the backend, acts on the key";
}

TEST_F(SdlWindowBackendTest, ClosingTheWindowAsksToQuit) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    backend.PollEvents(services);
    EXPECT_TRUE(scenes.QuitRequested());
}

TEST_F(SdlWindowBackendTest, GoingToTheBackgroundCallsTheHook) {
    int calls = 0;
    // No PollEvents follows in this test: SDL runs event watches and filters inside SDL_PushEvent,
    // which lets the hook run before Push returns.
    backend.onWillEnterBackground = [&calls] { ++calls; };
    SDL_Event away{};
    away.type = SDL_APP_WILLENTERBACKGROUND;
    Push(away);
    EXPECT_EQ(calls, 1) << "delivered as the event arrives, not at the next poll";
}

TEST_F(SdlWindowBackendTest, AMessageBoxThatCannotBeShownIsLoggedAndReportedSo) {
    // The dummy driver has no message boxes, as a desktop without X's core fonts has none.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(services.dialogs.ShowError("Quillmoor", "Your progress could not be saved."));
    const std::string log = testing::internal::GetCapturedStderr();
    // rfind with position 0 matches at the start or not at all, so nothing may be logged ahead of
    // the prefix; the count below then holds the message to a single line.
    EXPECT_EQ(log.rfind("quillmoor: cannot show a message box: ", 0), 0u) << log;
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
}

// The first frame goes straight into the window's buffer, the later ones through the renderer
// made after it; each shot is the frame on show, at the window's size of the moment.
TEST_F(SdlWindowBackendTest, PresentedFramesCanBeSaved) {
    std::string error;
    // With nothing presented yet there is no picture, and the call must fail with a reason instead
    // of writing an empty image.
    EXPECT_FALSE(backend.SaveShot(
        std::filesystem::path(QUILL_BINARY_DIR) / "test-output" / "none.png", &error));
    EXPECT_EQ(error, "no frame to save yet");

    Scene scene(services, 0, "test");
    Camera& camera = scene.CreateObject("Main Camera").AddComponent<Camera>();
    scene.Build();
    // The color is 0xRRGGBB and the pixel is the same color as it should be read back: 0x00ff00
    // becomes {0, 255, 0, 255}.
    struct Frame {
        uint32_t color;
        testing_support::Rgba pixel;
        int width, height;  // the window's, before the frame
    };
    // Each frame has its own color, so a shot of an earlier frame is noticed. The second keeps the
    // window's size and the third changes it.
    const Frame frames[] = {{0x00ff00, {0, 255, 0, 255}, 1280, 720},
                            {0xff0000, {255, 0, 0, 255}, 1280, 720},
                            {0x0000ff, {0, 0, 255, 255}, 800, 600}};
    int n = 0;
    for (const Frame& f : frames) {
        SCOPED_TRACE("frame " + std::to_string(++n));
        SDL_SetWindowSize(backend.window(), f.width, f.height);
        // Lets the backend take in the new window size before it draws.
        backend.PollEvents(services);
        camera.backgroundColor = Color::Rgb(f.color);
        backend.Present(scene);
        const auto file = std::filesystem::path(QUILL_BINARY_DIR) / "test-output" /
                          ("window-" + std::to_string(n) + ".png");
        ASSERT_TRUE(backend.SaveShot(file, &error)) << error;
        SDL_Surface* shot = LoadPng(file, &error);
        ASSERT_NE(shot, nullptr) << error;
        EXPECT_EQ(shot->w, f.width);
        EXPECT_EQ(shot->h, f.height);
        // The scene holds a camera and nothing to draw, so the middle pixel, (400, 300) in the
        // last frame, shows the background color.
        EXPECT_TRUE(
            testing_support::Near(testing_support::PixelAt(shot, static_cast<float>(f.width / 2),
                                                           static_cast<float>(f.height / 2)),
                                  f.pixel));
        SDL_FreeSurface(shot);
    }
}

}  // namespace
}  // namespace eng

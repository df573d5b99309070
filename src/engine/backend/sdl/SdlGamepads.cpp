/*
 * Turns SDL's controller events into Input calls and also plays the automation's pad. HandleEvent
 * opens and closes pads, tracks each one's held buttons and stick, and passes on the changes. The
 * virtual pad takes a round trip: Connect, SetButton and SetStick change an SDL joystick, and
 * Input sees the effect once the resulting events come back through HandleEvent. Init must succeed
 * before Connect can work.
 */
#include "engine/backend/sdl/SdlGamepads.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/platform/Input.h"

namespace eng {

namespace {

// Buttons the game has no name for give nullopt, and HandleEvent then swallows their events.
std::optional<PadButton> FromSdl(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return PadButton::A;
        case SDL_CONTROLLER_BUTTON_B:
            return PadButton::B;
        case SDL_CONTROLLER_BUTTON_X:
            return PadButton::X;
        case SDL_CONTROLLER_BUTTON_Y:
            return PadButton::Y;
        case SDL_CONTROLLER_BUTTON_BACK:
            return PadButton::Back;
        case SDL_CONTROLLER_BUTTON_START:
            return PadButton::Start;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return PadButton::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return PadButton::RightShoulder;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return PadButton::DpadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return PadButton::DpadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return PadButton::DpadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return PadButton::DpadRight;
        default:
            return std::nullopt;
    }
}

SDL_GameControllerButton ToSdl(PadButton button) {
    // Indexed by the button's value, so the order here must match the order of PadButton.
    constexpr std::array<SDL_GameControllerButton, kPadButtonCount> kSdl{
        SDL_CONTROLLER_BUTTON_A,
        SDL_CONTROLLER_BUTTON_B,
        SDL_CONTROLLER_BUTTON_X,
        SDL_CONTROLLER_BUTTON_Y,
        SDL_CONTROLLER_BUTTON_BACK,
        SDL_CONTROLLER_BUTTON_START,
        SDL_CONTROLLER_BUTTON_LEFTSHOULDER,
        SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
        SDL_CONTROLLER_BUTTON_DPAD_UP,
        SDL_CONTROLLER_BUTTON_DPAD_DOWN,
        SDL_CONTROLLER_BUTTON_DPAD_LEFT,
        SDL_CONTROLLER_BUTTON_DPAD_RIGHT,
    };
    return kSdl[static_cast<size_t>(button)];
}

// The raw range is lopsided: -32768 / 32767 falls just below -1, and the clamp brings it back.
float AxisValue(Sint16 raw) {
    return std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
}

// The inverse of AxisValue. Clamping first keeps the product within 16 bits: 0.5 becomes 16384,
// and 3 becomes 32767, as 1 does.
Sint16 RawAxis(float value) {
    return static_cast<Sint16>(std::lround(std::clamp(value, -1.0f, 1.0f) * 32767.0f));
}

}  // namespace

// Controllers are closed and the virtual pad detached while the subsystem is still running. It is
// quit only if Init succeeded, to balance that one start.
SdlGamepads::~SdlGamepads() {
    for (Pad& pad : pads_)
        SDL_GameControllerClose(pad.controller);
    pads_.clear();
    Disconnect();
    if (started_)
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool SdlGamepads::Init(std::string* error) {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        if (error)
            *error = std::string("gamepads: ") + SDL_GetError();
        return false;
    }
    // Pads already plugged in arrive as device-added events too.
    started_ = true;
    return true;
}

// The pointer leads into pads_, so it is good only until a pad is added or removed.
SdlGamepads::Pad* SdlGamepads::Find(int id) {
    const auto it =
        std::find_if(pads_.begin(), pads_.end(), [id](const Pad& p) { return p.id == id; });
    return it == pads_.end() ? nullptr : &*it;
}

void SdlGamepads::Open(int deviceIndex, Input& input) {
    // A device index shifts as pads come and go, so the pad is remembered by its instance id. An
    // id that is already open is ignored, which keeps a repeated added event from listing a pad
    // twice.
    const int id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    if (id < 0 || Find(id))
        return;
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller)
        return;
    pads_.push_back({controller, id, {}, {}});
    input.padsConnected = padCount();
}

void SdlGamepads::Close(int id, Input& input) {
    Pad* pad = Find(id);
    if (!pad)
        return;
    // Once the pad is erased, later events with its id find nothing, so a button still held now
    // would never be let go in Input.
    for (int b = 0; b < kPadButtonCount; ++b)
        if (pad->held[static_cast<size_t>(b)])
            input.ReleasePad(static_cast<PadButton>(b));
    SDL_GameControllerClose(pad->controller);
    // Turns the pointer back into an iterator. The controller was closed first because the entry
    // holds its handle, and pad must not be used after this.
    pads_.erase(pads_.begin() + (pad - pads_.data()));
    input.padsConnected = padCount();
    // With the last pad gone, the captions go back to the keyboard's keys.
    if (pads_.empty())
        input.padUsedLast = false;
    // Drops the departed pad's stick from Input; otherwise its last push would go on steering.
    SyncStick(input);
}

// The stick pushed furthest wins rather than the sum: with lengths 0.3 and 0.8 the second is sent
// whole. On a tie the earlier pad keeps it.
void SdlGamepads::SyncStick(Input& input) const {
    Vec2 strongest;
    for (const Pad& pad : pads_)
        if (pad.stick.Length() > strongest.Length())
            strongest = pad.stick;
    input.SetPadStick(strongest);
}

// True means the event was a controller event, even if it changed nothing, such as a button of an
// unknown pad; the window backend then looks no further at it.
bool SdlGamepads::HandleEvent(const SDL_Event& event, Input& input) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED:
            // For an added device SDL's which is a device index; for removal, button and axis
            // events it is the instance id. The two must not be mixed up.
            Open(event.cdevice.which, input);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            Close(event.cdevice.which, input);
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            Pad* pad = Find(event.cbutton.which);
            const auto button = FromSdl(event.cbutton.button);
            if (!pad || !button)
                return true;
            bool& held = pad->held[static_cast<size_t>(*button)];
            const bool down = event.type == SDL_CONTROLLERBUTTONDOWN;
            // Only a change of state is passed on, so a repeated down or a stray up does not reach
            // Input.
            if (down && !held)
                input.PressPad(*button);
            else if (!down && held)
                input.ReleasePad(*button);
            held = down;
            return true;
        }
        case SDL_CONTROLLERAXISMOTION: {
            Pad* pad = Find(event.caxis.which);
            if (!pad)
                return true;
            // Axes other than the left stick's leave the stored stick as it was.
            if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
                pad->stick.x = AxisValue(event.caxis.value);
            else if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
                pad->stick.y = -AxisValue(event.caxis.value);  // SDL's y grows downwards
            SyncStick(input);
            return true;
        }
        default:
            return false;
    }
}

int SdlGamepads::AttachVirtualController(const char* name) {
    SDL_VirtualJoystickDesc desc;
    SDL_zero(desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    // SetButton and SetStick pass SDL's controller numbers as joystick indices, so the device
    // needs room for all of them.
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = name;
    return SDL_JoystickAttachVirtualEx(&desc);
}

bool SdlGamepads::Connect(std::string* error) {
    auto fail = [error](const std::string& what) {
        if (error)
            *error = what;
        return false;
    };
    if (!started_)
        return fail("gamepads are not available on this platform");
    if (virtual_)
        return fail("the virtual pad is already connected");
    const int index = AttachVirtualController("Quillmoor virtual pad");
    if (index < 0)
        return fail(std::string("cannot attach a virtual pad: ") + SDL_GetError());
    virtual_ = SDL_JoystickOpen(index);
    if (!virtual_) {
        // A device that attached but would not open is taken away again, so a failed Connect
        // leaves no stray pad behind.
        SDL_JoystickDetachVirtual(index);
        return fail(std::string("cannot open the virtual pad: ") + SDL_GetError());
    }
    virtualId_ = SDL_JoystickInstanceID(virtual_);
    // The automation's pad plays whether or not the window has the focus, as its keys do; SDL
    // otherwise drops pad events while no window of the app has it.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    return true;
}

// Does nothing without a virtual pad, so the destructor can call it regardless and a second call
// is harmless.
void SdlGamepads::Disconnect() {
    if (!virtual_)
        return;
    SDL_JoystickClose(virtual_);
    virtual_ = nullptr;
    // Device indices shift as pads come and go: find the virtual pad's by its instance id.
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_JoystickGetDeviceInstanceID(i) == virtualId_) {
            // Detaching changes the count and the indices, so the search stops here.
            SDL_JoystickDetachVirtual(i);
            break;
        }
    virtualId_ = -1;
    // Undoes the hint Connect set, so background events go back to SDL's usual handling.
    SDL_ResetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS);
}

// Ignored while no virtual pad is attached.
void SdlGamepads::SetButton(PadButton button, bool down) {
    if (virtual_)
        SDL_JoystickSetVirtualButton(virtual_, ToSdl(button), down ? 1 : 0);
}

void SdlGamepads::SetStick(Vec2 stick) {
    if (!virtual_)
        return;
    SDL_JoystickSetVirtualAxis(virtual_, SDL_CONTROLLER_AXIS_LEFTX, RawAxis(stick.x));
    // The sign is flipped here and again in HandleEvent: a y of 1 goes out as -32767, reads as -1
    // and reaches Input as 1.
    SDL_JoystickSetVirtualAxis(virtual_, SDL_CONTROLLER_AXIS_LEFTY, RawAxis(-stick.y));
}

}  // namespace eng

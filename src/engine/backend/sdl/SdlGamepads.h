#pragma once
// The game controllers SDL sees, hot-plugged: a pad that connects is opened, one that goes is
// closed and its held buttons let go. Their buttons and left sticks go into Input, merged (any
// pad acts). The automation's virtual pad is SDL's virtual joystick, so it takes the same path as
// a real one: device added, button and axis events, device removed.
#include <array>
#include <string>
#include <vector>

#include "engine/backend/Backend.h"

struct _SDL_GameController;
struct _SDL_Joystick;
union SDL_Event;

namespace eng {

class Input;

class SdlGamepads final : public VirtualPad {
  public:
    SdlGamepads() = default;
    ~SdlGamepads() override;
    SdlGamepads(const SdlGamepads&) = delete;
    SdlGamepads& operator=(const SdlGamepads&) = delete;

    // Starts SDL's game controller subsystem; false with a reason (the game runs without pads).
    bool Init(std::string* error);
    // Takes the controller events into Input; false for any other event.
    bool HandleEvent(const SDL_Event& event, Input& input);
    int padCount() const { return static_cast<int>(pads_.size()); }

    bool Connect(std::string* error) override;
    void Disconnect() override;
    bool connected() const override { return virtual_ != nullptr; }
    void SetButton(PadButton button, bool down) override;
    void SetStick(Vec2 stick) override;

    // Plugs in one of SDL's virtual joysticks laid out as a game controller (every button and
    // axis); its device index, or -1 with SDL's error set.
    static int AttachVirtualController(const char* name);

  private:
    struct Pad {
        _SDL_GameController* controller = nullptr;
        int id = -1;  // SDL's joystick instance id
        std::array<bool, kPadButtonCount> held{};
        Vec2 stick;
    };
    void Open(int deviceIndex, Input& input);
    void Close(int id, Input& input);
    Pad* Find(int id);
    void SyncStick(Input& input) const;

    bool started_ = false;
    std::vector<Pad> pads_;
    _SDL_Joystick* virtual_ = nullptr;  // the automation's pad, while attached
    int virtualId_ = -1;
};

}  // namespace eng

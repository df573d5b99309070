#pragma once
// What the frame loop needs of a platform: events in, frames out. The SDL window and the headless
// (software, offscreen) backends implement it; an Android one would too.
#include <filesystem>
#include <string>

#include "engine/core/Math.h"
#include "engine/platform/Gamepad.h"

namespace eng {

class Scene;
class Services;
class Texture;

// A pad that automation plays through a backend's own gamepad path (hot-plug and button events
// exactly as a real pad makes them).
class VirtualPad {
  public:
    virtual ~VirtualPad() = default;
    // False with a reason when the platform cannot attach one.
    virtual bool Connect(std::string* error) = 0;
    virtual void Disconnect() = 0;
    virtual bool connected() const = 0;
    virtual void SetButton(PadButton button, bool down) = 0;
    virtual void SetStick(Vec2 stick) = 0;  // each axis -1..1, y up
};

class Backend {
  public:
    virtual ~Backend() = default;
    // Opens what it needs; false with a one-line reason on failure.
    virtual bool Init(Services& services, std::string* error) = 0;
    // The picture the window system shows for the game (nothing where there is no window).
    virtual void SetIcon(const Texture& picture) { (void)picture; }
    // Frames a second of the display the frames are shown on; 0 when unknown or not real time.
    virtual double refreshRate() const { return 0; }
    // Fills Input for this frame and keeps Screen up to date; a window close asks to quit.
    virtual void PollEvents(Services& services) = 0;
    // A window's replay: takes the window's events without handing any to the game; true once the
    // player asked to leave (Escape, or closing the window).
    virtual bool LeaveAsked() { return false; }
    // Draws the scene (world, then UI) and shows it.
    virtual void Present(Scene& scene) = 0;
    // Writes the last presented frame as PNG; false with a reason on failure.
    virtual bool SaveShot(const std::filesystem::path& file, std::string* error) = 0;
    virtual bool realTime() const = 0;  // window: frames paced by the display; headless: fixed
    // The automation's pad, for backends that read pads from the platform; null where automation
    // writes pad input straight into Input.
    virtual VirtualPad* virtualPad() { return nullptr; }
};

}  // namespace eng

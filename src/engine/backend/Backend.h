#pragma once
// What the frame loop needs of a platform: events in, frames out. The SDL window and the headless
// (software, offscreen) backends implement it; an Android one would too.
#include <filesystem>
#include <string>

namespace eng {

class Scene;
class Services;

class Backend {
  public:
    virtual ~Backend() = default;
    // Opens what it needs; false with a one-line reason on failure.
    virtual bool Init(Services& services, std::string* error) = 0;
    // Frames a second of the display the frames are shown on; 0 when unknown or not real time.
    virtual double refreshRate() const { return 0; }
    // Fills Input for this frame and keeps Screen up to date; a window close asks to quit.
    virtual void PollEvents(Services& services) = 0;
    // Draws the scene (world, then UI) and shows it.
    virtual void Present(Scene& scene) = 0;
    // Writes the last presented frame as PNG; false with a reason on failure.
    virtual bool SaveShot(const std::filesystem::path& file, std::string* error) = 0;
    virtual bool realTime() const = 0;  // window: frames paced by the display; headless: fixed
};

}  // namespace eng

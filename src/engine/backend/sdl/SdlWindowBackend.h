#pragma once
// The desktop window: an SDL window and renderer (vsync unless asked not to, accelerated with a
// software fallback, or SDL's software renderer where chosen or where OpenGL itself draws on the
// processor, high-DPI aware). The first frame is drawn in software and copied into the
// window's buffer, and the renderer is made after it, so the window shows a picture before the
// renderer's start-up cost. The Screen is the window's drawable size in pixels; events become
// Input.
#include <functional>
#include <memory>
#include <string>

#include "engine/backend/Backend.h"
#include "engine/backend/sdl/RendererChoice.h"
#include "engine/backend/sdl/SdlGamepads.h"
#include "engine/core/Math.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;
union SDL_Event;

namespace eng {

class FrameCache;
class Painter;

struct WindowOptions {
    std::string title = "Quillmoor";
    int width = 1280;  // window size in screen points
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;  // ask the renderer to wait for the display's refresh at each present
    // Draw the first frame in software into the window's own buffer, before the renderer is made;
    // off where the window can have only one kind of drawing (a browser's canvas).
    bool firstFrameInSoftware = true;
    // Which renderer draws; the log says which and why. Accelerated unless told: a browser's
    // canvas is WebGL's, and the desktop's command line makes it auto.
    RendererMode renderer = RendererMode::Gpu;
};

class SdlWindowBackend final : public Backend {
  public:
    explicit SdlWindowBackend(WindowOptions options = {});
    ~SdlWindowBackend() override;
    SdlWindowBackend(const SdlWindowBackend&) = delete;
    SdlWindowBackend& operator=(const SdlWindowBackend&) = delete;

    bool Init(Services& services, std::string* error) override;
    // Starts a fresh input frame, then: left mouse button and the first finger are the pointer,
    // every finger is a touch, keys arrive by SDL key name ("Space", "J", "Escape"), typed text
    // goes to Input::TypeText, closing asks to quit, game controllers come and go and press their
    // buttons. The Screen takes the window's drawable size first. The window's mode is the
    // services' WindowMode (desktop full screen or the window).
    void PollEvents(Services& services) override;
    bool LeaveAsked() override;
    void Present(Scene& scene) override;
    bool SaveShot(const std::filesystem::path& file, std::string* error) override;
    bool realTime() const override { return true; }
    double refreshRate() const override;
    VirtualPad* virtualPad() override { return &gamepads_; }
    void SetIcon(const Texture& picture) override;
    SDL_Window* window() const { return window_; }
    // An error box over `window`, or on its own where there is none yet (SDL shows one before
    // its video starts); false, with a log line, where the desktop cannot show it.
    static bool ShowMessageBox(const std::string& title, const std::string& text,
                               SDL_Window* window = nullptr);
    const SdlGamepads& gamepads() const { return gamepads_; }

    // Called (from SDL's event watch, on the thread that delivers the event) when the app is
    // about to be sent to the background: the moment to save.
    std::function<void()> onWillEnterBackground;

  private:
    static int WatchEvents(void* self, SDL_Event* event);
    // False (with no reason) where the window system's buffer cannot take the first frame.
    bool OpenFirstFrame(std::string* error);
    bool OpenRenderer(std::string* error);
    void CloseFirstFrame();
    bool MakePainter(SDL_Renderer* renderer, std::string* error);
    void PresentFirstFrame(Scene& scene);
    void HandleEvent(Services& services, const SDL_Event& event);
    void SyncScreenSize(Services& services);
    // Window points (top-left origin) to Screen pixels (bottom-left origin).
    Vec2 ToScreen(float x, float y) const;

    WindowOptions options_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* firstFrame_ = nullptr;  // drawn in software, then copied to the window's buffer
    SDL_Renderer* firstFrameRenderer_ = nullptr;  // draws into firstFrame_
    bool firstFrameShown_ = false;
    SDL_Texture* frame_ = nullptr;  // the logical screen, drawn then scaled to the window
    int frameW_ = 0, frameH_ = 0;
    std::unique_ptr<Painter> painter_;
    std::unique_ptr<FrameCache> frameCache_;  // what stays the same from frame to frame
    Services* services_ = nullptr;
    bool videoStarted_ = false;
    SdlGamepads gamepads_;
};

}  // namespace eng

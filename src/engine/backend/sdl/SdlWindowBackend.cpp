#include "engine/backend/sdl/SdlWindowBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "engine/platform/Log.h"
#include "engine/platform/Services.h"
#include "engine/render/Assets.h"
#include "engine/render/DrawList.h"
#include "engine/render/FrameCache.h"
#include "engine/render/Painter.h"
#include "engine/render/PngFile.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneManager.h"

namespace eng {

namespace {
// Software drawing (the first frame's, and the software renderer's) goes into memory. Handing that
// memory straight to the window system costs far less than SDL's default for it, an upload into an
// accelerated renderer's texture every frame (itself drawn in software where there is no graphics
// driver), and leaves the window free for our own renderer. A choice in the environment wins.
void ShowSoftwareFramesDirectly() {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
}

bool SoftwareRendererAsked() {
    const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    return driver && SDL_strcasecmp(driver, "software") == 0;
}

// The GL_RENDERER of an OpenGL context made on the window and let go at once (empty where none
// can be made): a context costs a fraction of a renderer, which would be thrown away again where
// OpenGL turns out to draw in software.
std::string GlRendererOf(SDL_Window* window) {
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context)
        return {};
    using GetString = const unsigned char* (*)(unsigned int);
    constexpr unsigned int kGlRenderer = 0x1F01;
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    std::string gl = name ? reinterpret_cast<const char*>(name) : "";
    SDL_GL_DeleteContext(context);
    return gl;
}

bool Fail(std::string* error, const std::string& what) {
    if (error)
        *error = what + ": " + SDL_GetError();
    return false;
}
}  // namespace

SdlWindowBackend::SdlWindowBackend(WindowOptions options) : options_(std::move(options)) {}

SdlWindowBackend::~SdlWindowBackend() {
    if (services_) {
        services_->dialogs.SetPresenter({});
        services_->windowMode.SetControl({});
    }
    if (videoStarted_)
        SDL_DelEventWatch(&SdlWindowBackend::WatchEvents, this);
    frameCache_.reset();
    CloseFirstFrame();
    painter_.reset();
    if (frame_)
        SDL_DestroyTexture(frame_);
    if (renderer_)
        SDL_DestroyRenderer(renderer_);
    if (window_)
        SDL_DestroyWindow(window_);
    if (videoStarted_)
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlWindowBackend::Init(Services& services, std::string* error) {
    services_ = &services;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return Fail(error, "video");
    videoStarted_ = true;
    SDL_AddEventWatch(&SdlWindowBackend::WatchEvents, this);

    // Made for OpenGL from the start unless software drawing was asked for: SDL's OpenGL
    // renderers would otherwise make the window again, and lose the first frame shown in it.
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (!SoftwareRendererAsked() && options_.renderer != RendererMode::Software)
        flags |= SDL_WINDOW_OPENGL;
    if (options_.fullscreen)
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    auto makeWindow = [&] {
        return SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                SDL_WINDOWPOS_CENTERED, options_.width, options_.height, flags);
    };
    window_ = makeWindow();
    if (!window_ && (flags & SDL_WINDOW_OPENGL)) {
        flags &= ~SDL_WINDOW_OPENGL;  // no OpenGL here: the renderer will be a software one
        window_ = makeWindow();
    }
    if (!window_)
        return Fail(error, "window");

    ShowSoftwareFramesDirectly();
    services.dialogs.SetPresenter([this](const std::string& title, const std::string& text) {
        return ShowMessageBox(title, text, window_);
    });
    // Under emscripten SDL asks the browser, which may wait for the player's next touch or key.
    services.windowMode.SetControl({
        [this] { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; },
        [this](bool fullscreen) {
            if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) ==
                0)
                return true;
            LogLine(std::string("cannot change the window's mode: ") + SDL_GetError());
            return false;
        },
    });

    if (!(options_.firstFrameInSoftware && OpenFirstFrame(error)) && !OpenRenderer(error))
        return false;
    SDL_StartTextInput();
    // A desktop without pad support still plays on the keyboard and the mouse.
    std::string padError;
    if (!gamepads_.Init(&padError))
        LogLine(padError);
    return true;
}

bool SdlWindowBackend::OpenFirstFrame(std::string* error) {
    // Only the window system's own buffer will do (see ShowSoftwareFramesDirectly).
    if (SDL_GetHintBoolean(SDL_HINT_FRAMEBUFFER_ACCELERATION, SDL_TRUE))
        return false;
    SDL_Surface* window = SDL_GetWindowSurface(window_);
    if (!window)
        return false;
    // Drawn as headless frames are, in memory of the same format, then copied to the window.
    firstFrame_ =
        SDL_CreateRGBSurfaceWithFormat(0, window->w, window->h, 32, SDL_PIXELFORMAT_ARGB8888);
    firstFrameRenderer_ = firstFrame_ ? SDL_CreateSoftwareRenderer(firstFrame_) : nullptr;
    if (!firstFrameRenderer_)
        return false;
    if (window->w != services_->screen.width || window->h != services_->screen.height)
        services_->screen.Resize(window->w, window->h);
    return MakePainter(firstFrameRenderer_, error);
}

bool SdlWindowBackend::OpenRenderer(std::string* error) {
    CloseFirstFrame();
    const RendererMode mode = SoftwareRendererAsked() ? RendererMode::Software : options_.renderer;
    // Decided before an accelerated renderer is made, so that at most one is.
    const RendererChoice choice = ChooseRenderer(
        mode, mode == RendererMode::Auto && (SDL_GetWindowFlags(window_) & SDL_WINDOW_OPENGL)
                  ? GlRendererOf(window_)
                  : "");
    std::string why = choice.why;
    const Uint32 vsync = options_.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    if (!choice.software)
        renderer_ = SDL_CreateRenderer(
            window_, -1, SDL_RENDERER_ACCELERATED | vsync | SDL_RENDERER_TARGETTEXTURE);
    if (!renderer_) {
        if (!choice.software)
            why = "no accelerated renderer could be made";
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer_)
        return Fail(error, "renderer");
    SDL_RendererInfo info;
    LogLine(std::string("renderer: ") +
            (SDL_GetRendererInfo(renderer_, &info) == 0 ? info.name : "?") + " (" + why + ")");
    SyncScreenSize(*services_);
    frameCache_ = std::make_unique<FrameCache>();
    return MakePainter(renderer_, error);
}

void SdlWindowBackend::CloseFirstFrame() {
    if (firstFrameRenderer_) {
        painter_.reset();
        SDL_DestroyRenderer(firstFrameRenderer_);
        firstFrameRenderer_ = nullptr;
    }
    if (firstFrame_) {
        SDL_FreeSurface(firstFrame_);
        firstFrame_ = nullptr;
    }
#if SDL_VERSION_ATLEAST(2, 28, 0)
    // Newer SDL refuses a renderer for a window that still has a surface.
    if (window_ && SDL_HasWindowSurface(window_))
        SDL_DestroyWindowSurface(window_);
#endif
}

bool SdlWindowBackend::MakePainter(SDL_Renderer* renderer, std::string* error) {
    const Screen& screen = services_->screen;
    const auto pixels =
        renderer == firstFrameRenderer_ ? Painter::Pixels::Keep : Painter::Pixels::Release;
    painter_ = std::make_unique<Painter>(renderer, screen.width, screen.height, pixels);
    try {
        painter_->SetFonts(Assets::Of(*services_).fonts);
    } catch (const AssetError& e) {
        if (error)
            *error = e.what();
        return false;
    }
    return true;
}

void SdlWindowBackend::SetIcon(const Texture& picture) {
    if (window_ && picture.surface())
        SDL_SetWindowIcon(window_, picture.surface());
}

double SdlWindowBackend::refreshRate() const {
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0)
        return 0;
    return mode.refresh_rate;
}

bool SdlWindowBackend::ShowMessageBox(const std::string& title, const std::string& text,
                                      SDL_Window* window) {
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), window) == 0)
        return true;
    // X11 boxes need the core fonts, which not every desktop installs.
    LogLine(std::string("cannot show a message box: ") + SDL_GetError());
    return false;
}

int SdlWindowBackend::WatchEvents(void* self, SDL_Event* event) {
    auto* backend = static_cast<SdlWindowBackend*>(self);
    if (event->type == SDL_APP_WILLENTERBACKGROUND && backend->onWillEnterBackground)
        backend->onWillEnterBackground();
    return 0;
}

void SdlWindowBackend::SyncScreenSize(Services& services) {
    int w = 0, h = 0;
    if (renderer_)
        SDL_GetRendererOutputSize(renderer_, &w, &h);
    else
        SDL_GetWindowSizeInPixels(window_, &w, &h);
    if (w > 0 && h > 0 && (w != services.screen.width || h != services.screen.height))
        services.screen.Resize(w, h);
}

Vec2 SdlWindowBackend::ToScreen(float x, float y) const {
    int winW = 1, winH = 1;
    SDL_GetWindowSize(window_, &winW, &winH);
    const Screen& screen = services_->screen;
    const float sx = static_cast<float>(screen.width) / static_cast<float>(std::max(1, winW));
    const float sy = static_cast<float>(screen.height) / static_cast<float>(std::max(1, winH));
    return {x * sx, static_cast<float>(screen.height) - y * sy};
}

void SdlWindowBackend::PollEvents(Services& services) {
    services.input.BeginFrame();
    // The window's size is current once the events are pumped; the Screen follows it before any
    // pointer position is mapped. Every frame rather than on resize events alone: a move to a
    // display of another pixel density changes the drawable size without one.
    SDL_PumpEvents();
    SyncScreenSize(services);
    SDL_Event event;
    while (SDL_PollEvent(&event))
        HandleEvent(services, event);
}

bool SdlWindowBackend::LeaveAsked() {
    SDL_Event event;
    bool leave = false;
    while (SDL_PollEvent(&event))
        leave = leave || event.type == SDL_QUIT ||
                (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_ESCAPE);
    return leave;
}

void SdlWindowBackend::HandleEvent(Services& services, const SDL_Event& event) {
    Input& input = services.input;
    if (gamepads_.HandleEvent(event, input))
        return;
    switch (event.type) {
        case SDL_QUIT:
            if (services.sceneManager)
                services.sceneManager->CloseApplication();
            break;
        // A phone sends the app away; a desktop window is minimised.
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERFOREGROUND:
            if (services.sceneManager)
                services.sceneManager->SetInBackground(event.type == SDL_APP_WILLENTERBACKGROUND);
            break;
        case SDL_KEYDOWN: {
            if (event.key.repeat)
                break;
            const std::string name = SDL_GetKeyName(event.key.keysym.sym);
            if (!name.empty())
                input.PressKey(name);
            break;
        }
        case SDL_KEYUP:
            input.ReleaseKey(SDL_GetKeyName(event.key.keysym.sym));
            break;
        case SDL_WINDOWEVENT: {
            const Uint8 what = event.window.event;
            if (services.sceneManager &&
                (what == SDL_WINDOWEVENT_MINIMIZED || what == SDL_WINDOWEVENT_RESTORED))
                services.sceneManager->SetInBackground(what == SDL_WINDOWEVENT_MINIMIZED);
            if (what == SDL_WINDOWEVENT_FOCUS_LOST || what == SDL_WINDOWEVENT_MINIMIZED)
                input.LoseFocus();
            else if (what == SDL_WINDOWEVENT_FOCUS_GAINED || what == SDL_WINDOWEVENT_RESTORED)
                input.GainFocus();
            break;
        }
        case SDL_TEXTINPUT:
            input.TypeText(event.text.text);
            break;
        // The mouse events SDL makes up from touches are skipped: the finger events carry them.
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID)
                input.PressPointer(ToScreen(static_cast<float>(event.button.x),
                                            static_cast<float>(event.button.y)));
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID)
                input.ReleasePointer(ToScreen(static_cast<float>(event.button.x),
                                              static_cast<float>(event.button.y)));
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID)
                input.MovePointer(ToScreen(static_cast<float>(event.motion.x),
                                           static_cast<float>(event.motion.y)));
            break;
        // A wheel and a touchpad alike, the latter in fractions of a notch; a flipped one (natural
        // scrolling) reports its turn the other way round. It turns where the mouse is.
        case SDL_MOUSEWHEEL:
            if (event.wheel.which != SDL_TOUCH_MOUSEID) {
                const float sign = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
                input.MovePointer(ToScreen(static_cast<float>(event.wheel.mouseX),
                                           static_cast<float>(event.wheel.mouseY)));
                input.TurnWheel({sign * event.wheel.preciseX, sign * event.wheel.preciseY});
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Every finger is a touch; Input makes the first one down the pointer until it lifts.
            const long long id = static_cast<long long>(event.tfinger.fingerId);
            const Screen& screen = services.screen;
            const Vec2 at{event.tfinger.x * static_cast<float>(screen.width),
                          (1.0f - event.tfinger.y) * static_cast<float>(screen.height)};
            if (event.type == SDL_FINGERDOWN)
                input.PressTouch(id, at);
            else if (event.type == SDL_FINGERMOTION)
                input.MoveTouch(id, at);
            else
                input.ReleaseTouch(id, at);
            break;
        }
        default:
            break;
    }
}

void SdlWindowBackend::Present(Scene& scene) {
    if (firstFrameRenderer_ && !firstFrameShown_) {
        PresentFirstFrame(scene);
        return;
    }
    if (!renderer_) {
        std::string error;
        if (!OpenRenderer(&error))
            throw std::runtime_error(error);
    }
    const Screen& screen = services_->screen;
    if (!frame_ || frameW_ != screen.width || frameH_ != screen.height) {
        if (frame_)
            SDL_DestroyTexture(frame_);
        frame_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                   screen.width, screen.height);
        frameW_ = screen.width;
        frameH_ = screen.height;
    }
    SDL_SetRenderTarget(renderer_, frame_);
    painter_->Resize(screen.width, screen.height);
    DrawList calls;
    painter_->Record(&calls);
    RenderSystem::Draw(*painter_, scene);
    painter_->Record(nullptr);
    frameCache_->Draw(*painter_, std::move(calls), frameW_, frameH_);
    painter_->EndFrame();
    SDL_SetRenderTarget(renderer_, nullptr);

    // The logical screen, fitted into the window's pixels (they are normally the same size).
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(renderer_, &outW, &outH);
    const float scale = std::min(static_cast<float>(outW) / static_cast<float>(frameW_),
                                 static_cast<float>(outH) / static_cast<float>(frameH_));
    const float w = static_cast<float>(frameW_) * scale, h = static_cast<float>(frameH_) * scale;
    const SDL_FRect to{(static_cast<float>(outW) - w) * 0.5f, (static_cast<float>(outH) - h) * 0.5f,
                       w, h};
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopyF(renderer_, frame_, nullptr, &to);
    SDL_RenderPresent(renderer_);
}

void SdlWindowBackend::PresentFirstFrame(Scene& scene) {
    // Drawn in software and copied into the window's buffer, which takes a fraction of what
    // starting an accelerated renderer does (tens of milliseconds where OpenGL itself draws in
    // software): the loading picture shows at once, and the renderer is made before the next frame.
    SDL_Surface* window = SDL_GetWindowSurface(window_);
    if (!window || window->w != firstFrame_->w || window->h != firstFrame_->h) {
        firstFrameShown_ = true;  // the window changed under it: the renderer draws this frame
        Present(scene);
        return;
    }
    RenderSystem::Draw(*painter_, scene);
    painter_->EndFrame();
    SDL_RenderPresent(firstFrameRenderer_);
    SDL_SetSurfaceBlendMode(firstFrame_, SDL_BLENDMODE_NONE);
    SDL_BlitSurface(firstFrame_, nullptr, window, nullptr);
    SDL_UpdateWindowSurface(window_);
    firstFrameShown_ = true;
}

bool SdlWindowBackend::SaveShot(const std::filesystem::path& file, std::string* error) {
    auto fail = [error](const std::string& what) {
        if (error)
            *error = what;
        return false;
    };
    const bool firstFrame = firstFrameShown_ && firstFrameRenderer_;
    if (!firstFrame && !frame_)
        return fail("no frame to save yet");
    std::error_code ec;
    if (file.has_parent_path())
        std::filesystem::create_directories(file.parent_path(), ec);
    if (firstFrame)
        return SavePng(firstFrame_, file, error);
    SDL_Surface* shot =
        SDL_CreateRGBSurfaceWithFormat(0, frameW_, frameH_, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!shot)
        return fail(std::string("screenshot: ") + SDL_GetError());
    SDL_SetRenderTarget(renderer_, frame_);
    const int read = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888,
                                          shot->pixels, shot->pitch);
    SDL_SetRenderTarget(renderer_, nullptr);
    if (read != 0) {
        const std::string reason = SDL_GetError();
        SDL_FreeSurface(shot);
        return fail("cannot write " + file.string() + ": " + reason);
    }
    const bool ok = SavePng(shot, file, error);
    SDL_FreeSurface(shot);
    return ok;
}

}  // namespace eng

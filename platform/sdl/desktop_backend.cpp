// The window backend on the desktop: a window or an offscreen target, the SQLite store and
// the system language.
#include <SDL.h>

#include <algorithm>
#include <filesystem>

#include "platform/log.h"
#include "platform/sdl/language_names.h"
#include "platform/sdl/picture_limits.h"
#include "platform/sdl/png_file.h"
#include "platform/sdl/renderer_backend.h"
#include "platform/sdl/sqlite_prefs.h"
#include "platform/sdl/window_backend.h"

namespace eng::sdl {

namespace {

// The smallest window the player can make, in pixels each way.
constexpr int kSmallestWindow = 320;

std::unique_ptr<PreferenceStore> OpenPreferences(const std::string& path) {
    if (!path.empty()) return std::make_unique<SqlitePreferenceStore>(path);
    char* folder = SDL_GetPrefPath("OrchardPairs", "orchard-pairs");
    if (!folder) {
        Log(std::string("Preferences: no user data folder (") + SDL_GetError() +
            "); values are kept in memory only");
        return std::make_unique<MemoryPreferenceStore>();
    }
    std::string file = std::string(folder) + "prefs.sqlite";
    SDL_free(folder);
    return std::make_unique<SqlitePreferenceStore>(file);
}

// True for an OpenGL renderer that Mesa draws on the processor (llvmpipe, softpipe: a virtual
// display, no GPU). Drawing every frame anew there costs more than SDL's own software
// renderer, which keeps the steady part of the frame and draws only the rest.
bool DrawsOnTheProcessor(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name ||
        std::string(info.name).rfind("opengl", 0) != 0 || !SDL_GL_GetCurrentContext())
        return false;
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned int kGlRenderer = 0x1F01;
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    if (!name) return false;
    std::string n(reinterpret_cast<const char*>(name));
    for (const char* soft : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR"})
        if (n.find(soft) != std::string::npos) return true;
    return false;
}

// True where no graphics device is there to draw with (Linux: no render node under /dev/dri):
// an OpenGL renderer would be Mesa's on the processor, and merely loading it slows SDL's
// software renderer down after it, so it is not tried at all.
bool NoGraphicsDevice() {
#if defined(__linux__)
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec))
        if (entry.path().filename().string().rfind("renderD", 0) == 0) return false;
    return true;
#else
    return false;
#endif
}

// The drawer changes a texture's colour and blending around each copy, and a batching
// software renderer runs its queue at every change: without batching the final panel's frame
// costs a third. GPU renderers keep SDL's default.
constexpr const char* kSoftwareBatching = "0";

class SdlBackend : public RendererBackend {
public:
    explicit SdlBackend(const Options& o) : RendererBackend(o) {}
    bool Start();

    bool BeginFrame(InputState& input, float& dt) override;
    bool SaveScreenshot(const std::string& path) override;
    // The desktop's clipboard takes the link's fragment, to follow the site's address.
    bool ShareLink(const std::string& /*text*/, const std::string& fragment) override {
        return SDL_SetClipboardText(("#" + fragment).c_str()) == 0;
    }

private:
    // False when the application should end.
    bool HandleEvent(const SDL_Event& e);
    [[nodiscard]] bool away() const { return minimised_ || unfocused_; }
    PointerSpace Space() const;

    bool minimised_ = false, unfocused_ = false, closed_ = false;
};

// The renderer SDL_RENDER_DRIVER names for an offscreen backend, or nullptr for the software
// renderer drawing into a surface.
const char* OffscreenGpuDriver() {
    const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    return driver && *driver && std::string(driver) != "software" ? driver : nullptr;
}

bool SdlBackend::Start() {
    // A touch is handled as a finger; its synthetic mouse events are skipped, and mouse
    // events never become fingers, so a tap is never counted twice.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // The software renderer's window surface goes straight to the window system; SDL would
    // otherwise upload it as an OpenGL texture every frame, which on a software OpenGL costs
    // more than drawing the frame. The environment can still ask for it.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    const bool gpuOffscreen = options_.offscreen && OffscreenGpuDriver();
    if (!StartSubsystems(options_.offscreen && !gpuOffscreen
                             ? SDL_INIT_EVENTS | SDL_INIT_TIMER
                             : SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER)) {
        Log(std::string("SDL: cannot start: ") + SDL_GetError());
        return false;
    }
    int w = std::clamp(options_.width, 16, 16384), h = std::clamp(options_.height, 16, 16384);
    if (FitOutputSize(w, h))
        Log("SDL: " + std::to_string(options_.width) + "x" + std::to_string(options_.height) +
            " is larger than the renderer supports; made " + std::to_string(w) + "x" +
            std::to_string(h) + ", the game drawn to fit");
    if (gpuOffscreen) {
        SetWindow(WindowHandle(SDL_CreateWindow("Orchard Pairs", SDL_WINDOWPOS_UNDEFINED,
                                                SDL_WINDOWPOS_UNDEFINED, w, h, SDL_WINDOW_HIDDEN)));
        if (window())
            SetRenderer(RendererHandle(SDL_CreateRenderer(
                window(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE)));
        if (renderer())
            SetTargetTexture(TextureHandle(SDL_CreateTexture(renderer(), SDL_PIXELFORMAT_ARGB8888,
                                                             SDL_TEXTUREACCESS_TARGET, w, h)));
        if (!targetTexture() || SDL_SetRenderTarget(renderer(), targetTexture()) != 0)
            SetRenderer(nullptr);
    } else if (options_.offscreen) {
        // The pictures' layout, so copies onto it are plain blits.
        SetTarget(
            SurfaceHandle(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)));
        SDL_SetHint(SDL_HINT_RENDER_BATCHING, kSoftwareBatching);
        if (target()) SetRenderer(RendererHandle(SDL_CreateSoftwareRenderer(target())));
    } else {
        // Hidden until its renderer is chosen: an OpenGL one drawn on the processor takes the
        // window with it (and so the OpenGL library), and a plain one takes its place.
        auto openWindow = [&] {
            SetWindow(WindowHandle(SDL_CreateWindow(
                "Orchard Pairs", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN)));
        };
        auto openRenderer = [&](Uint32 flags) {
            SetRenderer(RendererHandle(SDL_CreateRenderer(window(), -1, flags)));
        };
        openWindow();
        if (window()) {
            Uint32 flags =
                SDL_RENDERER_ACCELERATED | (options_.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
            bool chosen = SDL_GetHint(SDL_HINT_RENDER_DRIVER) != nullptr;
            if (chosen || !NoGraphicsDevice()) openRenderer(flags);
            if (renderer() && !chosen && DrawsOnTheProcessor(renderer())) {
                SetRenderer(nullptr);
                SetWindow(nullptr);
                openWindow();
            }
            if (window() && !renderer()) {
                SDL_SetHint(SDL_HINT_RENDER_BATCHING, kSoftwareBatching);
                openRenderer(SDL_RENDERER_SOFTWARE);
            }
            // Any shape plays; smaller than this its buttons would overlap.
            if (window()) SDL_SetWindowMinimumSize(window(), kSmallestWindow, kSmallestWindow);
            if (window()) SDL_ShowWindow(window());
            SDL_RendererInfo info{};
            if (renderer() && SDL_GetRendererInfo(renderer(), &info) == 0 && info.name)
                Log(std::string("SDL: drawing with the ") + info.name + " renderer");
        }
    }
    if (!renderer()) {
        Log(std::string("SDL: cannot create the ") +
            (options_.offscreen ? "offscreen renderer" : "window") + ": " + SDL_GetError());
        return false;
    }
    AttachParts(OpenPreferences(options_.prefsPath),
                options_.language.empty() ? SystemLanguage() : options_.language);
    return true;
}

PointerSpace SdlBackend::Space() const {
    return WindowPointerSpace(window(), screenSize(), last_);
}

bool SdlBackend::HandleEvent(const SDL_Event& e) {
    if (e.type == SDL_QUIT) return false;
    if (e.type == SDL_WINDOWEVENT) {
        switch (e.window.event) {
            case SDL_WINDOWEVENT_CLOSE:
                return false;
            case SDL_WINDOWEVENT_MINIMIZED:
            case SDL_WINDOWEVENT_HIDDEN:
                minimised_ = true;
                break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_MAXIMIZED:
            case SDL_WINDOWEVENT_SHOWN:
                minimised_ = false;
                break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
                unfocused_ = true;
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                unfocused_ = false;
                break;
            case SDL_WINDOWEVENT_MOVED:
            case SDL_WINDOWEVENT_DISPLAY_CHANGED:
                ReadRefreshRate();
                break;
            default:
                break;
        }
        // Whatever the window system did to the window, the next frame draws it whole.
        MarkStale();
        if (away()) events_.ReleaseAll(collector_);
        return true;
    }
    events_.Handle(e, Space(), collector_);
    return true;
}

bool SdlBackend::BeginFrame(InputState& input, float& dt) {
    if (closed_) return false;
    SDL_Event e;
    auto close = [this] {
        GoingAway(AwayReason::Close);
        closed_ = true;
        return false;
    };
    while (SDL_PollEvent(&e))
        if (!HandleEvent(e)) return close();
    if (away()) {
        // The player is away: the game keeps what must outlive the process first (it may be
        // ended while away), then no frames, and the time away is not game time.
        GoingAway(AwayReason::Background);
        while (away()) {
            if (!SDL_WaitEvent(&e)) break;
            if (!HandleEvent(e)) return close();
        }
        clock_.Restart();
    }
    dt = clock_.Tick();
    input = collector_.TakeFrame();
    return true;
}

bool SdlBackend::SaveScreenshot(const std::string& path) {
    SurfaceHandle shot;
    drawer_->DrawComplete(last_);
    if (!target()) {
        // The window's back buffer is gone after presenting: read the frame just drawn (or
        // the target texture a GPU renderer draws offscreen into).
        ScreenSize s = screenSize();
        shot.reset(
            SDL_CreateRGBSurfaceWithFormat(0, s.width, s.height, 32, SDL_PIXELFORMAT_RGBA32));
        if (shot && SDL_RenderReadPixels(renderer(), nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels,
                                         shot->pitch) != 0)
            shot.reset();
    }
    SDL_Surface* image = target() ? target() : shot.get();
    std::string error = image ? std::string() : SDL_GetError();
    const bool ok = image && SavePngFile(image, path, error);
    if (!ok) Log("Screenshot: cannot save " + path + ": " + error);
    return ok;
}

}  // namespace

std::unique_ptr<Backend> CreateBackend(const Options& options) {
    auto backend = std::make_unique<SdlBackend>(options);
    if (!backend->Start()) return nullptr;
    return backend;
}

}  // namespace eng::sdl

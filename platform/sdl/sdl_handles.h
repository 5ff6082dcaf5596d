#pragma once
// Owning handles for SDL objects: each one frees its object with the matching SDL call when it
// goes, so ownership is stated once, where the handle is declared.
#include <SDL.h>

#include <memory>

namespace eng::sdl {

struct SdlDeleter {
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
    void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
};

using WindowHandle = std::unique_ptr<SDL_Window, SdlDeleter>;
using RendererHandle = std::unique_ptr<SDL_Renderer, SdlDeleter>;
using SurfaceHandle = std::unique_ptr<SDL_Surface, SdlDeleter>;
using TextureHandle = std::unique_ptr<SDL_Texture, SdlDeleter>;

// SDL subsystems started through it, quit again when it goes.
class SubsystemsHandle {
public:
    SubsystemsHandle() = default;
    ~SubsystemsHandle() {
        if (flags_) SDL_QuitSubSystem(flags_);
    }
    SubsystemsHandle(const SubsystemsHandle&) = delete;
    SubsystemsHandle& operator=(const SubsystemsHandle&) = delete;

    // False (SDL_GetError says why) when SDL cannot start them; nothing is kept to quit then.
    bool Start(Uint32 flags) {
        if (SDL_InitSubSystem(flags) != 0) return false;
        flags_ |= flags;
        return true;
    }

private:
    Uint32 flags_ = 0;
};

}  // namespace eng::sdl

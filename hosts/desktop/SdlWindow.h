#pragma once
// The SDL2 window and its OpenGL ES 2 context. Without a display (or when
// asked) it runs on SDL's offscreen video driver, which draws through EGL
// with no X server; nothing else in the host changes.
#include "engine/core/View.h"
#include "hosts/desktop/WindowSizing.h"

#include <SDL2/SDL.h>

#include <string>

namespace diffcase::host {

struct WindowRequest {
    std::string title = "Diffcase";
    PixelSize screen{720, 1280}; // the emulated phone screen
    bool offscreen = false;
    bool vsync = true;
    engine::ContextAttributes attributes;
};

class SdlWindow {
public:
    SdlWindow() = default;
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;
    ~SdlWindow();

    // False with error() set when no window or no context could be made.
    bool open(const WindowRequest& request);
    const std::string& error() const { return error_; }
    bool isOffscreen() const { return offscreen_; }
    SDL_Window* handle() const { return window_; }
    uint32_t id() const { return window_ ? SDL_GetWindowID(window_) : 0; }

    PixelSize windowSize() const;   // in window coordinates (mouse events use these)
    PixelSize drawableSize() const; // in pixels of the GL surface
    void swap();
    // Makes this window's context the current one (another window may have taken it).
    void makeCurrent();

private:
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    bool offscreen_ = false;
    bool videoStarted_ = false;
    std::string error_;
};

// True when there is a display to open a window on.
bool hasDisplay();

} // namespace diffcase::host

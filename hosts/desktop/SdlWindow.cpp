#include "hosts/desktop/SdlWindow.h"

#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
#define DIFFCASE_KEEP_GL_DRIVER_LOADED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define DIFFCASE_KEEP_GL_DRIVER_LOADED 1
#endif
#endif
#ifdef DIFFCASE_KEEP_GL_DRIVER_LOADED
#include <dlfcn.h>
#include <link.h>
#endif

namespace diffcase::host {

namespace {

#ifdef DIFFCASE_KEEP_GL_DRIVER_LOADED
// The GL driver (Mesa's swrast_dri.so and the libraries it pulls in) is
// unloaded when the context goes; LeakSanitizer's report at exit then cannot
// name the module of what the driver never freed, and no suppression can
// match it (tests/lsan.supp). Under AddressSanitizer every library loaded by
// then stays loaded until exit.
void keepLoadedLibrariesToExit()
{
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            if (info->dlpi_name && *info->dlpi_name)
                dlopen(info->dlpi_name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
}
#else
void keepLoadedLibrariesToExit() {}
#endif

} // namespace

bool hasDisplay()
{
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
}

SdlWindow::~SdlWindow()
{
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlWindow::open(const WindowRequest& request)
{
    offscreen_ = request.offscreen || !hasDisplay();
    if (offscreen_) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // An ES context through EGL on X11 too, so that both paths use one GL stack.
    SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error_ = std::string("cannot start SDL video: ") + SDL_GetError();
        return false;
    }
    videoStarted_ = true;
    // With a display named but not reachable SDL may settle on a driver that
    // shows nothing; that is no window.
    const char* driver = SDL_GetCurrentVideoDriver();
    std::string name = driver ? driver : "";
    if (!offscreen_ && name != "x11" && name != "wayland") {
        error_ = "cannot open a window on the display (video driver \"" + name + "\")";
        return false;
    }

    const auto& a = request.attributes;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, a.red);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, a.green);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, a.blue);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, a.alpha);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, a.depth);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, a.stencil);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, a.multisamplingCount > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, a.multisamplingCount);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

    PixelSize size = request.screen;
    if (!offscreen_) {
        SDL_Rect usable{};
        if (SDL_GetDisplayUsableBounds(0, &usable) == 0)
            size = fitWindowToDisplay(request.screen, {usable.w, usable.h});
    }
    Uint32 flags = SDL_WINDOW_OPENGL | (offscreen_ ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
    window_ = SDL_CreateWindow(request.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               size.width, size.height, flags);
    if (!window_) {
        error_ = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        error_ = std::string("cannot create an OpenGL ES 2 context: ") + SDL_GetError();
        return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    keepLoadedLibrariesToExit();
    SDL_GL_SetSwapInterval(request.vsync && !offscreen_ ? 1 : 0);
    return true;
}

PixelSize SdlWindow::windowSize() const
{
    int w = 0, h = 0;
    if (window_) SDL_GetWindowSize(window_, &w, &h);
    return {w, h};
}

PixelSize SdlWindow::drawableSize() const
{
    int w = 0, h = 0;
    if (window_) SDL_GL_GetDrawableSize(window_, &w, &h);
    if (w <= 0 || h <= 0) return windowSize();
    return {w, h};
}

void SdlWindow::makeCurrent()
{
    if (window_ && context_) SDL_GL_MakeCurrent(window_, context_);
}

void SdlWindow::swap()
{
    if (window_) SDL_GL_SwapWindow(window_);
}

} // namespace diffcase::host

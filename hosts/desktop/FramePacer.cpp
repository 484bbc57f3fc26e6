#include "hosts/desktop/FramePacer.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>

#include <cstring>

namespace diffcase::host {
namespace {

// How long one wait lasts before the stop request is looked at again.
constexpr EGLTimeKHR kWaitSliceNs = 20'000'000;

struct FenceFunctions {
    PFNEGLCREATESYNCKHRPROC create = nullptr;
    PFNEGLCLIENTWAITSYNCKHRPROC wait = nullptr;
    PFNEGLDESTROYSYNCKHRPROC destroy = nullptr;
};

FenceFunctions& fenceFunctions()
{
    static FenceFunctions functions;
    return functions;
}

bool hasExtension(const char* list, const char* name)
{
    if (!list) return false;
    const size_t length = std::strlen(name);
    for (const char* at = std::strstr(list, name); at; at = std::strstr(at + length, name))
        if ((at == list || at[-1] == ' ') && (at[length] == ' ' || at[length] == '\0')) return true;
    return false;
}

} // namespace

FramePacer::FramePacer()
{
    EGLDisplay display = eglGetCurrentDisplay();
    if (display == EGL_NO_DISPLAY ||
        !hasExtension(eglQueryString(display, EGL_EXTENSIONS), "EGL_KHR_fence_sync"))
        return;
    auto& f = fenceFunctions();
    f.create = reinterpret_cast<PFNEGLCREATESYNCKHRPROC>(eglGetProcAddress("eglCreateSyncKHR"));
    f.wait = reinterpret_cast<PFNEGLCLIENTWAITSYNCKHRPROC>(eglGetProcAddress("eglClientWaitSyncKHR"));
    f.destroy = reinterpret_cast<PFNEGLDESTROYSYNCKHRPROC>(eglGetProcAddress("eglDestroySyncKHR"));
    if (!f.create || !f.wait || !f.destroy) return;
    display_ = display;
    method_ = Method::Fence;
}

FramePacer::~FramePacer() { releaseFence(); }

void FramePacer::releaseFence()
{
    if (fence_) fenceFunctions().destroy(display_, fence_);
    fence_ = nullptr;
}

void FramePacer::frameSubmitted()
{
    submitted_ = true;
    if (method_ != Method::Fence) return;
    releaseFence();
    EGLSyncKHR fence = fenceFunctions().create(display_, EGL_SYNC_FENCE_KHR, nullptr);
    if (fence != EGL_NO_SYNC_KHR) fence_ = fence;
}

bool FramePacer::waitForPrevious(const std::function<bool()>& stopRequested)
{
    if (!submitted_) return true;
    submitted_ = false;
    if (method_ == Method::Finish || !fence_) {
        // Also the fallback for a fence that could not be made.
        glFinish();
        return true;
    }
    for (;;) {
        EGLint status =
            fenceFunctions().wait(display_, fence_, EGL_SYNC_FLUSH_COMMANDS_BIT_KHR, kWaitSliceNs);
        if (status != EGL_TIMEOUT_EXPIRED_KHR) break; // signalled, or an error: nothing to wait for
        if (stopRequested()) return false;
    }
    releaseFence();
    return true;
}

} // namespace diffcase::host

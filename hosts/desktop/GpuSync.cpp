/*
 * Gives the frame pacer its fences through EGL's fence sync extension, or glFinish alone where
 * that cannot be had. currentGpuSync() decides once, from the display current on the calling
 * thread, and the pacer then works through the GpuSync interface without knowing which it got.
 */
#include "hosts/desktop/GpuSync.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>

#include <cstring>

namespace diffcase::host {
namespace {

bool hasExtension(const char* list, const char* name)
{
    if (!list) return false;
    const size_t length = std::strlen(name);
    // The name must stand as a whole word between spaces or the ends of the list, since a plain
    // search would also match inside a longer extension name. After such a partial match the
    // search goes on behind it.
    for (const char* at = std::strstr(list, name); at; at = std::strstr(at + length, name))
        if ((at == list || at[-1] == ' ') && (at[length] == ' ' || at[length] == '\0')) return true;
    return false;
}

class EglSync : public GpuSync {
public:
    EglSync(EGLDisplay display, PFNEGLCREATESYNCKHRPROC createSync, PFNEGLCLIENTWAITSYNCKHRPROC clientWait,
            PFNEGLDESTROYSYNCKHRPROC destroySync)
        : display_(display), create_(createSync), wait_(clientWait), destroy_(destroySync)
    {
    }

    bool hasFences() const override { return true; }
    Fence createFence() override
    {
        EGLSyncKHR fence = create_(display_, EGL_SYNC_FENCE_KHR, nullptr);
        // Null is what the pacer tests for: without a fence it calls finish() for that frame.
        return fence == EGL_NO_SYNC_KHR ? nullptr : fence;
    }

    WaitResult wait(Fence fence, int64_t nanoseconds) override
    {
        // The flush makes sure the fence itself reaches the driver; otherwise the wait might never
        // end. EGLTimeKHR is unsigned, so a negative time becomes 0, a mere poll, instead of a
        // huge wait.
        const EGLint status = wait_(display_, fence, EGL_SYNC_FLUSH_COMMANDS_BIT_KHR,
                                    EGLTimeKHR(nanoseconds > 0 ? nanoseconds : 0));
        if (status == EGL_CONDITION_SATISFIED_KHR) return WaitResult::Signalled;
        if (status == EGL_TIMEOUT_EXPIRED_KHR) return WaitResult::TimedOut;
        // Any other status is an error, on which the pacer stops using fences.
        return WaitResult::Failed;
    }

    void destroy(Fence fence) override { destroy_(display_, fence); }
    void finish() override { glFinish(); }

private:
    EGLDisplay display_;
    PFNEGLCREATESYNCKHRPROC create_;
    PFNEGLCLIENTWAITSYNCKHRPROC wait_;
    PFNEGLDESTROYSYNCKHRPROC destroy_;
};

class FinishOnly : public GpuSync {
public:
    bool hasFences() const override { return false; }
    Fence createFence() override { return nullptr; }
    WaitResult wait(Fence, int64_t) override { return WaitResult::Failed; }
    void destroy(Fence) override {}
    void finish() override { glFinish(); }
};

} // namespace

std::unique_ptr<GpuSync> currentGpuSync()
{
    EGLDisplay display = eglGetCurrentDisplay();
    if (display == EGL_NO_DISPLAY ||
        !hasExtension(eglQueryString(display, EGL_EXTENSIONS), "EGL_KHR_fence_sync"))
        return std::make_unique<FinishOnly>();
    auto create = reinterpret_cast<PFNEGLCREATESYNCKHRPROC>(eglGetProcAddress("eglCreateSyncKHR"));
    auto wait = reinterpret_cast<PFNEGLCLIENTWAITSYNCKHRPROC>(eglGetProcAddress("eglClientWaitSyncKHR"));
    auto destroy = reinterpret_cast<PFNEGLDESTROYSYNCKHRPROC>(eglGetProcAddress("eglDestroySyncKHR"));
    // An extension can be listed while a function cannot be looked up, so all three are needed.
    if (!create || !wait || !destroy) return std::make_unique<FinishOnly>();
    return std::make_unique<EglSync>(display, create, wait, destroy);
}

} // namespace diffcase::host

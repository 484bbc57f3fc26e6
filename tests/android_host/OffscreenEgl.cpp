// libdiffcase_test_egl.so: the test's stand-in for what a phone's GL view
// does before it calls the game: an EGL pbuffer with an OpenGL ES 2 context,
// made current on the calling thread. Mesa's surfaceless platform needs no
// display; the default display is the fallback. Also reads back the pixels
// of the frame just drawn. Java side: com.qm.diffcase.test.OffscreenEgl.
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>
#include <jni.h>

#include <cstdio>
#include <vector>

namespace {

// The one set of EGL objects, shared by makeCurrent and release without a lock. makeCurrent stores
// each as it is created, so release can clean up after a failure halfway. Call release before
// another makeCurrent, which overwrites the handles.
EGLDisplay display = EGL_NO_DISPLAY;
EGLSurface surface = EGL_NO_SURFACE;
EGLContext context = EGL_NO_CONTEXT;

EGLDisplay openDisplay()
{
    // An extension function has to be looked up at run time. A non-null pointer does not prove
    // that the platform is supported, so the display it returns is checked as well.
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (getPlatformDisplay) {
        EGLDisplay d = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        // A display counts only once it initializes; otherwise the default one gets its turn.
        if (d != EGL_NO_DISPLAY && eglInitialize(d, nullptr, nullptr)) return d;
    }
    EGLDisplay d = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    if (d != EGL_NO_DISPLAY && eglInitialize(d, nullptr, nullptr)) return d;
    return EGL_NO_DISPLAY;
}

// Returns false so that a caller can report and give up in one statement. eglGetError also clears
// the error, and it shows success (0x3000) when a call worked but found nothing.
bool fail(const char* what)
{
    std::fprintf(stderr, "offscreen EGL: %s (error 0x%x)\n", what, unsigned(eglGetError()));
    return false;
}

bool makeCurrent(int width, int height)
{
    display = openDisplay();
    if (display == EGL_NO_DISPLAY) return fail("no EGL display");
    // Pairs of name and value, ended by EGL_NONE. The sizes are minimums, so the chosen config may
    // have more bits.
    const EGLint configAttributes[] = {EGL_SURFACE_TYPE,
                                       EGL_PBUFFER_BIT,
                                       EGL_RENDERABLE_TYPE,
                                       EGL_OPENGL_ES2_BIT,
                                       EGL_RED_SIZE,
                                       8,
                                       EGL_GREEN_SIZE,
                                       8,
                                       EGL_BLUE_SIZE,
                                       8,
                                       EGL_ALPHA_SIZE,
                                       8,
                                       EGL_DEPTH_SIZE,
                                       24,
                                       EGL_STENCIL_SIZE,
                                       8,
                                       EGL_NONE};
    EGLConfig config = nullptr;
    EGLint found = 0;
    // The call succeeds even when no config matches, so the count needs its own check.
    if (!eglChooseConfig(display, configAttributes, &config, 1, &found) || found == 0)
        return fail("no RGBA8 config with depth and stencil for a pbuffer");
    const EGLint surfaceAttributes[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
    surface = eglCreatePbufferSurface(display, config, surfaceAttributes);
    if (surface == EGL_NO_SURFACE) return fail("no pbuffer");
    // Selects the API that eglCreateContext uses on this thread, so it has to come first.
    if (!eglBindAPI(EGL_OPENGL_ES_API)) return fail("no OpenGL ES API");
    const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
    if (context == EGL_NO_CONTEXT) return fail("no OpenGL ES 2 context");
    // One surface serves for drawing and reading, so readPixels sees what was drawn. The context
    // is current on this thread only, and readPixels must be called on it too.
    if (!eglMakeCurrent(display, surface, surface, context))
        return fail("the context cannot be made current");
    return true;
}

} // namespace

extern "C" JNIEXPORT jboolean JNICALL Java_com_qm_diffcase_test_OffscreenEgl_makeCurrent(JNIEnv*, jclass,
                                                                                         jint width,
                                                                                         jint height)
{
    return makeCurrent(width, height) ? JNI_TRUE : JNI_FALSE;
}

// RGBA bytes of the current framebuffer, rows from the top.
extern "C" JNIEXPORT jbyteArray JNICALL Java_com_qm_diffcase_test_OffscreenEgl_readPixels(JNIEnv* env, jclass,
                                                                                          jint width,
                                                                                          jint height)
{
    if (width <= 0 || height <= 0) return nullptr;
    // Four bytes a pixel: 720 x 532 takes 2880 bytes a row and 1532160 in all.
    const size_t row = size_t(width) * 4;
    std::vector<unsigned char> pixels(row * size_t(height));
    // An error the frame left behind is reported, not blamed on the read.
    for (GLenum earlier; (earlier = glGetError()) != GL_NO_ERROR;)
        std::fprintf(stderr, "offscreen EGL: the frame left GL error 0x%x\n", unsigned(earlier));
    // The frame may have left another alignment. With 8, a row of 3 pixels would take 16 bytes
    // instead of 12, and the row offsets below would be wrong.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    if (GLenum error = glGetError(); error != GL_NO_ERROR) {
        std::fprintf(stderr, "offscreen EGL: glReadPixels failed with GL error 0x%x\n", unsigned(error));
        return nullptr;
    }
    jbyteArray out = env->NewByteArray(jsize(pixels.size()));
    // A Java exception is pending here, so return at once without further JNI calls.
    if (!out) return nullptr;
    // GL hands out the bottom row first, so the rows are copied in reverse: with a height of 4,
    // output row 0 comes from row 3.
    for (int y = 0; y < height; ++y)
        env->SetByteArrayRegion(out, jsize(size_t(y) * row), jsize(row),
                                reinterpret_cast<const jbyte*>(pixels.data() + size_t(height - 1 - y) * row));
    return out;
}

extern "C" JNIEXPORT void JNICALL Java_com_qm_diffcase_test_OffscreenEgl_release(JNIEnv*, jclass)
{
    if (display == EGL_NO_DISPLAY) return;
    // A context or surface that is current is destroyed only once it is let go, so it is detached
    // first. This works on the calling thread, which should be the one that called makeCurrent.
    eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (context != EGL_NO_CONTEXT) eglDestroyContext(display, context);
    if (surface != EGL_NO_SURFACE) eglDestroySurface(display, surface);
    eglTerminate(display);
    // Back to the empty state: a second release returns at once, and makeCurrent can start afresh.
    display = EGL_NO_DISPLAY;
    surface = EGL_NO_SURFACE;
    context = EGL_NO_CONTEXT;
}

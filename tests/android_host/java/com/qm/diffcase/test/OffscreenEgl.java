package com.qm.diffcase.test;

/**
 * What the phone's GL view would do before it calls the game: an OpenGL ES 2
 * context on an EGL pbuffer, current on the calling thread (from the test's
 * own helper library, libdiffcase_test_egl.so, not from the game's).
 */
final class OffscreenEgl {
    static {
        System.loadLibrary("diffcase_test_egl");
    }

    private OffscreenEgl() {
    }

    static native boolean makeCurrent(int width, int height);

    /** RGBA bytes of the frame just drawn, rows from the top; null on a GL error. */
    static native byte[] readPixels(int width, int height);

    static native void release();
}

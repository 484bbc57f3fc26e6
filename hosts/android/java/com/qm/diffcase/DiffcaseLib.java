package com.qm.diffcase;

/**
 * The entry points of libdiffcase.so. Every method except {@link #setPaths}
 * runs on the GL thread (the view queues input and lifecycle calls there);
 * a call from another thread is held by the library until the next frame.
 */
public final class DiffcaseLib {
    static {
        System.loadLibrary("diffcase");
    }

    private DiffcaseLib() {
    }

    /** Before the first surface: the folder for the save file, and the folder that holds res/. */
    public static native void setPaths(String writableDir, String assetRoot);

    /** A new GL context is current; the first call launches the game. False when it cannot draw. */
    public static native boolean surfaceCreated(int width, int height);

    /** The same context, a new surface size. */
    public static native void surfaceResized(int width, int height);

    /** One frame; 0 seconds means one frame interval. False once the game has ended. */
    public static native boolean frame(double elapsedSeconds);

    /** Pointer ids with their positions in surface pixels, origin at the top-left. */
    public static native void touchesBegan(int[] ids, float[] xs, float[] ys);

    public static native void touchesMoved(int[] ids, float[] xs, float[] ys);

    public static native void touchesEnded(int[] ids, float[] xs, float[] ys);

    public static native void touchesCancelled(int[] ids, float[] xs, float[] ys);

    public static native void backKey();

    /** The app goes to the background: the game stops stepping and its music pauses. */
    public static native void pause();

    public static native void resume();
}

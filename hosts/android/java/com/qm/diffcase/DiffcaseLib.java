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

    /**
     * Before the first surface: the folder for the save file, and the folder that holds res/.
     * Ignored once the game has launched.
     *
     * @throws IllegalArgumentException when a folder is null or empty, or the asset root has no res/
     */
    public static native void setPaths(String writableDir, String assetRoot);

    /**
     * A new GL context is current on the calling thread, which is the GL thread from now on; the first
     * call launches the game. False when it cannot draw: no context current, no renderer on it, or the
     * folders never set (a renderer already running is kept).
     *
     * @throws IllegalStateException while another thread is in a frame or surface call
     */
    public static native boolean surfaceCreated(int width, int height);

    /**
     * The same context, a new surface size.
     *
     * @throws IllegalStateException off the GL thread, or while another frame or surface call runs
     */
    public static native void surfaceResized(int width, int height);

    /**
     * One frame; 0 seconds means one frame interval. False once the game has ended.
     *
     * @throws IllegalStateException off the GL thread, or while another frame or surface call runs
     */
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

package com.qm.diffcase;

import android.content.Context;
import android.opengl.GLSurfaceView;
import android.view.MotionEvent;

import javax.microedition.khronos.egl.EGLConfig;
import javax.microedition.khronos.opengles.GL10;

/**
 * The game's surface. Its render thread is the engine's main thread: frames
 * run there, and touches, the back key and the lifecycle are queued onto it.
 */
public final class DiffcaseView extends GLSurfaceView implements GLSurfaceView.Renderer {
    private final Runnable onGameEnded;
    private boolean contextIsNew;
    private boolean ended;
    private long lastFrameNanos;

    public DiffcaseView(Context context, Runnable onGameEnded) {
        super(context);
        this.onGameEnded = onGameEnded;
        setEGLContextClientVersion(2);
        setEGLConfigChooser(8, 8, 8, 8, 24, 8); // the renderer clips with an 8-bit stencil
        setPreserveEGLContextOnPause(true);
        setRenderer(this);
    }

    @Override
    public void onSurfaceCreated(GL10 unused, EGLConfig config) {
        contextIsNew = true;
    }

    @Override
    public void onSurfaceChanged(GL10 unused, int width, int height) {
        if (contextIsNew) {
            contextIsNew = false;
            // A game that cannot draw on this context would show a blank window for good.
            if (!DiffcaseLib.surfaceCreated(width, height) && !ended) {
                ended = true;
                post(onGameEnded);
            }
        } else {
            DiffcaseLib.surfaceResized(width, height);
        }
        lastFrameNanos = 0;
    }

    @Override
    public void onDrawFrame(GL10 unused) {
        long now = System.nanoTime();
        double elapsed = lastFrameNanos == 0 ? 0 : (now - lastFrameNanos) / 1e9;
        lastFrameNanos = now;
        if (!DiffcaseLib.frame(elapsed) && !ended) {
            ended = true;
            post(onGameEnded);
        }
    }

    @Override
    public boolean onTouchEvent(MotionEvent event) {
        final int action = event.getActionMasked();
        final boolean onePointer = action == MotionEvent.ACTION_DOWN || action == MotionEvent.ACTION_POINTER_DOWN
                || action == MotionEvent.ACTION_UP || action == MotionEvent.ACTION_POINTER_UP;
        final int first = onePointer ? event.getActionIndex() : 0;
        final int count = onePointer ? 1 : event.getPointerCount();
        final int[] ids = new int[count];
        final float[] xs = new float[count];
        final float[] ys = new float[count];
        for (int i = 0; i < count; i++) {
            ids[i] = event.getPointerId(first + i);
            xs[i] = event.getX(first + i);
            ys[i] = event.getY(first + i);
        }
        switch (action) {
            case MotionEvent.ACTION_DOWN:
            case MotionEvent.ACTION_POINTER_DOWN:
                queueEvent(() -> DiffcaseLib.touchesBegan(ids, xs, ys));
                return true;
            case MotionEvent.ACTION_MOVE:
                queueEvent(() -> DiffcaseLib.touchesMoved(ids, xs, ys));
                return true;
            case MotionEvent.ACTION_UP:
            case MotionEvent.ACTION_POINTER_UP:
                queueEvent(() -> DiffcaseLib.touchesEnded(ids, xs, ys));
                return true;
            case MotionEvent.ACTION_CANCEL:
                queueEvent(() -> DiffcaseLib.touchesCancelled(ids, xs, ys));
                return true;
            default:
                return false;
        }
    }

    public void backKey() {
        queueEvent(DiffcaseLib::backKey);
    }

    /** From the activity's onPause: the game hears it before the render thread stops. */
    public void pauseGame() {
        queueEvent(DiffcaseLib::pause);
        onPause();
    }

    /** From the activity's onResume. */
    public void resumeGame() {
        onResume();
        queueEvent(DiffcaseLib::resume);
    }
}

package com.qm.diffcase.test;

import android.view.MotionEvent;

/** A touch event as the platform would hand it to the view: an action, its pointer and every pointer down. */
final class FakeMotionEvent extends MotionEvent {
    private final int action;
    private final int actionIndex;
    private final int[] ids;
    private final float[] xs;
    private final float[] ys;

    FakeMotionEvent(int action, int actionIndex, int[] ids, float[] xs, float[] ys) {
        this.action = action;
        this.actionIndex = actionIndex;
        this.ids = ids;
        this.xs = xs;
        this.ys = ys;
    }

    /** One finger: down, move, up or cancel. */
    static FakeMotionEvent single(int action, int id, float x, float y) {
        return new FakeMotionEvent(action, 0, new int[] {id}, new float[] {x}, new float[] {y});
    }

    @Override
    public int getActionMasked() {
        return action;
    }

    @Override
    public int getActionIndex() {
        return actionIndex;
    }

    @Override
    public int getPointerCount() {
        return ids.length;
    }

    @Override
    public int getPointerId(int index) {
        return ids[index];
    }

    @Override
    public float getX(int index) {
        return xs[index];
    }

    @Override
    public float getY(int index) {
        return ys[index];
    }
}

package android.view;

import android.content.Context;

public class View {
    public View(Context context) {
    }

    public boolean post(Runnable action) {
        action.run();
        return true;
    }

    public boolean onTouchEvent(MotionEvent event) {
        return false;
    }
}

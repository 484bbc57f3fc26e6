package android.app;

import android.content.Context;
import android.os.Bundle;
import android.view.View;

public class Activity extends Context {
    protected void onCreate(Bundle savedInstanceState) {
    }

    protected void onPause() {
    }

    protected void onResume() {
    }

    public void onBackPressed() {
    }

    public void finish() {
    }

    public void setContentView(View view) {
    }
}

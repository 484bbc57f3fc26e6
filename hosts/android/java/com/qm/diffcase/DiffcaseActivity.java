package com.qm.diffcase;

import android.app.Activity;
import android.os.Bundle;
import android.util.Log;

import com.qm.adscpi.QMAdsCpi;

import java.io.IOException;

/** The app's one activity: the game's view, the folders, and the lifecycle forwarded to the library. */
public class DiffcaseActivity extends Activity {
    private DiffcaseView view;

    @Override
    protected void onCreate(Bundle savedInstanceState) {
        super.onCreate(savedInstanceState);
        QMAdsCpi.init(this);
        String assetRoot;
        try {
            assetRoot = AssetInstaller.install(this);
        } catch (IOException e) {
            Log.e("diffcase", "the game's pictures and layouts could not be unpacked", e);
            finish();
            return;
        }
        DiffcaseLib.setPaths(getFilesDir().getAbsolutePath(), assetRoot);
        view = new DiffcaseView(this, this::finish);
        setContentView(view);
    }

    @Override
    protected void onPause() {
        if (view != null) {
            view.pauseGame();
        }
        super.onPause();
    }

    @Override
    protected void onResume() {
        super.onResume();
        if (view != null) {
            view.resumeGame();
        }
    }

    /** The game decides what back means (the main menu asks whether to leave). */
    @Override
    public void onBackPressed() {
        if (view != null) {
            view.backKey();
        }
    }
}

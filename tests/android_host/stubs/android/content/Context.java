package android.content;

import android.content.pm.PackageManager;
import android.content.res.AssetManager;

import java.io.File;

/** Compile-time stand-in with the shape of the platform class; a test may subclass it. */
public class Context {
    public static final String CONNECTIVITY_SERVICE = "connectivity";

    public Context getApplicationContext() {
        return this;
    }

    public File getFilesDir() {
        return new File(System.getProperty("java.io.tmpdir"));
    }

    public Object getSystemService(String name) {
        return null;
    }

    public void startActivity(Intent intent) {
    }

    public String getPackageName() {
        return "com.qm.diffcase";
    }

    public AssetManager getAssets() {
        return new AssetManager();
    }

    public PackageManager getPackageManager() {
        return new PackageManager();
    }
}

package com.qm.diffcase;

import android.content.Context;
import android.content.pm.PackageManager;
import android.content.res.AssetManager;

import java.io.File;
import java.io.FileOutputStream;
import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;

/**
 * The engine reads its assets from a folder, and an APK's assets are not
 * files: the first start after an install or an update copies assets/res
 * into the app's files folder. The copy is made beside the old one and
 * renamed into place, so an interrupted copy is never used.
 */
final class AssetInstaller {
    private AssetInstaller() {
    }

    /** The asset root (the folder that holds res/). */
    static String install(Context context) throws IOException {
        File root = new File(context.getFilesDir(), "assets");
        File stamp = new File(root, "installed");
        String want = installStamp(context);
        if (stamp.isFile() && want.equals(new String(Files.readAllBytes(stamp.toPath()), StandardCharsets.UTF_8))) {
            return root.getAbsolutePath();
        }
        File fresh = new File(context.getFilesDir(), "assets.new");
        deleteTree(fresh);
        copyTree(context.getAssets(), "res", new File(fresh, "res"));
        Files.write(new File(fresh, "installed").toPath(), want.getBytes(StandardCharsets.UTF_8));
        deleteTree(root);
        if (!fresh.renameTo(root)) {
            throw new IOException("cannot move " + fresh + " to " + root);
        }
        return root.getAbsolutePath();
    }

    private static String installStamp(Context context) throws IOException {
        try {
            return Long.toString(context.getPackageManager().getPackageInfo(context.getPackageName(), 0).lastUpdateTime);
        } catch (PackageManager.NameNotFoundException e) {
            throw new IOException("the app's own package is unknown", e);
        }
    }

    private static void copyTree(AssetManager assets, String path, File target) throws IOException {
        String[] children = assets.list(path);
        if (children == null || children.length == 0) {
            File parent = target.getParentFile();
            if (parent != null && !parent.isDirectory() && !parent.mkdirs()) {
                throw new IOException("cannot make " + parent);
            }
            try (InputStream in = assets.open(path); OutputStream out = new FileOutputStream(target)) {
                byte[] buffer = new byte[64 * 1024];
                for (int n; (n = in.read(buffer)) > 0; ) {
                    out.write(buffer, 0, n);
                }
            }
            return;
        }
        if (!target.isDirectory() && !target.mkdirs()) {
            throw new IOException("cannot make " + target);
        }
        for (String child : children) {
            copyTree(assets, path + "/" + child, new File(target, child));
        }
    }

    private static void deleteTree(File file) throws IOException {
        File[] children = file.listFiles();
        if (children != null) {
            for (File child : children) {
                deleteTree(child);
            }
        }
        if (file.exists() && !file.delete()) {
            throw new IOException("cannot delete " + file);
        }
    }
}

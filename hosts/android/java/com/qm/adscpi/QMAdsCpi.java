package com.qm.adscpi;

import android.content.Context;
import android.content.Intent;
import android.net.ConnectivityManager;
import android.net.NetworkInfo;
import android.net.Uri;
import android.util.Log;

import java.io.File;
import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.StandardCopyOption;
import java.util.UUID;

/**
 * The store and device service the game calls (static methods, found by name
 * and signature from native code). Before {@link #init} it knows no device:
 * no id, no network, and store pages do not open.
 */
public final class QMAdsCpi {
    private static final String TAG = "QMAdsCpi";
    private static final String DEVICE_ID_FILE = "device_id";
    private static volatile Context context;
    private static String deviceId;

    private QMAdsCpi() {
    }

    public static void init(Context appContext) {
        context = appContext.getApplicationContext();
    }

    /** A random id made on first use and kept in the app's files folder; "" without a context. */
    public static synchronized String getUUID() {
        Context c = context;
        if (c == null) {
            return "";
        }
        if (deviceId != null) {
            return deviceId;
        }
        File file = new File(c.getFilesDir(), DEVICE_ID_FILE);
        try {
            if (file.isFile()) {
                String kept = new String(Files.readAllBytes(file.toPath()), StandardCharsets.UTF_8).trim();
                if (!kept.isEmpty()) {
                    deviceId = kept;
                    return deviceId;
                }
            }
            String made = UUID.randomUUID().toString();
            File temporary = new File(c.getFilesDir(), DEVICE_ID_FILE + ".tmp");
            Files.write(temporary.toPath(), made.getBytes(StandardCharsets.UTF_8));
            Files.move(temporary.toPath(), file.toPath(), StandardCopyOption.REPLACE_EXISTING,
                    StandardCopyOption.ATOMIC_MOVE);
            deviceId = made;
        } catch (IOException e) {
            Log.w(TAG, "the device id cannot be kept", e);
            deviceId = UUID.randomUUID().toString(); // stable for this run at least
        }
        return deviceId;
    }

    public static boolean checkWifiAndGPRS() {
        Context c = context;
        if (c == null) {
            return false;
        }
        Object service = c.getSystemService(Context.CONNECTIVITY_SERVICE);
        if (!(service instanceof ConnectivityManager)) {
            return false;
        }
        NetworkInfo network = ((ConnectivityManager) service).getActiveNetworkInfo();
        return network != null && network.isConnected();
    }

    public static void openMarket(String address) {
        Context c = context;
        if (c == null || address == null || address.isEmpty()) {
            Log.w(TAG, "openMarket: nothing to open");
            return;
        }
        Intent intent = new Intent(Intent.ACTION_VIEW, Uri.parse(address));
        intent.addFlags(Intent.FLAG_ACTIVITY_NEW_TASK);
        try {
            c.startActivity(intent);
        } catch (RuntimeException e) {
            Log.w(TAG, "no store opens " + address, e);
        }
    }

    public static void rateUs() {
        Context c = context;
        if (c == null) {
            Log.w(TAG, "rateUs: no context");
            return;
        }
        openMarket("market://details?id=" + c.getPackageName());
    }
}

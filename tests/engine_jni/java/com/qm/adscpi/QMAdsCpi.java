package com.qm.adscpi;

import com.qm.jnitest.Recorder;

/** Test double of the store and device service. */
public final class QMAdsCpi {
    public static final Recorder recorder = new Recorder();
    private static volatile String uuid = "0f8c2a1e-5b7d-4c3a-9e21-6d4b8f0a7c55";

    public static String getUUID() { recorder.record("getUUID", ""); return uuid; }
    public static boolean checkWifiAndGPRS() {
        recorder.record("checkWifiAndGPRS", "");
        return recorder.answer("checkWifiAndGPRS");
    }
    public static void openMarket(String address) { recorder.record("openMarket", address); }
    public static void rateUs() { recorder.record("rateUs", ""); }

    public static void setUuid(String value) { uuid = value; }
    public static int calls(String name) { return recorder.calls(name); }
    public static String lastArgument(String name) { return recorder.lastArgument(name); }
    public static void setAnswer(String name, boolean value) { recorder.setAnswer(name, value); }
    public static void setThrowing(String name, boolean value) { recorder.setThrowing(name, value); }
    public static void reset() { recorder.reset(); uuid = "0f8c2a1e-5b7d-4c3a-9e21-6d4b8f0a7c55"; }
}

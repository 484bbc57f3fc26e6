package com.qm.ad;

import com.qm.jnitest.Recorder;

/** Test double of the ad service: counts calls, answers as scripted, reports outcomes from its own threads. */
public final class QMAd {
    public static final Recorder recorder = new Recorder();

    public static void closeBannerAd() { recorder.record("closeBannerAd", ""); }
    public static void showBannerAd(int kind) { recorder.record("showBannerAd", kind); }
    public static boolean hasFullAd(int kind) { recorder.record("hasFullAd", kind); return recorder.answer("hasFullAd"); }
    public static void showFullAd(int kind) { recorder.record("showFullAd", kind); }
    public static boolean hasRewardAd() { recorder.record("hasRewardAd", ""); return recorder.answer("hasRewardAd"); }
    public static void showRewardAd(int rewardId) { recorder.record("showRewardAd", rewardId); }

    public static native void rewardResult(boolean success, int rewardId);

    // Script and inspect the double from the test.
    public static int calls(String name) { return recorder.calls(name); }
    public static String lastArgument(String name) { return recorder.lastArgument(name); }
    public static void setAnswer(String name, boolean value) { recorder.setAnswer(name, value); }
    public static void setThrowing(String name, boolean value) { recorder.setThrowing(name, value); }
    public static void reset() { recorder.reset(); }

    /** Reports one outcome from a new Java thread and waits until it has been handed over. */
    public static void reportFromThread(boolean success, int rewardId) throws InterruptedException {
        Thread reporter = new Thread(() -> rewardResult(success, rewardId), "ad-reporter");
        reporter.start();
        reporter.join();
    }

    /** Reports outcomes 0..count-1 (odd ones earned) from a new Java thread without waiting. */
    public static void reportManyFromThread(int count) {
        Thread reporter = new Thread(() -> {
            for (int i = 0; i < count; ++i) rewardResult(i % 2 == 1, i);
        }, "ad-reporter-many");
        reporter.setDaemon(true);
        reporter.start();
    }
}

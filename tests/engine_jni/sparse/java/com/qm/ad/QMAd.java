package com.qm.ad;

/** An ad service that lacks most of its methods: only the banner can be shown and a video is said to be ready. */
public final class QMAd {
    private static int bannerCalls = 0;

    public static void showBannerAd(int kind) { ++bannerCalls; }
    public static boolean hasRewardAd() { return true; }
    /** Present under another signature than the one the game asks for. */
    public static boolean hasFullAd() { return true; }

    public static native void rewardResult(boolean success, int rewardId);

    public static int bannerCalls() { return bannerCalls; }
}

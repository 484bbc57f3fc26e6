package com.qm.ad;

import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;
import java.util.concurrent.atomic.AtomicBoolean;

/**
 * The ad service the game calls (static methods, found by name and signature
 * from native code). The ads themselves come from a {@link Service} that the
 * app installs; until then there are none. A rewarded video's outcome goes
 * back to the game once, through the native {@link #rewardResult}, on the
 * service's own reporting thread, whatever thread the ad network answered on.
 */
public final class QMAd {
    /** What an ad network offers the game. */
    public interface Service {
        void closeBanner();

        void showBanner(int kind);

        boolean hasFull(int kind);

        void showFull(int kind);

        boolean hasReward();

        /** Plays a video; calls {@code done} when it ends (any thread). */
        void showReward(int rewardId, RewardListener done);
    }

    public interface RewardListener {
        void finished(boolean earned);
    }

    /** No ads at all: nothing is ever ready. */
    public static final class NoAds implements Service {
        @Override
        public void closeBanner() {
        }

        @Override
        public void showBanner(int kind) {
        }

        @Override
        public boolean hasFull(int kind) {
            return false;
        }

        @Override
        public void showFull(int kind) {
        }

        @Override
        public boolean hasReward() {
            return false;
        }

        @Override
        public void showReward(int rewardId, RewardListener done) {
            done.finished(false);
        }
    }

    private static volatile Service service = new NoAds();
    private static final ExecutorService reporter = Executors.newSingleThreadExecutor(task -> {
        Thread thread = new Thread(task, "QMAd-reward");
        thread.setDaemon(true);
        return thread;
    });

    private QMAd() {
    }

    public static void setService(Service newService) {
        service = newService != null ? newService : new NoAds();
    }

    public static void closeBannerAd() {
        service.closeBanner();
    }

    public static void showBannerAd(int kind) {
        service.showBanner(kind);
    }

    public static boolean hasFullAd(int kind) {
        return service.hasFull(kind);
    }

    public static void showFullAd(int kind) {
        service.showFull(kind);
    }

    public static boolean hasRewardAd() {
        return service.hasReward();
    }

    public static void showRewardAd(final int rewardId) {
        final AtomicBoolean reported = new AtomicBoolean();
        // A network that reports twice (closed after finishing, say) pays once.
        service.showReward(rewardId, earned -> {
            if (reported.compareAndSet(false, true)) {
                reporter.execute(() -> rewardResult(earned, rewardId));
            }
        });
    }

    /** Implemented by libdiffcase.so: hands the outcome to the game's main thread. */
    public static native void rewardResult(boolean success, int rewardId);
}

package com.qm.diffcase.test;

import com.qm.ad.QMAd;

import java.util.List;
import java.util.concurrent.CopyOnWriteArrayList;

/** An ad network whose rewarded videos always play to the end, on a thread of their own. */
final class TestAds implements QMAd.Service {
    final List<String> calls = new CopyOnWriteArrayList<>();
    volatile String videoThread = "";

    @Override
    public void closeBanner() {
        calls.add("closeBanner");
    }

    @Override
    public void showBanner(int kind) {
        calls.add("showBanner " + kind);
    }

    @Override
    public boolean hasFull(int kind) {
        calls.add("hasFull " + kind);
        return false;
    }

    @Override
    public void showFull(int kind) {
        calls.add("showFull " + kind);
    }

    @Override
    public boolean hasReward() {
        calls.add("hasReward");
        return true;
    }

    @Override
    public void showReward(int rewardId, QMAd.RewardListener done) {
        calls.add("showReward " + rewardId);
        Thread video = new Thread(() -> {
            try {
                Thread.sleep(50); // the video plays
            } catch (InterruptedException e) {
                Thread.currentThread().interrupt();
            }
            videoThread = Thread.currentThread().getName();
            done.finished(true);
            done.finished(true); // a network that reports twice must pay once
        }, "test-video");
        video.start();
    }
}

// The reward mailbox: the video request, the outcome's way from the ad
// service's thread to the main thread, and the one-slot protocol.
#include "tests/game_ads/AdsTestSupport.h"

#include "game/ads/QMAdNatives.h"

#include <atomic>
#include <thread>

namespace {

using RewardMailboxTest = AdsTest;

// Follows a reward outcome from the native entry point, which may run on any thread, through a
// task on the main thread to the callback and into the mailbox. The mailbox holds one pair of id
// and result: a new outcome replaces the old one, and takeReward empties it only for a reader that
// names the id. A test has to install a callback before it delivers and step a frame before it
// reads. The last tests cover the request side, which checks that a video is ready and marks the
// ad start before showing it.
void installMailboxWriter() { QMAdSDK::rewardAdCallback_ = &ADsControl::writeRewardResult; }

// Posted outcomes run as tasks within a step; until then the mailbox does not change.
void stepFrame() { engine::Director::getInstance()->step(1.0f / 60); }

TEST_F(RewardMailboxTest, TwoOutcomesBeforeAnyReaderLeaveOnlyTheSecond)
{
    installMailboxWriter();
    Java_com_qm_ad_QMAd_rewardResult(nullptr, nullptr, 1, kRewardCoins);
    Java_com_qm_ad_QMAd_rewardResult(nullptr, nullptr, 0, kRewardHint);
    stepFrame();
    EXPECT_EQ(ADsControl::curVideoRewardID, kRewardHint);
    EXPECT_FALSE(ADsControl::RewardResult);
    // A read that does not name the waiting id gets nothing and leaves the slot full, so the
    // matching read after it still succeeds.
    EXPECT_FALSE(ADsControl::takeReward({kRewardCoins}).has_value());
    auto taken = ADsControl::takeReward({kRewardHint, kRewardExtraTime});
    ASSERT_TRUE(taken.has_value());
    EXPECT_EQ(taken->rewardId, kRewardHint);
    EXPECT_FALSE(taken->earned);
    EXPECT_EQ(ADsControl::curVideoRewardID, ADsControl::kMailboxEmpty);
}

TEST_F(RewardMailboxTest, AnIdOfAnotherScreenStaysUntilItsOwnerReads)
{
    // Writes straight into the mailbox from the main thread, so no frame is needed first.
    ADsControl::writeRewardResult(true, kRewardCoins);
    // The play scene reads each frame; the coin belongs to the shop or the win screen.
    for (int frame = 0; frame < 3; ++frame)
        EXPECT_FALSE(
            ADsControl::takeReward({kRewardHint, kRewardExtraTime, kRewardLivesMenu, kRewardLivesMap}));
    EXPECT_EQ(ADsControl::curVideoRewardID, kRewardCoins);
    auto taken = ADsControl::takeReward({kRewardCoins});
    ASSERT_TRUE(taken.has_value());
    EXPECT_TRUE(taken->earned);
    EXPECT_FALSE(ADsControl::takeReward({kRewardCoins})); // taken once only
}

TEST_F(RewardMailboxTest, TheOutcomeWaitsForTheMainThreadAndArrivesAsOnePair)
{
    installMailboxWriter();
    std::thread service([] { Java_com_qm_ad_QMAd_rewardResult(nullptr, nullptr, 2, kRewardLivesMap); });
    // After the join the outcome has surely been posted, so an empty mailbox here means that it is
    // waiting and not merely late.
    service.join();
    // Nothing changes off the main thread.
    EXPECT_EQ(ADsControl::curVideoRewardID, ADsControl::kMailboxEmpty);
    stepFrame();
    EXPECT_EQ(ADsControl::curVideoRewardID, kRewardLivesMap);
    EXPECT_TRUE(ADsControl::RewardResult); // any non-zero byte counts as earned
}

TEST_F(RewardMailboxTest, ManyOutcomesFromAnotherThreadNeverMixAResultWithAnotherId)
{
    // Filled by the callback, which runs inside stepFrame on this thread, so the list needs no
    // lock.
    std::vector<std::pair<bool, int>> delivered;
    QMAdSDK::rewardAdCallback_ = [&delivered](bool success, int id) {
        ADsControl::writeRewardResult(success, id);
        delivered.emplace_back(success, id);
    };
    constexpr int kCount = 2000;
    std::atomic<bool> done{false};
    std::thread service([&] {
        // The result is tied to the id, odd ids being earned, so a pair put together from two
        // outcomes would show: id 7 must come with true.
        for (int i = 0; i < kCount; ++i) Java_com_qm_ad_QMAd_rewardResult(nullptr, nullptr, i % 2, i);
        done = true;
    });
    // The order of the two tests matters. done is set after the last post, so once it reads true,
    // an empty task queue means that all outcomes were delivered.
    while (!done || engine::Director::getInstance()->pendingTaskCount() > 0) {
        stepFrame();
        // One step may deliver several outcomes and the mailbox keeps the last of them, so this
        // checks pairs only. The complete sequence is checked through delivered.
        if (ADsControl::curVideoRewardID != ADsControl::kMailboxEmpty) {
            EXPECT_EQ(ADsControl::RewardResult, ADsControl::curVideoRewardID % 2 == 1);
            ADsControl::curVideoRewardID = ADsControl::kMailboxEmpty;
        }
    }
    service.join();
    ASSERT_EQ(delivered.size(), size_t(kCount));
    for (int i = 0; i < kCount; ++i) EXPECT_EQ(delivered[i], std::make_pair(i % 2 == 1, i));
}

TEST_F(RewardMailboxTest, AnEmptySlotDropsTheOutcome)
{
    // No writer is installed in this test. It holds only if the callback slot is empty at the
    // start, with nothing left over from an earlier test.
    Java_com_qm_ad_QMAd_rewardResult(nullptr, nullptr, 1, kRewardCoins);
    stepFrame();
    EXPECT_EQ(ADsControl::curVideoRewardID, ADsControl::kMailboxEmpty);
}

TEST_F(RewardMailboxTest, AVideoIsRequestedOnlyWhenOneIsReady)
{
    ADsControl::writeRewardResult(true, kRewardLife); // an untaken outcome must survive asking
    bool ready = false;
    // Captured by reference, so the same registration answers no at first and yes once ready is
    // changed.
    registry->add("com.qm.ad.QMAd", "hasRewardAd", "()Z", [&ready](auto) { return engine::JniValue(ready); });
    bool markedBeforeShow = false;
    registry->add("com.qm.ad.QMAd", "showRewardAd", "(I)V", [&](std::span<const engine::JniValue> args) {
        markedBeforeShow =
            ADsControl::getInstance()->adShowing && ADsControl::getInstance()->markTime == clock.now();
        calls["showRewardAd"].emplace_back(args.begin(), args.end());
        return engine::JniValue();
    });

    EXPECT_FALSE(ADsControl::requestRewardVideo(kRewardHint));
    EXPECT_EQ(callCount("showRewardAd"), 0u);
    // A refused request must not mark an ad start, or the pacing would act as if an ad were
    // showing.
    EXPECT_FALSE(ADsControl::getInstance()->adShowing);
    EXPECT_EQ(ADsControl::getInstance()->markTime, 0.0);

    ready = true;
    EXPECT_TRUE(ADsControl::requestRewardVideo(kRewardHint));
    EXPECT_EQ(calls["showRewardAd"], (std::vector<std::vector<engine::JniValue>>{{int32_t(kRewardHint)}}));
    EXPECT_TRUE(markedBeforeShow);
    EXPECT_EQ(ADsControl::curVideoRewardID, kRewardLife);
    EXPECT_TRUE(ADsControl::RewardResult);
}

TEST_F(RewardMailboxTest, AMissingHasRewardAdRequestsNothing)
{
    // Registered so that a call would be counted; otherwise a count of zero would prove nothing.
    record("com.qm.ad.QMAd", "showRewardAd", "(I)V");
    EXPECT_FALSE(ADsControl::requestRewardVideo(kRewardExtraTime));
    EXPECT_EQ(callCount("showRewardAd"), 0u);
    EXPECT_EQ(logLines, std::vector<std::string>{kMissingPrefix + "hasRewardAd()"});
}

} // namespace

// The frame pacer against a stand-in for the GL driver's fences: when each
// fence may go, and what a frame that the driver never finishes does.
#include "hosts/desktop/FramePacer.h"

#include "engine/platform/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace diffcase::host {
namespace {

struct DriverState {
    double now = 0;     // seconds; a wait that times out moves it on by its length
    bool stuck = false; // fences made now do not signal
    int finishes = 0;
    // Starts at 1, so no fence is a null pointer and fence(n) names the nth one made.
    intptr_t next = 1;
    std::set<GpuSync::Fence> signalled, destroyed;
    std::vector<std::string> faults;
};

// Fences are plain numbers cast to pointers and are never dereferenced. Misuse is noted in faults,
// and TearDown turns it into a failure.
class StandInDriver : public GpuSync {
public:
    StandInDriver(std::shared_ptr<DriverState> state, bool fences) : state_(std::move(state)), fences_(fences)
    {
    }
    bool hasFences() const override { return fences_; }
    Fence createFence() override
    {
        Fence fence = reinterpret_cast<Fence>(state_->next++);
        // Decided when the fence is made: clearing stuck later does not signal older fences, so
        // tests insert those by hand.
        if (!state_->stuck) state_->signalled.insert(fence);
        return fence;
    }
    WaitResult wait(Fence fence, int64_t nanoseconds) override
    {
        if (state_->destroyed.count(fence)) state_->faults.push_back("a wait on a destroyed fence");
        if (state_->signalled.count(fence)) return WaitResult::Signalled;
        // Moves the fake clock by the time asked for, so a limit of 2 seconds passes without real
        // waiting.
        state_->now += double(nanoseconds) / 1e9;
        return WaitResult::TimedOut;
    }
    void destroy(Fence fence) override
    {
        if (!state_->signalled.count(fence)) state_->faults.push_back("an unsignalled fence destroyed");
        if (!state_->destroyed.insert(fence).second) state_->faults.push_back("a fence destroyed twice");
    }
    void finish() override { ++state_->finishes; }

private:
    std::shared_ptr<DriverState> state_;
    bool fences_;
};

GpuSync::Fence fence(intptr_t n) { return reinterpret_cast<GpuSync::Fence>(n); }

class FramePacerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::setLogSink([this](std::string_view line) { logged_.emplace_back(line); });
    }
    void TearDown() override
    {
        // The sink captures this fixture, so it is removed before logged_ goes away.
        engine::setLogSink({});
        // The streamed front() is evaluated only when the check fails, that is, when the list is
        // not empty.
        EXPECT_TRUE(driver_->faults.empty()) << driver_->faults.front();
    }

    std::unique_ptr<FramePacer> pacer(bool fences = true)
    {
        // The clock holds its own share of the state and reads the same now that timed-out waits
        // move on.
        return std::make_unique<FramePacer>(
            std::make_unique<StandInDriver>(driver_, fences), [state = driver_] { return state->now; },
            kLimit);
    }
    // One frame: swapped, then waited for before the next.
    static bool frame(
        FramePacer& p, const std::function<bool()>& stop = [] { return false; })
    {
        p.frameSubmitted();
        return p.waitForPrevious(stop);
    }
    bool loggedGivingUp() const
    {
        return std::any_of(logged_.begin(), logged_.end(), [](const std::string& line) {
            // Matches part of the pacer's log text, so rewording that message means changing this
            // too.
            return line.find("has not finished the previous frame") != std::string::npos;
        });
    }

    static constexpr double kLimit = 2.0;
    std::shared_ptr<DriverState> driver_ = std::make_shared<DriverState>();
    std::vector<std::string> logged_;
};

TEST_F(FramePacerTest, AFenceGoesOnlyOnceTheFrameAfterItHasFinishedToo)
{
    auto p = pacer();
    ASSERT_EQ(p->method(), FramePacer::Method::Fence);
    ASSERT_TRUE(frame(*p));
    EXPECT_TRUE(driver_->destroyed.empty()) << "the newest signalled fence stays";
    for (int n = 2; n <= 5; ++n) ASSERT_TRUE(frame(*p));
    // Fence n goes once fence n + 1 has signalled: after five frames 1 to 4 are gone and 5 is
    // kept.
    EXPECT_EQ(driver_->destroyed, (std::set<GpuSync::Fence>{fence(1), fence(2), fence(3), fence(4)}));
    EXPECT_EQ(p->fencesKept(), 1u);
    p.reset();
    EXPECT_FALSE(driver_->destroyed.count(fence(5))) << "the last one is left to the display";
    EXPECT_EQ(driver_->finishes, 0);
}

TEST_F(FramePacerTest, AFrameTheDriverNeverFinishesIsGivenUpAfterTheLimitAndTheRunGoesOn)
{
    auto p = pacer();
    ASSERT_TRUE(frame(*p));
    driver_->stuck = true;
    const double before = driver_->now;
    ASSERT_TRUE(frame(*p)); // fence 2 never signals
    EXPECT_GE(driver_->now - before, kLimit);
    // The wait is made in slices with the clock checked between them, so with a limit of 2.0 it
    // must end from 2.0 up to, but not including, 2.1 seconds.
    EXPECT_LT(driver_->now - before, kLimit + 0.1) << "one slice past the limit at most";
    EXPECT_TRUE(loggedGivingUp());
    EXPECT_EQ(p->framesGivenUp(), 1);

    // The driver comes back: frames go on, and the fence given up on goes
    // once it has signalled and a later frame has finished.
    driver_->stuck = false;
    // Fence 3 signals at once, but fence 2 still has not, so a later finished frame alone must not
    // release it.
    ASSERT_TRUE(frame(*p));
    EXPECT_FALSE(driver_->destroyed.count(fence(2)));
    driver_->signalled.insert(fence(2));
    ASSERT_TRUE(frame(*p)); // sees fence 2 signalled
    EXPECT_FALSE(driver_->destroyed.count(fence(2)));
    // The frame after the one that saw fence 2 signalled; only now may it be destroyed.
    ASSERT_TRUE(frame(*p));
    EXPECT_TRUE(driver_->destroyed.count(fence(2)));
    EXPECT_EQ(p->framesGivenUp(), 1);
}

TEST_F(FramePacerTest, ADriverStuckForGoodCostsEachFrameTheLimitAndNothingMore)
{
    auto p = pacer();
    driver_->stuck = true;
    for (int n = 1; n <= 4; ++n) {
        const double before = driver_->now;
        ASSERT_TRUE(frame(*p));
        EXPECT_LT(driver_->now - before, kLimit + 0.1);
    }
    EXPECT_EQ(p->framesGivenUp(), 4);
    // None of the four ever signalled, so all are still held.
    EXPECT_EQ(p->fencesKept(), 4u);
    p.reset(); // the stand-in fails the test if an unsignalled fence is destroyed
    EXPECT_TRUE(driver_->destroyed.empty());
}

TEST_F(FramePacerTest, AStopRequestCutsTheWaitShortAndTheFenceIsKept)
{
    auto p = pacer();
    driver_->stuck = true;
    int asked = 0;
    // The third question answers yes, so the wait returns false well before the limit and without
    // the log message.
    EXPECT_FALSE(frame(*p, [&] { return ++asked >= 3; }));
    EXPECT_EQ(asked, 3);
    EXPECT_LT(driver_->now, kLimit);
    EXPECT_FALSE(loggedGivingUp());
    // Asked again, the wait goes on for the same frame.
    driver_->signalled.insert(fence(1));
    // No frameSubmitted() in between, so this waits on fence 1 again.
    EXPECT_TRUE(p->waitForPrevious([] { return false; }));
    p.reset();
    // Fence 1 has signalled but is also the newest, so it is left alone, as in the first test.
    EXPECT_TRUE(driver_->destroyed.empty());
}

TEST_F(FramePacerTest, WithoutFencesEveryFrameIsFinished)
{
    auto p = pacer(false);
    ASSERT_EQ(p->method(), FramePacer::Method::Finish);
    for (int n = 0; n < 3; ++n) ASSERT_TRUE(frame(*p));
    // One finish for each submitted frame; the extra wait below must not add a fourth.
    EXPECT_EQ(driver_->finishes, 3);
    EXPECT_TRUE(p->waitForPrevious([] { return false; })) << "no frame since: nothing to wait for";
    EXPECT_EQ(driver_->finishes, 3);
}

} // namespace
} // namespace diffcase::host

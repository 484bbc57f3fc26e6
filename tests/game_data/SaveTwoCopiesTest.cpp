// Two processes on one data folder. Two saves in flight at once (processes
// that share the folder's lock, as a fork does) never leave a short file and
// both succeed; a second copy of the game, started while the first holds the
// folder, reads the save but never replaces it and says so, until the first
// has gone and it takes the folder, reading the save afresh.
#include "DataTestSupport.h"
#include "game/data/DataFolderLock.h"
#include "tests/support/ForkedChild.h"
#include "tests/support/ReapChild.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using SaveTwoCopiesTest = DataTest;
using Clock = std::chrono::steady_clock;
constexpr auto kDeadline = std::chrono::seconds(60);

// The exit status of child, or -1 when it has not ended by the deadline (it is then killed).
int waitForExit(pid_t child, Clock::time_point deadline)
{
    const std::optional<int> status = test_support::reapBefore(child, deadline);
    return status && WIFEXITED(*status) ? WEXITSTATUS(*status) : -1;
}

// The first copy of the game, in a child process on the same folder: it takes the
// folder and saves 40 coins, saves 70 when asked, and ends when told to.
class FirstCopy {
public:
    // Forks it; true once its first save is made. `relaunch` starts the game in the child.
    bool start(const std::function<void()>& relaunch)
    {
        const bool forked = child_.start([&](const test_support::ForkedChild::Line& test) {
            const auto deadline = Clock::now() + kDeadline;
            relaunch(); // takes the folder
            uiData::curCoin = 40;
            test.send(uiRms::writeRMS() ? kReady : kSaveFailed);
            if (test.receiveBefore(deadline) != kSave) return 1;
            uiData::curCoin = 70;
            test.send(uiRms::writeRMS() ? kSaved : kSaveFailed);
            return test.receiveBefore(deadline) == kQuit ? 0 : 1;
        });
        deadline_ = Clock::now() + kDeadline;
        return forked && child_.receiveBefore(deadline_) == kReady;
    }
    // True once the second save (70 coins) is made.
    bool saveAgain()
    {
        child_.send(kSave);
        return child_.receiveBefore(deadline_) == kSaved;
    }
    // The child's exit status (0: every step went as told), -1 when it did not end.
    int quit()
    {
        child_.send(kQuit);
        return child_.wait(deadline_);
    }

private:
    enum : uint8_t { kReady = 1, kSave = 2, kSaved = 3, kSaveFailed = 4, kQuit = 5 };
    test_support::ForkedChild child_;
    Clock::time_point deadline_;
};

TEST_F(SaveTwoCopiesTest, TwoSavesInFlightAtOnceNeverLeaveAShortFile)
{
    ASSERT_TRUE(uiRms::writeRMS()); // the folder's lock, shared by both writers below
    constexpr int kSaves = 200;
    pid_t writers[2];
    for (int w = 0; w < 2; ++w) {
        writers[w] = fork();
        ASSERT_GE(writers[w], 0);
        if (writers[w] == 0) {
            engine::setLogSink([](std::string_view) {});
            int failed = 0;
            for (int i = 0; i < kSaves; ++i) {
                uiData::curCoin = (w + 1) * 100000 + i;
                if (!uiRms::writeRMS()) ++failed;
            }
            _exit(failed == 0 ? 0 : 1);
        }
    }

    // Read the file all the while; every read finds a whole save.
    const auto deadline = Clock::now() + kDeadline;
    int reads = 0, shortReads = 0, status[2] = {-2, -2};
    while ((status[0] == -2 || status[1] == -2) && Clock::now() < deadline) {
        std::vector<uint8_t> bytes = saveBytes();
        ++reads;
        if (bytes.size() != save_layout::kFileSize) ++shortReads;
        for (int w = 0; w < 2; ++w) {
            int s = 0;
            if (status[w] == -2 && waitpid(writers[w], &s, WNOHANG) == writers[w])
                status[w] = WIFEXITED(s) ? WEXITSTATUS(s) : -1;
        }
    }
    for (int w = 0; w < 2; ++w)
        if (status[w] == -2) status[w] = waitForExit(writers[w], Clock::now());
    EXPECT_EQ(shortReads, 0) << "of " << reads << " reads";
    EXPECT_EQ(status[0], 0) << "every save of the first writer succeeds";
    EXPECT_EQ(status[1], 0) << "every save of the second writer succeeds";
    EXPECT_EQ(saveBytes().size(), save_layout::kFileSize);
    EXPECT_TRUE(temporaryFiles().empty());
}

TEST_F(SaveTwoCopiesTest, ASecondCopyReadsTheSaveButNeverReplacesIt)
{
    FirstCopy first;
    ASSERT_TRUE(first.start(relaunch));

    // This process is the second copy.
    relaunch();
    EXPECT_TRUE(logged("is in use by another running copy of the game"));
    EXPECT_EQ(uiData::curCoin, 40) << "the second copy reads the first one's save";
    uiData::curCoin = 99;
    logLines_.clear();
    EXPECT_FALSE(uiRms::writeRMS()) << "a save that was not made is not reported as made";
    EXPECT_TRUE(logged("file isNULL"));
    EXPECT_TRUE(logged("save: not saving " + savePath() +
                       ": another running copy of the game holds the data folder"));
    EXPECT_EQ(wordAt(saveBytes(), save_layout::kCurCoin), 40);
    EXPECT_EQ(uiData::curCoin, 99) << "its progress stays in memory";

    // The first copy goes on saving.
    EXPECT_TRUE(first.saveAgain());
    EXPECT_EQ(wordAt(saveBytes(), save_layout::kCurCoin), 70);

    EXPECT_FALSE(uiRms::retakeDataFolder()) << "the first copy still runs";
    EXPECT_TRUE(DataFolderLock::keptOutByAnotherCopy());

    // Once the first copy has ended, a save alone still writes nothing; taking
    // the folder reads the first copy's progress before this copy saves again.
    EXPECT_EQ(first.quit(), 0);
    EXPECT_FALSE(uiRms::writeRMS());
    EXPECT_EQ(wordAt(saveBytes(), save_layout::kCurCoin), 70);
    EXPECT_TRUE(uiRms::retakeDataFolder());
    EXPECT_FALSE(DataFolderLock::keptOutByAnotherCopy());
    EXPECT_EQ(uiData::curCoin, 70) << "the first copy's progress comes first";
    uiData::curCoin = 110;
    EXPECT_TRUE(uiRms::writeRMS());
    EXPECT_EQ(wordAt(saveBytes(), save_layout::kCurCoin), 110);
}

TEST_F(SaveTwoCopiesTest, RemovingTheLockFileDoesNotLetASecondCopySave)
{
    FirstCopy first;
    ASSERT_TRUE(first.start(relaunch));
    std::filesystem::remove(folder_ + "/" + DataFolderLock::kLockFileName);

    relaunch();
    EXPECT_TRUE(logged("is in use by another running copy of the game"));
    uiData::curCoin = 99;
    EXPECT_FALSE(uiRms::writeRMS());
    EXPECT_EQ(wordAt(saveBytes(), save_layout::kCurCoin), 40);

    EXPECT_TRUE(first.saveAgain()) << "the first copy goes on saving";
    EXPECT_EQ(wordAt(saveBytes(), save_layout::kCurCoin), 70);
    EXPECT_EQ(first.quit(), 0);
}

} // namespace

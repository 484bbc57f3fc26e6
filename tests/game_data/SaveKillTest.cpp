// A save killed at any moment never leaves a short or mixed file: a writer
// process saves in a loop and is killed with SIGKILL at random moments; after
// each kill the file is either absent or a complete save of one generation.
#include "DataTestSupport.h"

#include <chrono>
#include <csignal>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using SaveKillTest = DataTest;

// Every field that the writer sets carries the same generation number.
[[noreturn]] void saveGenerationsForever()
{
    engine::setLogSink([](std::string_view) {});
    for (int32_t generation = 1;; ++generation) {
        uiData::teachIndex = generation;
        uiData::curCoin = generation;
        uiData::HpNum = generation;
        uiData::mapInfo.fill(generation);
        uiDataTime::pickCount = generation;
        uiRms::writeRMS();
        if (generation == 1 << 30) _exit(0);
    }
}

TEST_F(SaveKillTest, AKilledSaveLeavesNoFileOrACompleteOne)
{
    std::mt19937 random(7);
    std::uniform_int_distribution<int> delayMicros(0, 3000);
    int complete = 0, absent = 0;

    for (int round = 0; round < 300; ++round) {
        // Now and then start without a file; some of those writers die before their first save.
        if (round % 5 == 0) std::filesystem::remove(savePath());
        int delay = round % 20 == 0 ? 0 : delayMicros(random);
        pid_t writer = fork();
        ASSERT_GE(writer, 0);
        if (writer == 0) saveGenerationsForever();

        if (round % 20 == 10) {
            // Started without a file: wait for the writer's first save, so that a kill after
            // a complete save is probed however slow the machine (or a sanitizer) is.
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
            while (!std::filesystem::exists(savePath()) && std::chrono::steady_clock::now() < deadline)
                std::this_thread::sleep_for(std::chrono::microseconds(500));
        } else {
            std::this_thread::sleep_for(std::chrono::microseconds(delay));
        }
        ASSERT_EQ(kill(writer, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(writer, &status, 0), writer);

        if (!std::filesystem::exists(savePath())) {
            ++absent;
            continue;
        }
        std::vector<uint8_t> bytes = saveBytes();
        ASSERT_EQ(bytes.size(), save_layout::kFileSize) << "round " << round;
        int32_t generation = wordAt(bytes, save_layout::kTeachIndex);
        EXPECT_GE(generation, 1);
        EXPECT_EQ(wordAt(bytes, save_layout::kCurCoin), generation) << "round " << round;
        EXPECT_EQ(wordAt(bytes, save_layout::kHpNum), generation) << "round " << round;
        EXPECT_EQ(wordAt(bytes, save_layout::kMapInfo + 499 * 4), generation) << "round " << round;
        EXPECT_EQ(wordAt(bytes, 12105), generation) << "round " << round;
        ++complete;

        uiData::resetForTests();
        uiRms::readRMS();
        EXPECT_EQ(uiData::curCoin, generation);
    }
    // Both outcomes happened, or the test did not probe what it claims to.
    EXPECT_GT(complete, 0);
    EXPECT_GT(absent, 0);
}

} // namespace

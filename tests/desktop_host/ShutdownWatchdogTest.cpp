// The shut-down's watchdog in a child process whose teardown never returns.
#include "hosts/desktop/ShutdownWatchdog.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <unistd.h>

namespace diffcase::host {
namespace {

using namespace std::chrono_literals;

[[noreturn]] void teardownThatNeverReturns()
{
    // pause() returns once a signal handler has run, so the loop is what keeps this from ever
    // returning.
    for (;;) pause();
}

// Each code is tried in a child process of its own, which must exit with that code and print the
// message matched here. Codes other than 0 show that the watchdog passes on the run's result.
TEST(ShutdownWatchdogDeathTest, ATeardownThatNeverReturnsEndsTheProcessWithTheRunsCode)
{
    // This style runs the test binary afresh for the child instead of continuing from a plain
    // fork, which matters where threads are involved.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (int code : {0, 3, 143}) {
        SCOPED_TRACE(code);
        EXPECT_EXIT(
            {
                armShutdownWatchdog(code, 50ms);
                teardownThatNeverReturns();
            },
            ::testing::ExitedWithCode(code), "the shut-down did not end within 50 ms; exiting with");
    }
}

// The first limit is 100 seconds, so an exit with 143 after 50 ms can only come from the second
// call.
TEST(ShutdownWatchdogDeathTest, ArmedAgainTheNewCodeCounts)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            armShutdownWatchdog(7, 100'000ms);
            armShutdownWatchdog(143, 50ms);
            teardownThatNeverReturns();
        },
        ::testing::ExitedWithCode(143), "exiting with 143");
}

TEST(ShutdownWatchdogTest, TheLimitComesFromTheEnvironmentWhenItIsAPositiveNumber)
{
    struct Case {
        const char* value; // null: unset
        std::chrono::milliseconds limit;
    };
    const Case cases[] = {
        {nullptr, kShutdownLimit}, {"250", 250ms},          {"0", kShutdownLimit},
        {"-5", kShutdownLimit},    {"12x", kShutdownLimit}, {"", kShutdownLimit},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value ? c.value : "(unset)");
        if (c.value) setenv("DIFFCASE_SHUTDOWN_LIMIT_MS", c.value, 1);
        else unsetenv("DIFFCASE_SHUTDOWN_LIMIT_MS");
        EXPECT_EQ(shutdownLimit(), c.limit);
    }
    // The environment belongs to the whole process, so later tests must not inherit the last
    // value.
    unsetenv("DIFFCASE_SHUTDOWN_LIMIT_MS");
}

} // namespace
} // namespace diffcase::host

/*
 * Checks that log messages are formatted as by printf and reach the installed sink as whole lines
 * with their bytes unchanged. Most tests use a fixture whose sink collects lines in a vector; the
 * last one removes the sink and captures what goes to stderr instead. The sink is global to the
 * process, so it has to be removed again before the objects it refers to are gone. Two tests cover
 * harder use: many threads logging at once, and a sink that logs and replaces itself while it is
 * running.
 */
#include "TempFolder.h"

#include "engine/platform/Log.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fcntl.h>
#include <mutex>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

class LogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The lambda holds a pointer to this fixture, which is why TearDown must remove it. The
        // view is copied into a string, as its bytes need not outlive the call.
        engine::setLogSink([this](std::string_view line) {
            std::lock_guard lock(mutex);
            lines.emplace_back(line);
        });
    }
    void TearDown() override { engine::setLogSink({}); }

    std::mutex mutex;
    std::vector<std::string> lines;
};

// Runs `body` with stderr sent to a file and answers what was written.
template <typename Body>
std::string captureStderr(Body body)
{
    TempFolder tmp;
    const std::string path = tmp.path() + "stderr.txt";
    // Flushes what is already buffered, so earlier output does not end up in the captured file.
    std::fflush(stderr);
    // Keeps a second descriptor for the real stderr, which the dup2 below would otherwise close
    // for good.
    int saved = dup(STDERR_FILENO);
    int file = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(file, STDERR_FILENO);
    close(file);
    body();
    // Must happen before stderr is switched back, or text still buffered would go to the real one
    // and be missing from the result.
    std::fflush(stderr);
    dup2(saved, STDERR_FILENO);
    close(saved);

    std::string out;
    if (std::FILE* in = std::fopen(path.c_str(), "rb")) {
        char buffer[4096];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, in)) > 0) out.append(buffer, n);
        std::fclose(in);
    }
    return out;
}

} // namespace

TEST_F(LogTest, FormatsLikePrintf)
{
    engine::log("level %d of %s: %.2f%%", 12, "chapter", 99.5);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "level 12 of chapter: 99.50%");
}

TEST_F(LogTest, BytesPassThroughUnchanged)
{
    const char gbk[] = "\xce\xb4\xd5\xd2\xb5\xbd"; // "not found" in GBK
    const char utf8[] = "\xe6\x9c\xaa\xe6\x89\xbe\xe5\x88\xb0";
    engine::log("%s", gbk);
    engine::log("file %s: %s", utf8, gbk);
    // Here the non-ASCII bytes are in the format string itself, not in an argument.
    engine::log("\xce\xb4\xd5\xd2\xb5\xbd %d", 7);
    engine::log("%s", "\x01\x7f\xff\xfe");
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], std::string(gbk));
    EXPECT_EQ(lines[1], std::string("file ") + utf8 + ": " + gbk);
    EXPECT_EQ(lines[2], std::string(gbk) + " 7");
    EXPECT_EQ(lines[3], "\x01\x7f\xff\xfe");
}

TEST_F(LogTest, SinkGetsLinesWithoutTheirNewline)
{
    engine::log("one\n");
    engine::log("two");
    // Just one trailing newline is taken off, so the second of the two stays in the line.
    engine::log("three\n\n");
    // An empty message still arrives as a line of its own.
    engine::log("%s", "");
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "one");
    EXPECT_EQ(lines[1], "two");
    EXPECT_EQ(lines[2], "three\n");
    EXPECT_EQ(lines[3], "");
}

TEST_F(LogTest, LongLinesAreKeptWhole)
{
    std::string longText(10000, 'q');
    // A lone lead byte in the middle is not valid UTF-8, so any conversion or cut at that point
    // would show.
    longText[5000] = '\xce';
    engine::log("<%s>", longText.c_str());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "<" + longText + ">");
}

TEST_F(LogTest, LinesFromManyThreadsArriveWhole)
{
    constexpr int kThreads = 8, kLines = 500;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < kLines; ++i) engine::log("thread %d line %d \xb5\xbd", t, i);
        });
    for (auto& thread : threads) thread.join();
    // 8 threads with 500 lines each make 4000. The vector is read without the mutex, because all
    // writers have been joined by now.
    ASSERT_EQ(lines.size(), size_t(kThreads * kLines));
    // Holds the next line number expected from each thread. Threads may interleave freely, but a
    // lost, doubled or reordered line within one thread breaks the count.
    std::vector<int> next(kThreads, 0);
    for (const std::string& line : lines) {
        int t = -1, i = -1;
        ASSERT_EQ(std::sscanf(line.c_str(), "thread %d line %d", &t, &i), 2) << line;
        ASSERT_TRUE(t >= 0 && t < kThreads);
        EXPECT_EQ(i, next[size_t(t)]++); // each thread's lines in its own order
        // The last three bytes are a space and the two non-ASCII ones; a line cut short or mixed
        // with another would not end this way.
        EXPECT_EQ(line.substr(line.size() - 3), " \xb5\xbd");
    }
}

TEST_F(LogTest, ASinkMayLogAndReplaceItself)
{
    // Logging from inside a sink would hang if a non-recursive lock were held during the call. The
    // sink also goes on running after it has been replaced, so its function must stay alive until
    // it returns. No mutex is taken here, as one thread does all the logging.
    engine::setLogSink([this](std::string_view line) {
        lines.emplace_back(line);
        if (line == "first") {
            engine::setLogSink(
                [this](std::string_view l) { lines.emplace_back("second sink: " + std::string(l)); });
            engine::log("inner");
        }
    });
    engine::log("first");
    engine::log("after");
    // "inner" comes before "after" and already goes to the new sink, so the replacement takes
    // effect at once, even within the outer call.
    EXPECT_EQ(lines, (std::vector<std::string>{"first", "second sink: inner", "second sink: after"}));
}

TEST(LogStderr, EmptySinkWritesLinesToStderr)
{
    engine::setLogSink({});
    std::string out = captureStderr([] {
        engine::log("hello %d", 1);
        engine::log("with newline\n");
        engine::log("\xce\xb4\xd5\xd2\xb5\xbd");
    });
    // Every line ends in exactly one newline: it is added where the message had none and not
    // doubled where it did.
    EXPECT_EQ(out, "hello 1\nwith newline\n\xce\xb4\xd5\xd2\xb5\xbd\n");
}

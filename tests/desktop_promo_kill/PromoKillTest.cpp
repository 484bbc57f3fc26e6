// Starts the desktop host on its own catalogue server again and again, kills
// it (SIGKILL) at a random moment while the catalogue downloads, and checks
// that every cache file left is absent or whole and belongs to the document
// beside it; at the end a start from that folder shows the promotion.
#include "game/ads/PromotionDocument.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <poll.h>
#include <random>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct Host {
    pid_t pid = -1;
    int output = -1; // the host's stdout and stderr
};

Host startHost(const std::vector<std::string>& arguments)
{
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(pipeFds[1], 1);
        ::dup2(pipeFds[1], 2);
        std::vector<char*> argv;
        std::string binary = DIFFCASE_HOST_BINARY;
        std::string noServers = "--no-servers"; // whatever listens on the build's default ports
        argv.push_back(binary.data());
        argv.push_back(noServers.data());
        std::vector<std::string> copies = arguments;
        for (auto& a : copies) argv.push_back(a.data());
        argv.push_back(nullptr);
        ::execv(binary.c_str(), argv.data());
        ::_exit(127);
    }
    ::close(pipeFds[1]);
    return {pid, pipeFds[0]};
}

// Reads the host's output until the text appears; false at the deadline or the end.
bool waitForOutput(const Host& host, const std::string& text, std::string& seen,
                   std::chrono::seconds deadline)
{
    const auto until = std::chrono::steady_clock::now() + deadline;
    char buffer[4096];
    while (seen.find(text) == std::string::npos) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        pollfd readable{host.output, POLLIN, 0};
        if (::poll(&readable, 1, int(left.count())) <= 0) continue;
        const ssize_t n = ::read(host.output, buffer, sizeof buffer);
        if (n <= 0) return false;
        seen.append(buffer, size_t(n));
    }
    return true;
}

int finish(Host& host)
{
    int status = 0;
    ::waitpid(host.pid, &status, 0);
    ::close(host.output);
    return status;
}

class PromoKillTest : public testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/diffcase-promo-kill-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        data = pattern;
        for (const auto& entry : fs::directory_iterator(fs::path(DIFFCASE_ASSET_ROOT) / "promo"))
            if (entry.path().extension() == ".png")
                pictures[readFile(entry.path())] = entry.path().stem().string();
        ASSERT_EQ(pictures.size(), 10u);
    }
    void TearDown() override { fs::remove_all(data); }

    std::vector<std::string> hostArguments() const
    {
        return {"--offscreen", "--simulate", "--serve-catalogue", "--data-dir", data.string()};
    }

    // Every cache file is absent or whole, and each picture is the one of the
    // app at its place in the document on disk.
    void checkCacheFiles(int run)
    {
        SCOPED_TRACE("after run " + std::to_string(run));
        std::vector<int32_t> ids;
        if (fs::exists(data / "config_1001.json")) {
            auto document = PromotionDocument::parse(readFile(data / "config_1001.json"));
            ASSERT_TRUE(document) << "a cut document";
            ids = document->promoAppIds;
        }
        for (int i = 0; i < 5; ++i) {
            for (const char* stem : {"icon_", "ad_full_"}) {
                const fs::path file = data / (stem + std::to_string(i) + ".png");
                if (!fs::exists(file)) continue;
                auto it = pictures.find(readFile(file));
                ASSERT_NE(it, pictures.end()) << file << " is not a whole sample picture";
                ASSERT_LT(size_t(i), ids.size()) << file << " without a document naming its app";
                const std::string expected =
                    std::string(stem[0] == 'i' ? "icon_" : "full_") + std::to_string(ids[size_t(i)]);
                EXPECT_EQ(it->second, expected) << file;
            }
        }
    }

    fs::path data;
    std::map<std::string, std::string> pictures; // bytes -> "icon_1002"
};

TEST_F(PromoKillTest, AHostKilledWhileDownloadingLeavesOnlyWholeCacheFiles)
{
    const char* runsText = std::getenv("DIFFCASE_PROMO_KILLS");
    const int runs = runsText ? std::atoi(runsText) : 100;
    std::mt19937 random(std::random_device{}());
    std::uniform_int_distribution<int> killAfterUs(0, 40000);
    for (int run = 0; run < runs; ++run) {
        if (random() % 2 == 0) { // half the runs start from nothing, the others from what the last left
            fs::remove_all(data);
            fs::create_directories(data);
        }
        std::vector<std::string> arguments = hostArguments();
        arguments.insert(arguments.end(), {"--frames", "100000"});
        Host host = startHost(arguments);
        ASSERT_GT(host.pid, 0);
        std::string seen;
        const bool serving =
            waitForOutput(host, "serving the sample catalogue", seen, std::chrono::seconds(60));
        std::this_thread::sleep_for(std::chrono::microseconds(killAfterUs(random)));
        ::kill(host.pid, SIGKILL);
        finish(host);
        ASSERT_TRUE(serving) << seen;
        checkCacheFiles(run);
        if (HasFatalFailure()) return;
    }

    // A start that is left to finish completes the cache and cleans up ...
    std::vector<std::string> arguments = hostArguments();
    arguments.insert(arguments.end(), {"--frames", "300"});
    Host host = startHost(arguments);
    std::string seen;
    waitForOutput(host, "\x01never", seen, std::chrono::seconds(60));
    EXPECT_EQ(finish(host), 0) << seen;
    checkCacheFiles(runs);
    for (const auto& entry : fs::directory_iterator(data))
        EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << entry.path();

    // ... and the next start shows the promotion button and the promotion.
    const fs::path script = data / "promotion.script";
    std::ofstream(script)
        << "wait 200\ntap-widget Button_4\nwait 40\ntap-widget Sprite_ad_full\nwait 5\nquit\n";
    arguments = hostArguments();
    arguments.insert(arguments.end(), {"--script", script.string()});
    host = startHost(arguments);
    seen.clear();
    waitForOutput(host, "\x01never", seen, std::chrono::seconds(60));
    const int status = finish(host);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << seen;
}

} // namespace

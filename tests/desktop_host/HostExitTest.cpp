// The host ends, and its process with it, while the promotion catalogue's
// server holds the request open without answering: the process exits with 0.
#include "hosts/desktop/DesktopHost.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

namespace diffcase::host {
namespace {

namespace fs = std::filesystem;

// Accepts connections on 127.0.0.1 and reads what comes, never answering.
class SilentServer {
public:
    bool start()
    {
        listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (listener_ < 0 || bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            listen(listener_, 8) != 0 ||
            getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            return false;
        port_ = ntohs(address.sin_port);
        std::thread([this] {
            for (;;) {
                const int connection = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
                if (connection < 0) return;
                char buffer[4096];
                while (recv(connection, buffer, sizeof buffer, 0) > 0) requestSeen_ = true;
                close(connection);
            }
        }).detach();
        return true;
    }
    bool requestSeen() const { return requestSeen_; }
    std::string base() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

private:
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> requestSeen_{false};
};

// Runs in the death test's own process: as main() does, the host runs, ends
// and is destroyed, SDL stops and the process exits, with the catalogue's
// request still waiting for its answer.
[[noreturn]] void runTheHostUntilTheRequestIsHeldThenExit()
{
    const fs::path data = fs::temp_directory_path() / ("diffcase-host-exit-" + std::to_string(::getpid()));
    fs::create_directories(data);
    auto* server = new SilentServer; // lives, holding the request, until the process ends
    if (!server->start()) std::_Exit(10);
    {
        ParsedOptions parsed =
            parseHostOptions({"--no-servers", "--offscreen", "--simulate", "--engine-demo", "--ads", "never",
                              "--data-dir", data.string(), "--catalogue", server->base()});
        if (!parsed.error.empty()) std::_Exit(11);
        DesktopHost host(parsed.options);
        if (!host.start()) std::_Exit(12);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!server->requestSeen() && std::chrono::steady_clock::now() < deadline)
            if (!host.runFrame()) std::_Exit(13);
        if (!server->requestSeen()) std::_Exit(14);
    }
    SDL_Quit();
    fs::remove_all(data);
    std::exit(0);
}

TEST(HostExitTest, TheProcessEndsWithZeroWhileTheCatalogueServerHoldsTheRequest)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(runTheHostUntilTheRequestIsHeldThenExit(), testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace diffcase::host

#pragma once
// A cpp-httplib server (HTTP or HTTPS) on 127.0.0.1 at a free port, serving
// on its own thread until the object goes away.
#include <httplib.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

template <typename ServerType>
class LoopbackServer {
public:
    template <typename... Args>
    explicit LoopbackServer(Args&&... args) : server_(std::forward<Args>(args)...)
    {
        server_.set_tcp_nodelay(true); // else every HTTPS request stalls for ~40 ms
    }
    ~LoopbackServer() { stop(); }

    ServerType& operator*() { return server_; }
    ServerType* operator->() { return &server_; }

    // Binds (the socket listens from here on) and serves on a thread. False when it cannot bind.
    bool start()
    {
        port_ = server_.bind_to_any_port("127.0.0.1");
        if (port_ <= 0) return false;
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // stop() only reaches a server that is already running; one stopped before its
        // thread got that far would serve (and block the join) for ever.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!server_.is_running() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return true;
    }

    void stop()
    {
        if (thread_.joinable()) {
            server_.stop();
            thread_.join();
        }
    }

    int port() const { return port_; }
    std::string url(const std::string& scheme, const std::string& path) const
    {
        return scheme + "://127.0.0.1:" + std::to_string(port_) + path;
    }

private:
    ServerType server_;
    int port_ = 0;
    std::thread thread_;
};

// diffcase-leaderboard: the game's leaderboard server. See docs/leaderboard.md.
#include "servers/leaderboard/Api.h"
#include "servers/leaderboard/RedisStore.h"
#include "servers/leaderboard/ServerLog.h"
#include "servers/leaderboard/ServerOptions.h"
#include "servers/leaderboard/SqliteStore.h"

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <memory>
#include <mutex>
#include <pthread.h>
#include <thread>

using namespace leaderboard;

namespace {

std::unique_ptr<Store> openStore(const ServerOptions& o, std::string& error)
{
    if (o.storeKind == ServerOptions::StoreKind::Redis)
        return RedisStore::open(o.redisHost, o.redisPort, error);
    return SqliteStore::open(o.sqlitePath, error, o.sqliteFullSync);
}

std::string storeName(const ServerOptions& o)
{
    if (o.storeKind == ServerOptions::StoreKind::Redis)
        return "redis://" + o.redisHost + ":" + std::to_string(o.redisPort);
    return "sqlite:" + o.sqlitePath;
}

} // namespace

int main(int argc, char** argv)
{
    std::string error;
    // The program name is skipped. A bad command line exits with 2, a failure to start or to serve
    // with 1.
    const auto options = parseServerOptions(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::fprintf(stderr, "diffcase-leaderboard: %s\n%s", error.c_str(), kServerUsage);
        return 2;
    }

    // Every thread started from here on leaves SIGTERM and SIGINT to the waiter below.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    // New threads inherit this mask, so it must be set before the store or the server can start
    // one. sigwait also needs the signals blocked, or their default action would end the process.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    // Writing to a connection the client has closed would otherwise kill the process; now the
    // write just fails.
    std::signal(SIGPIPE, SIG_IGN);

    const std::unique_ptr<Store> store = openStore(*options, error);
    if (!store) {
        serverLog("%s", error.c_str());
        return 1;
    }
    // Declared after the store and before the server, so the handlers' reference to it stays valid
    // until the server is gone.
    Api api(*store, {options->deviceLimit, options->addressLimit, {}});

    const bool secure = !options->certFile.empty();
    std::unique_ptr<httplib::Server> server;
    if (secure) {
        auto ssl = std::make_unique<httplib::SSLServer>(options->certFile.c_str(), options->keyFile.c_str());
        if (!ssl->is_valid()) {
            serverLog("cannot use the certificate %s with the key %s", options->certFile.c_str(),
                      options->keyFile.c_str());
            return 1;
        }
        server = std::move(ssl);
    } else {
        server = std::make_unique<httplib::Server>();
    }
    const int threads = options->threads;
    // The server takes ownership of the queue, hence the plain new.
    server->new_task_queue = [threads] { return new httplib::ThreadPool(size_t(threads)); };
    server->set_tcp_nodelay(true);
    server->set_payload_max_length(kMaxBodyBytes);
    // A connection occupies a request thread while it is served, so these limits, in seconds,
    // bound how long a stalled client can hold one.
    server->set_read_timeout(5);
    server->set_write_timeout(5);
    // Short: a stop waits for every idle kept-alive connection to time out.
    server->set_keep_alive_timeout(1);

    const std::string origin = options->allowedOrigin;
    // Runs on several request threads at once. The origin must match exactly, and Vary tells
    // caches that the reply depends on it.
    const auto serve = [&api, origin](const httplib::Request& req, httplib::Response& res) {
        if (!origin.empty() && req.get_header_value("Origin") == origin) {
            res.set_header("Access-Control-Allow-Origin", origin);
            res.set_header("Vary", "Origin");
        }
        ApiRequest request{req.method,      req.path,          {req.params.begin(), req.params.end()},
                           req.remote_addr, req.target.size(), req.body.size()};
        ApiReply reply = api.handle(request);
        res.status = reply.httpStatus;
        res.set_content(std::move(reply.body), "application/json");
    };
    // The pattern takes every path, so telling endpoints apart is left to api.handle.
    server->Get(R"(/.*)", serve);
    server->Post(R"(/.*)", serve);
    // Also called for error statuses that api.handle chose; the body check keeps those replies as
    // they are.
    server->set_error_handler([](const httplib::Request&, httplib::Response& res) {
        if (res.body.empty()) res.set_content(R"({"status":0,"msg":"refused"})", "application/json");
    });
    server->set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
        res.status = 500;
        res.set_content(R"({"status":0,"msg":"server error"})", "application/json");
    });

    // Binding is separate from listening so that the ready line can show the real port when 0 was
    // asked for.
    int port = options->port;
    if (port == 0) {
        port = server->bind_to_any_port(options->host);
    } else if (!server->bind_to_port(options->host, port)) {
        port = -1;
    }
    if (port <= 0) {
        serverLog("cannot listen on %s:%d", options->host.c_str(), options->port);
        return 1;
    }

    std::mutex listenMutex;
    std::condition_variable listenChanged;
    // Guarded by listenMutex: set by this thread once listening is over, read by the waiter.
    bool listenEnded = false;
    std::thread waiter([&] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        serverLog("stopping (signal %d)", signal);
        // A stop that comes before the listen loop has begun does nothing, and the loop would then
        // serve for ever: wait until it runs (or has ended by itself) and stop it then.
        std::unique_lock<std::mutex> lock(listenMutex);
        // Nothing signals the moment the server starts running, so it is polled every 10 ms; the
        // notification serves only listenEnded.
        while (!listenEnded && !server->is_running())
            listenChanged.wait_for(lock, std::chrono::milliseconds(10));
        if (!listenEnded) server->stop();
    });
    // An IPv6 address needs brackets before a port: ::1 is shown as [::1]:8080.
    const std::string host =
        options->host.find(':') != std::string::npos ? "[" + options->host + "]" : options->host;
    std::printf("diffcase-leaderboard: ready on %s://%s:%d, store %s\n", secure ? "https" : "http",
                host.c_str(), port, storeName(*options).c_str());
    // Output to a pipe is buffered, so without the flush a parent process waiting for this line
    // might not see it.
    std::fflush(stdout);

    // Blocks until the waiter stops the server or the socket fails.
    const bool served = server->listen_after_bind();
    // A listen that ended by itself: wake the waiter so it can be joined.
    if (!served) serverLog("the listening socket failed");
    {
        std::lock_guard<std::mutex> lock(listenMutex);
        listenEnded = true;
    }
    listenChanged.notify_all();
    // After a failed listen the waiter still sits in sigwait, which the notification cannot wake,
    // so the log names SIGTERM though none came from outside. After an ordinary stop it is past
    // sigwait, and the signal stays blocked and without effect.
    pthread_kill(waiter.native_handle(), SIGTERM);
    waiter.join();
    serverLog("stopped");
    return served ? 0 : 1;
}

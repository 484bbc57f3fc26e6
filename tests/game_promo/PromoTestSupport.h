/*
 * Lets a test run the promotion catalogue's downloads end to end while it decides what each
 * address answers. A test sets overrides or stalls on a catalogue server, points the settings at
 * it with useServers(), then calls startCatalogue(), which builds a new catalogue and pumps
 * replies through settle() on the test's own thread. The servers answer on other threads, so their
 * overrides, stalls and request counts share one mutex. Until useServers() is called, both
 * addresses lead to closed ports, so a download fails on this machine.
 */
#pragma once
// Real catalogue servers on 127.0.0.1 (the configuration server over HTTP, the
// mirror over HTTPS with a certificate made at test time) serving the sample
// catalogue of the asset root, and a fixture holding a temporary data folder,
// the store service's two calls and a main thread that takes HTTP replies.
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/Log.h"
#include "engine/platform/jni/JniBridge.h"
#include "engine/platform/jni/NativeRegistry.h"
#include "engine_http/LoopbackServer.h"
#include "game/ads/HttpGetAdsData.h"
#include "game/ads/PromotionSettings.h"
#include "support/HeadlessDirector.h"
#include "tests/support/GameSandbox.h"
#include "tests/support/LoopbackCertificate.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace promo_test {

inline std::string readFile(const std::filesystem::path& path)
{
    // A file that cannot be opened gives an empty string, not an error, so a comparison against an
    // expected picture fails but a check for absence needs exists().
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

inline std::filesystem::path promoFolder() { return std::filesystem::path(DIFFCASE_ASSET_ROOT) / "promo"; }

// The sample document with its picture addresses pointing at base.
inline std::string sampleDocument(const std::string& base)
{
    std::string text = readFile(promoFolder() / "config_1001.json");
    const std::string sampleBase = "http://127.0.0.1:18080/";
    // The search resumes behind the inserted base. Starting again at the same place would loop
    // forever if base equals or contains the sample address. The base must end in a slash, because
    // the one it replaces does.
    for (size_t at = text.find(sampleBase); at != std::string::npos;
         at = text.find(sampleBase, at + base.size()))
        text.replace(at, sampleBase.size(), base);
    return text;
}

using test_support::Certificate;
using test_support::certificate;

// Serves "/config/config_1001.json" and "/promo/<file>". By default the sample
// document (its pictures on this same server) and the sample pictures;
// overrides replace a path's body, stalls hold a path's reply until released.
template <typename ServerType>
class CatalogueServer {
public:
    template <typename... Args>
    explicit CatalogueServer(const std::string& scheme, Args&&... args)
        : scheme_(scheme), server_(std::forward<Args>(args)...)
    {
        // The handler keeps a pointer to this object, so the object has to stay at its address
        // while the server runs.
        auto handler = [this](const httplib::Request& request, httplib::Response& response) {
            serve(request, response);
        };
        server_->Get(R"(/.*)", handler);
        server_->set_keep_alive_max_count(1); // stop() then waits for no idle connection
    }
    // Stopping here, before the members go, matters: the mutex, the condition variable and the
    // maps are declared after server_ and so are destroyed before it, while a running handler
    // still uses them.
    ~CatalogueServer() { stop(); }

    bool start() { return server_.start(); }
    void stop()
    {
        {
            // Release comes before server_.stop(), since a handler held by stall() would otherwise
            // keep its connection busy while the server shuts down. The flag is never set back, so
            // one stop() ends all stalls for good.
            std::lock_guard lock(mutex_);
            released_ = true;
        }
        wake_.notify_all();
        server_.stop();
    }
    std::string base() const { return server_.url(scheme_, "/"); }

    void setBody(const std::string& path, std::string body)
    {
        std::lock_guard lock(mutex_);
        bodies_[path] = std::move(body);
    }
    void setMissing(const std::string& path) { setBody(path, kMissing); }
    void stall(const std::string& path)
    {
        std::lock_guard lock(mutex_);
        stalled_.push_back(path);
    }
    int requestsFor(const std::string& path) const
    {
        // Counts a request as soon as it arrives, so stalled ones and those answered with 404 are
        // included. An address that was never asked for gives 0.
        std::lock_guard lock(mutex_);
        auto it = counts_.find(path);
        return it == counts_.end() ? 0 : it->second;
    }
    int pictureRequests() const
    {
        std::lock_guard lock(mutex_);
        int total = 0;
        for (const auto& [path, count] : counts_)
            if (path.rfind("/promo/", 0) == 0) total += count;
        return total;
    }

private:
    // Marks a path as missing within the map of bodies. It starts with a control byte, which
    // neither a JSON document nor a PNG file does, so it cannot be mistaken for real content.
    static constexpr const char* kMissing = "\x01missing";

    void serve(const httplib::Request& request, httplib::Response& response)
    {
        std::string body;
        bool found = false;
        bool overridden = false;
        {
            // Waiting gives up the lock, so other paths are still served during a stall. The
            // override is looked up after the wait, so a body set meanwhile is the one sent, and
            // it is copied because setBody() may replace it once the lock is gone.
            std::unique_lock lock(mutex_);
            ++counts_[request.path];
            if (std::find(stalled_.begin(), stalled_.end(), request.path) != stalled_.end())
                wake_.wait(lock, [this] { return released_; });
            auto it = bodies_.find(request.path);
            if (it != bodies_.end()) {
                overridden = true;
                found = it->second != kMissing;
                body = it->second;
            }
        }
        // An overridden path never falls back to the sample files; that is how setMissing() yields
        // 404 for a picture that exists on disk.
        if (!overridden) {
            if (request.path == "/config/config_1001.json") {
                body = sampleDocument(base());
                found = true;
            } else if (request.path.rfind("/promo/", 0) == 0 &&
                       request.path.find("..") == std::string::npos) {
                // Seven is the length of "/promo/": "/promo/icon_1005.png" becomes
                // "icon_1005.png".
                const auto file = promoFolder() / request.path.substr(7);
                found = std::filesystem::exists(file);
                if (found) body = readFile(file);
            }
        }
        if (!found) {
            response.status = 404;
            return;
        }
        response.set_content(body,
                             request.path.size() > 4 && request.path.substr(request.path.size() - 4) == ".png"
                                 ? "image/png"
                                 : "application/json");
    }

    std::string scheme_;
    LoopbackServer<ServerType> server_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    bool released_ = false;
    std::map<std::string, std::string> bodies_;
    std::vector<std::string> stalled_;
    std::map<std::string, int> counts_;
};

using HttpCatalogue = CatalogueServer<httplib::Server>;
using HttpsCatalogue = CatalogueServer<httplib::SSLServer>;

// A port on 127.0.0.1 on which nothing listens.
inline int closedPort()
{
    httplib::Server probe;
    const int port = probe.bind_to_any_port("127.0.0.1");
    return port; // the probe closes its socket when it goes
}

// Cases derive from this and call startCatalogue() once their servers and settings are in place.
class PromoTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(certificate().made) << "openssl could not make a certificate";
        sandbox.open(DIFFCASE_ASSET_ROOT, "promo");
        test_support::runFreshScene(view, scene, "promo");
        // Reads networkUp at each call, so a case can cut the network halfway through.
        registry->add("com/qm/adscpi/QMAdsCpi", "checkWifiAndGPRS", "()Z",
                      [this](auto) { return engine::JniValue(networkUp); });
        registry->add("com/qm/adscpi/QMAdsCpi", "openMarket", "(Ljava/lang/String;)V",
                      [this](std::span<const engine::JniValue> args) {
                          openedAddresses.push_back(std::get<std::string>(args[0]));
                          return engine::JniValue();
                      });
        // Replies wait for settle(): the sandbox leaves no main-thread poster.
        HttpGetAdsData::setRandomSourceForTests([] { return 0u; });

        settings = PromotionSettings::buildDefaults();
        // Nothing answers at these addresses, so a case that names only one server sees the other
        // one fail.
        settings.primaryBase = "http://127.0.0.1:" + std::to_string(closedPort()) + "/";
        settings.mirrorBase = "https://127.0.0.1:" + std::to_string(closedPort()) + "/";
        settings.caFile = certificate().cert;
        settings.connectTimeoutSeconds = 2;
        settings.documentTimeoutSeconds = 0.5; // the stalling server's case waits this long
        settings.pictureTimeoutSeconds = 5;
        PromotionSettings::set(settings);
    }
    void TearDown() override
    {
        // Outstanding replies are run first, while the scene and the data folder they may touch
        // still exist; the sandbox closes last.
        settle();
        view = nullptr;
        scene = nullptr;
        sandbox.close();
    }

    void useServers(const std::string& primary, const std::string& mirror)
    {
        // An empty address keeps the present one, so a case can replace just one side.
        if (!primary.empty()) settings.primaryBase = primary;
        if (!mirror.empty()) settings.mirrorBase = mirror;
        PromotionSettings::set(settings);
    }

    // Runs every reply on this (the main) thread until no request is left,
    // the replies' own follow-up requests included; false past the deadline.
    static bool settle(std::chrono::seconds deadline = std::chrono::seconds(30))
    {
        const auto until = std::chrono::steady_clock::now() + deadline;
        auto& client = engine::HttpClient::getInstance();
        while (std::chrono::steady_clock::now() < until) {
            const size_t ran = engine::HttpClient::deliverResponses();
            // A reply can be queued between the first delivery and the moment the pending count
            // reads zero. The second delivery catches it; if it ran anything, the loop goes on,
            // because that reply may have started a new request.
            if (ran == 0 && client.pendingCount() == 0 && engine::HttpClient::deliverResponses() == 0)
                return true;
            if (ran == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }

    // A run of the game: a new catalogue that loads the cache and downloads.
    HttpGetAdsData* startCatalogue()
    {
        // Pointers from an earlier startCatalogue() must not be used after this reset. The check
        // below is an EXPECT because an ASSERT cannot return from a function with a result.
        HttpGetAdsData::resetForTests();
        HttpGetAdsData* catalogue = HttpGetAdsData::getInstance();
        EXPECT_TRUE(settle()) << "the downloads did not end";
        return catalogue;
    }

    std::string cacheFile(const std::string& name) const { return readFile(dataFolder + "/" + name); }
    bool cacheExists(const std::string& name) const
    {
        return std::filesystem::exists(dataFolder + "/" + name);
    }
    bool logged(const std::string& part) { return sandbox.logged(part); }

    // Must stay ahead of the reference members below, which are bound to its fields during
    // construction.
    test_support::GameSandbox sandbox;
    engine::RefPtr<engine::View> view;
    engine::RefPtr<engine::Scene> scene;
    std::string& dataFolder = sandbox.dataFolder;
    PromotionSettings settings;
    std::shared_ptr<engine::NativeRegistry>& registry = sandbox.registry;
    bool networkUp = true;
    std::vector<std::string> openedAddresses;
    std::mutex& logMutex = sandbox.logMutex;
    std::vector<std::string>& logLines = sandbox.logLines;
};

} // namespace promo_test

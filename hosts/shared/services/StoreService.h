#pragma once
// The desktop's store and device service, answering the four static methods of
// the Java store class from the native registry: a device id kept in the data
// folder, a network check, and store pages that are logged rather than opened.
#include "engine/platform/jni/NativeRegistry.h"

#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace diffcase::services {

struct StoreServiceOptions {
    std::string dataDir;  // holds the device id file; empty: the engine's writable folder
    bool offline = false; // the network check answers false
    // The page rateUs would open.
    std::string ratePage = "https://store.example/apps/diffcase/reviews";
    // Receives each address that would be opened (http and https only); empty: log only.
    std::function<void(const std::string&)> openAddress;
};

class StoreService : public std::enable_shared_from_this<StoreService> {
public:
    static constexpr const char* kDeviceIdFile = "device_id";

    explicit StoreService(StoreServiceOptions options);
    // Registers the four methods under "com.qm.adscpi.QMAdsCpi". The service
    // must be owned by a shared_ptr; once it is gone the methods answer as if
    // nothing were there (empty id, no network).
    void registerIn(engine::NativeRegistry& registry);

    // A random UUID, made on first use and kept in the data folder; a file
    // that holds no UUID is replaced. When it cannot be kept, the id still
    // stays the same for as long as the service lives.
    std::string getUUID();
    bool checkWifiAndGPRS() const { return !options_.offline; }
    void openMarket(const std::string& address);
    void rateUs();

private:
    void open(const char* what, const std::string& address);

    StoreServiceOptions options_;
    std::mutex idMutex_; // the bridge may be called from any thread
    std::string deviceId_;
};

// True for an http or https address with a host and no spaces or control characters.
bool isWebAddress(const std::string& address);
// A lowercase version-4 UUID from the system's random source.
std::string makeRandomUuid();
bool isUuid(const std::string& text);

} // namespace diffcase::services

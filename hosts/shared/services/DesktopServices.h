#pragma once
// The desktop's stand-ins for the app's Java ad service and store service,
// registered in a native registry that becomes the JNI bridge's backend. The
// host calls registerDesktopServices once at start, before the game launches.
//
// Host options worth offering: --ads available|never|failing, --offline.
#include "hosts/shared/services/SimulatedAdService.h"
#include "hosts/shared/services/StoreService.h"

#include <memory>
#include <string>

namespace diffcase::services {

struct DesktopServicesOptions {
    std::string dataDir; // the player data folder (keeps the device id)
    AdsMode ads = AdsMode::Available;
    bool offline = false;
    // The game's native rewardResult (&Java_com_qm_ad_QMAd_rewardResult from
    // game/ads/QMAdNatives.h), bound as the Java class would bind it.
    RewardResultNative rewardResult = nullptr;
    // Receives each web address the store service would open; empty: log only.
    std::function<void(const std::string&)> openAddress;
};

struct DesktopServices {
    std::shared_ptr<engine::NativeRegistry> registry;
    std::shared_ptr<SimulatedAdService> ads;
    std::shared_ptr<StoreService> store;
};

// Makes the services, registers them and installs the registry as the bridge's
// backend. They stay until the next call (or the end of the process).
const DesktopServices& registerDesktopServices(const DesktopServicesOptions& options);

} // namespace diffcase::services

/*
 * Builds the ad and store services, lets each register itself in one new registry, and makes that
 * registry the JNI bridge's backend.
 */
#include "hosts/shared/services/DesktopServices.h"

#include "engine/platform/jni/JniBridge.h"

namespace diffcase::services {

const DesktopServices& registerDesktopServices(const DesktopServicesOptions& options)
{
    static DesktopServices services;
    auto registry = std::make_shared<engine::NativeRegistry>();
    auto ads = std::make_shared<SimulatedAdService>(options.ads, options.rewardResult);
    ads->registerIn(*registry);
    auto store = std::make_shared<StoreService>(StoreServiceOptions{
        options.dataDir, options.offline, StoreServiceOptions{}.ratePage, options.openAddress});
    store->registerIn(*registry);
    engine::JniBridge::setBackend(registry);
    // The new backend is already installed when this assignment lets go of an earlier call's
    // services.
    services = DesktopServices{registry, ads, store};
    return services;
}

} // namespace diffcase::services

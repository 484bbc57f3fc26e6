#pragma once
// The game's side of the Java store and device service "com.qm.adscpi.QMAdsCpi".
// When a method cannot be resolved: the device id is empty, the network counts
// as down, and the store pages do not open (rateUs logs that it is missing).
#include <string>

class JniMethods {
public:
    // A stable identifier of this device.
    static std::string QMCpiGetUUID();
    // True while a network connection is up.
    static bool QMCpiCheckWifiAndGPRS();
    // Opens the store page at a promoted app's store address.
    static void QMCpiOpenMarket(const std::string& address);
    // Opens this app's rating page.
    static void QMCpiRateUs();
};

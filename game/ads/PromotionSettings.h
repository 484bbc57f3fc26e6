#pragma once
// Where the promotion catalogue comes from and how long and how much the
// client waits for it. The server addresses default to the build's settings
// (CMake cache DIFFCASE_PROMO_PRIMARY_URL, DIFFCASE_PROMO_MIRROR_URL); a host
// or a test replaces them before the catalogue is made.
#include <cstddef>
#include <string>

struct PromotionSettings {
    // Base addresses, ending in '/'; "config/config_1001.json" is appended.
    std::string primaryBase; // plain HTTP
    std::string mirrorBase;  // HTTPS
    std::string caFile;      // PEM file trusted for the mirror; empty: the system's
    double connectTimeoutSeconds = 5;
    double documentTimeoutSeconds = 15;
    double pictureTimeoutSeconds = 30;
    size_t maxDocumentBytes = size_t{256} << 10; // 256 KiB
    size_t maxPictureBytes = size_t{4} << 20;    // 4 MiB
    // What a decoded picture may cost, checked in its PNG header before it is
    // decoded: an icon (drawn in a 114 x 114 frame) at most this many pixels a
    // side, a full picture at most twice the promotion screens' 560 x 700 frame.
    int maxIconSide = 512;
    int maxFullWidth = 2 * 560;
    int maxFullHeight = 2 * 700;

    static PromotionSettings buildDefaults();
    static const PromotionSettings& current();
    static void set(PromotionSettings settings);
};

/*
 * Keeps a device id that survives restarts and screens web addresses before they are handed on.
 * getUUID looks in memory, then in the id file, and only then makes a new id, all under one mutex.
 * openMarket and rateUs both go through open, which checks the address, logs it and passes it to
 * the optional callback. registerIn exposes these to the game through weak pointers, so the
 * registry does not keep the service alive.
 */
#include "hosts/shared/services/StoreService.h"

#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "game/ads/CacheFile.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>

namespace diffcase::services {
namespace {

// Outside text in a log line: control bytes would forge or break lines.
std::string printable(const std::string& text, size_t limit = 200)
{
    std::string out;
    // The unsigned type matters: as signed chars, bytes from 0x80 up would be negative, compare
    // below 0x20 and turn UTF-8 text into question marks. A text of 250 bytes comes out as 200
    // plus the three dots.
    for (unsigned char c : text.substr(0, limit)) out += (c < 0x20 || c == 0x7F) ? '?' : char(c);
    if (text.size() > limit) out += "...";
    return out;
}

// A missing or unreadable file gives an empty string, which isUuid rejects, so getUUID needs no
// separate error path.
std::string readFirstLine(const std::filesystem::path& path)
{
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return line;
}

// Whole or not at all, through a temporary file of its own that follows no
// symlink: two copies of the game may share the data folder.
bool writeAtomically(const std::filesystem::path& path, const std::string& text)
{
    std::error_code ec;
    // The error code keeps this from throwing. It is not looked at; the result comes from
    // writeWhole alone.
    std::filesystem::create_directories(path.parent_path(), ec);
    const std::string line = text + '\n';
    return cache_file::writeWhole(path.string(), reinterpret_cast<const uint8_t*>(line.data()), line.size());
}

} // namespace

bool isWebAddress(const std::string& address)
{
    std::string lower;
    for (unsigned char c : address) {
        // Refuses spaces and control characters anywhere in the address, not just in the host.
        if (c <= 0x20 || c == 0x7F) return false;
        lower += char(std::tolower(c));
    }
    for (const char* scheme : {"http://", "https://"}) {
        const std::string prefix = scheme;
        if (lower.rfind(prefix, 0) == 0) {
            const char next = lower.size() > prefix.size() ? lower[prefix.size()] : '\0';
            return next != '\0' && next != '/' && next != '?' && next != '#';
        }
    }
    return false;
}

std::string makeRandomUuid()
{
    std::random_device random;
    uint8_t bytes[16];
    for (size_t i = 0; i < sizeof bytes; i += 4) {
        const uint32_t r = random();
        // Each draw fills four bytes, lowest first: 0x11223344 is stored as 44 33 22 11.
        for (size_t k = 0; k < 4; ++k) bytes[i + k] = uint8_t(r >> (8 * k));
    }
    // Only the marked bits are overwritten, the rest stay random: 0xAB becomes 0x4B here, and 0xFF
    // in byte 8 becomes 0xBF.
    bytes[6] = uint8_t((bytes[6] & 0x0F) | 0x40); // version 4
    bytes[8] = uint8_t((bytes[8] & 0x3F) | 0x80); // RFC 4122 variant
    static const char* hex = "0123456789abcdef";
    std::string text;
    for (int i = 0; i < 16; ++i) {
        // Dashes before bytes 4, 6, 8 and 10 land at text positions 8, 13, 18 and 23, where isUuid
        // looks for them; 32 digits and 4 dashes make 36.
        if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
        text += hex[bytes[i] >> 4];
        text += hex[bytes[i] & 0x0F];
    }
    return text;
}

// Checks the shape only. Uppercase digits and other UUID versions pass, so such an id already in
// the file is kept.
bool isUuid(const std::string& text)
{
    if (text.size() != 36) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? text[i] != '-' : !std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
    }
    return true;
}

StoreService::StoreService(StoreServiceOptions options) : options_(std::move(options)) {}

void StoreService::registerIn(engine::NativeRegistry& registry)
{
    using engine::JniValue;
    constexpr const char* cls = "com.qm.adscpi.QMAdsCpi";
    std::weak_ptr<StoreService> weak = weak_from_this();
    registry.add(cls, "getUUID", "()Ljava/lang/String;", [weak](auto) {
        auto self = weak.lock();
        // The empty string keeps the value a string even when the service is gone, as the
        // signature promises.
        return JniValue(self ? self->getUUID() : std::string());
    });
    registry.add(cls, "checkWifiAndGPRS", "()Z", [weak](auto) {
        auto self = weak.lock();
        return JniValue(self && self->checkWifiAndGPRS());
    });
    registry.add(cls, "openMarket", "(Ljava/lang/String;)V", [weak](std::span<const JniValue> args) {
        if (auto self = weak.lock()) self->openMarket(std::get<std::string>(args[0]));
        return JniValue();
    });
    registry.add(cls, "rateUs", "()V", [weak](auto) {
        if (auto self = weak.lock()) self->rateUs();
        return JniValue();
    });
}

std::string StoreService::getUUID()
{
    // Held across the file read and write, so that two threads asking for the first time get the
    // same id.
    std::lock_guard lock(idMutex_);
    // A non-empty id doubles as the loaded flag; later changes to the file are not noticed while
    // the service lives.
    if (!deviceId_.empty()) return deviceId_;
    const std::string folder =
        options_.dataDir.empty() ? engine::FileUtils::getInstance().getWritablePath() : options_.dataDir;
    const std::filesystem::path path = std::filesystem::path(folder) / kDeviceIdFile;
    std::string stored = readFirstLine(path);
    if (isUuid(stored)) {
        deviceId_ = stored;
        return deviceId_;
    }
    // Set before the write, so a failed write still leaves an id to return; the next start would
    // then make another.
    deviceId_ = makeRandomUuid();
    if (!writeAtomically(path, deviceId_))
        engine::log("store: could not keep the device id in %s", printable(path.string()).c_str());
    return deviceId_;
}

void StoreService::openMarket(const std::string& address) { open("openMarket", address); }

// The configured page gets the same check as an address from the game.
void StoreService::rateUs() { open("rateUs", options_.ratePage); }

void StoreService::open(const char* what, const std::string& address)
{
    if (!isWebAddress(address)) {
        engine::log("store: %s refused \"%s\": only http and https addresses are opened", what,
                    printable(address).c_str());
        return;
    }
    engine::log("store: %s would open %s", what, printable(address).c_str());
    // The callback gets the full address, while the log line may be shortened. Calling an empty
    // std::function would throw, hence the test.
    if (options_.openAddress) options_.openAddress(address);
}

} // namespace diffcase::services

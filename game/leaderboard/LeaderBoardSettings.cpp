// Where the leaderboard lives and how long a request may take. Read and set
// on the main thread only.
#include "game/leaderboard/LeaderBoard.h"

#include "engine/platform/Log.h"

#ifndef DIFFCASE_LEADERBOARD_URL
#error "DIFFCASE_LEADERBOARD_URL is set by cmake/ServerSettings.cmake"
#endif

namespace oak {

namespace {

// An exact, case-sensitive match on the host without its port; an IPv6 host keeps its brackets, as
// isBaseAddress() leaves them on.
bool isLoopbackHost(std::string_view host)
{
    return host == "127.0.0.1" || host == "localhost" || host == "[::1]";
}

// "scheme://host[:port]" with nothing after it; the host part holds only the
// characters of a name, an IPv4 address or a bracketed IPv6 address.
bool isBaseAddress(std::string_view address)
{
    bool secure;
    if (address.starts_with("https://")) {
        secure = true;
        address.remove_prefix(8);
    } else if (address.starts_with("http://")) {
        secure = false;
        address.remove_prefix(7);
    } else {
        return false;
    }
    if (address.empty()) return false;
    for (char c : address) {
        const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                             c == '.' || c == '-' || c == ':' || c == '[' || c == ']';
        if (!allowed) return false;
    }
    std::string_view host = address;
    std::string_view port;
    // An IPv6 address has colons of its own, so a bracketed host ends at "]" and the port is
    // looked for after it: "[::1]:8080" splits into "[::1]" and ":8080".
    if (host.front() == '[') {
        const size_t close = host.find(']');
        if (close == std::string_view::npos) return false;
        port = host.substr(close + 1);
        host = host.substr(0, close + 1);
        if (!port.empty() && port.front() != ':') return false;
    } else {
        if (host.find_first_of("[]") != std::string_view::npos) return false;
        const size_t colon = host.find(':');
        // The split is at the first colon, so "host:80:90" leaves ":80:90" as the port and the
        // digit test below refuses it.
        if (colon != std::string_view::npos) {
            port = host.substr(colon);
            host = host.substr(0, colon);
        }
    }
    if (!port.empty()) {
        port.remove_prefix(1); // the colon
        if (port.empty() || port.size() > 5 || port.find_first_not_of("0123456789") != std::string_view::npos)
            return false;
    }
    if (host.empty() || host == "[]") return false;
    // Plain http passes only to this machine itself; any other host needs https.
    return secure || isLoopbackHost(host);
}

std::string withoutTrailingSlash(std::string address)
{
    if (!address.empty() && address.back() == '/') address.pop_back();
    return address;
}

// The one stored address, built from the default on the first call. Callers get a reference,
// through which setURL() replaces it. It is either empty or an address that passed
// isBaseAddress().
std::string& baseAddress()
{
    static std::string address = [] {
        std::string built = withoutTrailingSlash(LeaderBoard::defaultURL());
        if (isBaseAddress(built)) return built;
        engine::log("LeaderBoard: the built-in address %s is not https://host[:port]; nothing will be sent",
                    built.c_str());
        return std::string();
    }();
    return address;
}

LeaderBoard::RequestLimits& limits()
{
    static LeaderBoard::RequestLimits current;
    return current;
}

} // namespace

std::string LeaderBoard::defaultURL() { return DIFFCASE_LEADERBOARD_URL; }

std::string LeaderBoard::getURL() { return baseAddress(); }

bool LeaderBoard::setURL(const std::string& address)
{
    // The check and the stored value both use the trimmed text, so getURL() has no trailing slash.
    // A refused address leaves the former one in force.
    std::string trimmed = withoutTrailingSlash(address);
    if (!isBaseAddress(trimmed)) {
        engine::log(
            "LeaderBoard: refused the address \"%s\" (https://host[:port], or http:// to a loopback host)",
            address.c_str());
        return false;
    }
    baseAddress() = std::move(trimmed);
    return true;
}

void LeaderBoard::setRequestLimits(const RequestLimits& next)
{
    // A default-constructed value supplies the fallbacks, and each field is checked on its own, so
    // one bad limit does not discard the others.
    const RequestLimits fallback;
    RequestLimits checked = next;
    // Zero and negative values fall back; the negated test would catch a NaN too, which "<= 0"
    // would let through.
    if (!(checked.connectTimeoutSeconds > 0)) checked.connectTimeoutSeconds = fallback.connectTimeoutSeconds;
    if (!(checked.timeoutSeconds > 0)) checked.timeoutSeconds = fallback.timeoutSeconds;
    if (checked.maxReplyBytes == 0) checked.maxReplyBytes = fallback.maxReplyBytes;
    limits() = checked;
}

LeaderBoard::RequestLimits LeaderBoard::getRequestLimits() { return limits(); }

} // namespace oak

/*
 * Turns the command line into a ServerOptions value or an error text. Arguments are read as pairs
 * of name and value, and each value is checked as it is met. The rules that tie options together
 * are checked after the loop, because options may come in any order. The first problem ends
 * parsing with `error` set and no options returned. When an option is repeated, the later value
 * replaces the earlier one.
 */
#include "servers/leaderboard/ServerOptions.h"

#include <cstdlib>

namespace leaderboard {

// Lists the options parseServerOptions knows; an option added there needs its place here too.
const char* const kServerUsage =
    "usage: diffcase-leaderboard --listen HOST:PORT (--store sqlite:FILE | --store redis://HOST:PORT)\n"
    "         [--cert FILE --key FILE] [--threads N] [--sqlite-sync full|normal]\n"
    "         [--device-limit BURST/RATE|off]\n"
    "         [--address-limit BURST/RATE|off] [--allow-origin ORIGIN]\n";

namespace {

bool parsePort(const std::string& text, int& port)
{
    // At most five digits reach atoi, so it cannot overflow, and the upper bound is checked
    // afterwards. Port 0 passes here; --store refuses it for Redis with its own check.
    if (text.empty() || text.size() > 5 || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    port = std::atoi(text.c_str());
    return port <= 65535;
}

// "host:port", or "[v6]:port".
bool splitHostPort(const std::string& text, std::string& host, int& port)
{
    // The last colon separates the port, since an IPv6 host has colons of its own: "[::1]:8080"
    // gives host "::1" and port 8080. Refusing a colon at position 0 also keeps the host non-empty
    // for front() below.
    size_t colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0) return false;
    host = text.substr(0, colon);
    if (host.front() == '[') {
        if (host.back() != ']') return false;
        host = host.substr(1, host.size() - 2);
    }
    return !host.empty() && parsePort(text.substr(colon + 1), port);
}

bool parseLimit(const std::string& text, RateLimit& limit)
{
    if (text == "off") {
        // A burst of 0 is what RateLimit::off() tests for, so the limiter then lets each request
        // through.
        limit = {0, 0};
        return true;
    }
    const size_t slash = text.find('/');
    if (slash == std::string::npos) return false;
    char* end = nullptr;
    const double burst = std::strtod(text.c_str(), &end);
    // The number must end exactly at the slash: "30/1" gives burst 30 and rate 1, while "30x/1" is
    // refused. Writing the test as !(burst >= 1) also refuses NaN, which strtod accepts and which
    // fails every comparison.
    if (end != text.c_str() + slash || !(burst >= 1)) return false;
    const double rate = std::strtod(text.c_str() + slash + 1, &end);
    if (*end != '\0' || !(rate >= 0)) return false;
    limit = {burst, rate};
    return true;
}

} // namespace

bool isLoopbackHost(const std::string& host)
{
    return host == "localhost" || host == "::1" || host.starts_with("127.");
}

std::optional<ServerOptions> parseServerOptions(const std::vector<std::string>& arguments, std::string& error)
{
    ServerOptions o;
    bool listen = false, store = false;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& name = arguments[i];
        // There are no bare flags: each name takes the next argument as its value, even one that
        // begins with dashes.
        if (i + 1 >= arguments.size()) {
            error = name + " needs a value";
            return std::nullopt;
        }
        const std::string& value = arguments[++i];
        if (name == "--listen") {
            if (!splitHostPort(value, o.host, o.port)) {
                error = "--listen takes HOST:PORT, not " + value;
                return std::nullopt;
            }
            listen = true;
        } else if (name == "--store") {
            // "sqlite:" is 7 characters long, so a longer value is needed for a file name to
            // follow it.
            if (value.starts_with("sqlite:") && value.size() > 7) {
                o.storeKind = ServerOptions::StoreKind::Sqlite;
                o.sqlitePath = value.substr(7);
            } else if (value.starts_with("redis://") &&
                       splitHostPort(value.substr(8), o.redisHost, o.redisPort) && o.redisPort > 0) {
                o.storeKind = ServerOptions::StoreKind::Redis;
            } else {
                error = "--store takes sqlite:FILE or redis://HOST:PORT, not " + value;
                return std::nullopt;
            }
            store = true;
        } else if (name == "--cert") {
            o.certFile = value;
        } else if (name == "--key") {
            o.keyFile = value;
        } else if (name == "--allow-origin") {
            // A scheme and a host, nothing a header could be split with.
            const bool web = value.starts_with("https://") || value.starts_with("http://");
            // The search starts behind the scheme's "//", because a slash is itself refused. A
            // port may follow the host, but a path or a trailing slash may not.
            if (!web || value.find_first_of(" \r\n\t,;/", value.find("//") + 2) != std::string::npos) {
                error = "--allow-origin takes an origin such as https://game.example.org, not " + value;
                return std::nullopt;
            }
            o.allowedOrigin = value;
        } else if (name == "--sqlite-sync") {
            if (value != "full" && value != "normal") {
                error = "--sqlite-sync takes full or normal";
                return std::nullopt;
            }
            o.sqliteFullSync = value == "full";
        } else if (name == "--threads") {
            o.threads = std::atoi(value.c_str());
            // atoi gives 0 for text that does not start with a number, so the lower bound refuses
            // that as well.
            if (o.threads < 1 || o.threads > 256) {
                error = "--threads takes 1 to 256";
                return std::nullopt;
            }
        } else if (name == "--device-limit" || name == "--address-limit") {
            if (!parseLimit(value, name == "--device-limit" ? o.deviceLimit : o.addressLimit)) {
                error = name + " takes BURST/RATE (BURST at least 1) or off, not " + value;
                return std::nullopt;
            }
        } else {
            error = "unknown option " + name;
            return std::nullopt;
        }
    }
    if (!listen || !store) {
        error = "--listen and --store are needed";
        return std::nullopt;
    }
    // True when just one of the two files is given. From here on an empty certFile stands for
    // plain HTTP, which is why the loopback check below looks at it alone.
    if (o.certFile.empty() != o.keyFile.empty()) {
        error = "--cert and --key go together";
        return std::nullopt;
    }
    if (o.certFile.empty() && !isLoopbackHost(o.host)) {
        error =
            "plain HTTP is served on a loopback address only; give --cert and --key to listen on " + o.host;
        return std::nullopt;
    }
    return o;
}

} // namespace leaderboard

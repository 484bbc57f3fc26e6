#include "game/ads/StoreAddress.h"

#include <cctype>

bool isStoreAddress(const std::string& address)
{
    std::string lower;
    for (unsigned char c : address) {
        // c is unsigned, so bytes from 0x80 up pass this test and are valid arguments for tolower.
        if (c <= 0x20 || c == 0x7F) return false;
        lower += char(std::tolower(c));
    }
    for (const std::string prefix : {"http://", "https://"}) {
        if (lower.rfind(prefix, 0) != 0) continue;
        const char next = lower.size() > prefix.size() ? lower[prefix.size()] : '\0';
        return next != '\0' && next != '/' && next != '?' && next != '#';
    }
    return false;
}

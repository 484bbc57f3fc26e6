/*
 * Maps numbers onto 200 fixed pairs of rank and surname, and keeps no state. A device id is hashed
 * to a starting index, and the caller passes the index it holds to get the following suggestion or
 * its text.
 */
#include "game/leaderboard/DetectiveNames.h"

#include <array>
#include <cstdint>

namespace oak {

namespace {

constexpr std::array<const char*, 8> kRanks = {"Inspector", "Detective", "Sergeant", "Constable",
                                               "Agent",     "Captain",   "Sleuth",   "Chief"};
constexpr std::array<const char*, 25> kSurnames = {
    "Ashgrove", "Blackwood", "Cromwell", "Dunmore",  "Everett",  "Fairfax", "Greaves",
    "Holloway", "Ingram",    "Jessop",   "Kestrel",  "Lockhart", "Marlowe", "Nettle",
    "Oakley",   "Pemberton", "Quill",    "Rookwood", "Sterling", "Thorne",  "Underhill",
    "Vance",    "Whitlock",  "Yardley",  "Zeller"};
constexpr int kCount = int(kRanks.size() * kSurnames.size());
// Coprime with 200, and not a multiple of either list's length.
constexpr int kStride = 77;

} // namespace

int DetectiveNames::count() { return kCount; }

std::string DetectiveNames::name(int index)
{
    const int i = ((index % kCount) + kCount) % kCount;
    // The rank changes fastest: index 77 gives 77 % 8 = 5 and 77 / 8 = 9, so "Captain Jessop".
    // Reordering either list changes what existing indexes mean.
    return std::string(kRanks[size_t(i) % kRanks.size()]) + " " + kSurnames[size_t(i) / kRanks.size()];
}

int DetectiveNames::firstFor(const std::string& deviceId)
{
    uint32_t hash = 2166136261u; // FNV-1a
    // Without the cast, bytes above 127 would be sign-extended where char is signed, and the same
    // id would hash differently across platforms.
    for (const char c : deviceId) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    return int(hash % uint32_t(kCount));
}

int DetectiveNames::next(int index) { return (((index + kStride) % kCount) + kCount) % kCount; }

} // namespace oak

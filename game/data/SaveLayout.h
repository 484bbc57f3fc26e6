#pragma once
// Byte offsets of the save file. Every number is a 32-bit little-endian signed
// integer except the one byte of firstRate; there is no header or checksum and
// the length never changes, so an old file always reads the same way.
#include <cstddef>

namespace save_layout {

constexpr size_t kTeachIndex = 0;
constexpr size_t kFirstRate = 4; // one byte
constexpr size_t kHighScore = 5;
constexpr size_t kCurCoin = 9;
constexpr size_t kCurZuan = 13;
constexpr size_t kLoginDays = 17;
constexpr size_t kLastAllDays = 21;
constexpr size_t kLastSecs = 25;
constexpr size_t kOnLineSecond = 29;
constexpr size_t kCurMapID = 33;
constexpr size_t kMapInfo = 37;       // 500 words, map id 0 first
constexpr size_t kMapClueInfo = 2037; // 500 rows of 5 words
constexpr size_t kHpNum = 12037;
// A file shorter than the fields before the map table is no save at all: it
// would read as 0 lives, 0 hints and every level locked.
constexpr size_t kFirstFieldsSize = kMapInfo; // 37

// The block of time and day counters: 17 words, then 23 reserved words.
constexpr size_t kTimeBlock = 12041;
constexpr size_t kTimeFieldCount = 17;
constexpr size_t kTimeReservedWords = 23;
constexpr size_t kTimeBlockSize = (kTimeFieldCount + kTimeReservedWords) * 4; // 160
// Two words of the block that the daily login reward keeps (see LoginCalendar.h).
constexpr size_t kLoginDays7 = kTimeBlock + 7 * 4;   // 12069: day number of the last claim
constexpr size_t kLoginDays28 = kTimeBlock + 10 * 4; // 12081: day number of the last offer

constexpr size_t kReservedTail = kTimeBlock + kTimeBlockSize; // 12201
constexpr size_t kReservedTailWords = 960;
constexpr size_t kFileSize = kReservedTail + kReservedTailWords * 4; // 16041

static_assert(kMapClueInfo == kMapInfo + 500 * 4);
static_assert(kHpNum == kMapClueInfo + 500 * 5 * 4);
static_assert(kFileSize == 16041);
static_assert(kLoginDays7 == 12069 && kLoginDays28 == 12081);

} // namespace save_layout

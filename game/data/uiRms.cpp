#include "game/data/uiRms.h"

#include "engine/platform/Log.h"
#include "game/data/RecordStore.h"
#include "game/data/SaveLayout.h"
#include "game/data/uiData.h"
#include "game/data/uiDataTime.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

bool keepBytesAside(const RecordFile& file)
{
    auto copy = RecordStore::openRecordStore(uiRms::kDamagedRecordName, RMS_WRITE);
    if (!copy) return false;
    for (uint8_t byte : file.bytes()) copy->writeByte(byte);
    return copy->commit();
}

// A short file reads 0 for what it lacks, and the next save would overwrite
// the rest: its bytes are kept in a record of their own first. Returns false
// when the file is too short to count as a save at all.
bool checkLength(const RecordFile& file)
{
    const size_t size = file.size();
    const std::string copyPath = RecordStore::recordPath(uiRms::kDamagedRecordName);
    if (file.fileSize() > save_layout::kFileSize) {
        engine::log("save file is %zu bytes, longer than %zu: the bytes after the save are ignored",
                    file.fileSize(), save_layout::kFileSize);
        return true;
    }
    if (size == save_layout::kFileSize) return true;
    if (size == 0) {
        engine::log("save file is empty: it is read as no save");
        return false;
    }
    const bool kept = keepBytesAside(file);
    const char* keeping = kept ? "its bytes are kept in" : "could not keep its bytes in";
    if (size < save_layout::kFirstFieldsSize) {
        engine::log(
            "save file is %zu bytes, too short to hold its first fields: it is read as no save; %s %s", size,
            keeping, copyPath.c_str());
        return false;
    }
    engine::log("save file is %zu bytes, shorter than %zu: the fields it lacks read as 0; %s %s", size,
                save_layout::kFileSize, keeping, copyPath.c_str());
    return true;
}

// The only values that other code uses as indexes or waits on. A file that
// this game wrote always holds them in range; anything else is damage, which
// must not send a screen past the end of a table or stop the life refill.
void repairOutOfRangeValues()
{
    if (uiData::mapInfo[0] < 1) {
        engine::log("save file: level 1 is stored as %d (locked); it is opened", uiData::mapInfo[0]);
        uiData::mapInfo[0] = 1;
    }
    if (uiData::curMapID < 0 || uiData::curMapID >= uiData::kLevelCount) {
        const int32_t repaired = std::min(uiData::getLastOpenMapID(), uiData::kLevelCount - 1);
        engine::log("save file: current level %d is outside 0..%d; using %d", uiData::curMapID,
                    uiData::kLevelCount - 1, repaired);
        uiData::curMapID = repaired;
    }
    const int32_t countdown = uiData::onLineSecond.load();
    if (countdown < 0 || countdown > uiData::kLifeRefillSeconds) {
        const int32_t repaired = std::clamp(countdown, 0, int32_t(uiData::kLifeRefillSeconds));
        engine::log("save file: life countdown %d is outside 0..%d; using %d", countdown,
                    uiData::kLifeRefillSeconds, repaired);
        uiData::onLineSecond = repaired;
    }
}

// True when the save file holds exactly these bytes already. Reads what is on
// disk rather than remembering the last save, so that a file removed or
// changed behind the game's back is written again. Only a regular file
// counts: a FIFO or a symlink at the name is never opened through (a FIFO
// would block the read) and is replaced by the save.
bool savedAlready(const std::vector<uint8_t>& bytes)
{
    const std::string path = RecordStore::recordPath(uiRms::kRecordName);
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat info {};
    bool same = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && size_t(info.st_size) == bytes.size();
    std::vector<uint8_t> onDisk(bytes.size());
    size_t got = 0;
    while (same && got < onDisk.size()) {
        const ssize_t n = ::read(fd, onDisk.data() + got, onDisk.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) same = false;
        else got += size_t(n);
    }
    ::close(fd);
    return same && onDisk == bytes;
}

} // namespace

void uiRms::readRMS()
{
    auto file = RecordStore::openRecordStore(kRecordName, RMS_READ, save_layout::kFileSize);
    if (!file) {
        engine::log("file isNULL");
        return;
    }
    engine::log("file isOK");
    if (!checkLength(*file)) return;

    uiData::teachIndex = file->readInt32();
    uiData::firstRate = file->readByte() != 0;
    uiData::highScore = file->readInt32();
    uiData::curCoin = file->readInt32();
    uiData::curZuan = file->readInt32();
    uiData::loginDays = file->readInt32();
    uiData::lastAllDays = file->readInt32();
    uiData::lastSecs = file->readInt32();
    uiData::onLineSecond = file->readInt32();
    uiData::curMapID = file->readInt32();
    for (int32_t& state : uiData::mapInfo) state = file->readInt32();
    for (auto& row : uiData::mapClueInfo)
        for (int32_t& flag : row) flag = file->readInt32();
    uiData::HpNum = file->readInt32();
    uiDataTime::readRMS(*file);
    file->skip(save_layout::kReservedTailWords * 4);
    repairOutOfRangeValues();
}

bool uiRms::writeRMS()
{
    uiDataTime::recordTimeData();
    auto file = RecordStore::openRecordStore(kRecordName, RMS_WRITE);
    if (!file) {
        engine::log("file isNULL");
        return false;
    }
    engine::log("file isOK");

    file->writeInt32(uiData::teachIndex);
    file->writeByte(uiData::firstRate ? 1 : 0);
    for (int32_t value :
         {uiData::highScore, uiData::curCoin, uiData::curZuan, uiData::loginDays, uiData::lastAllDays,
          uiData::lastSecs, uiData::onLineSecond.load(), uiData::curMapID})
        file->writeInt32(value);
    for (int32_t state : uiData::mapInfo) file->writeInt32(state);
    for (const auto& row : uiData::mapClueInfo)
        for (int32_t flag : row) file->writeInt32(flag);
    file->writeInt32(uiData::HpNum);
    uiDataTime::writeRMS(*file);
    file->writeZeros(save_layout::kReservedTailWords * 4);
    // Nothing changed: no write, no fsync (the record's temporary file goes
    // with it). A back key pressed again and again saves each time.
    if (savedAlready(file->bytes())) return true;
    return file->commit();
}

bool uiRms::retakeDataFolder()
{
    if (!RecordStore::takeOverDataFolder()) return false;
    readRMS();
    return true;
}

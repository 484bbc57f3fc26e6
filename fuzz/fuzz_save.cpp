// libFuzzer target for the save file reader: any bytes of any length put in
// the data folder as the save file must load as a player state whose indexes
// are in range, never crash; that state, saved again, must be a whole file
// that reads back as the same state. Seeds: fuzz/corpus/save/.
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "game/data/RecordStore.h"
#include "game/data/SaveLayout.h"
#include "game/data/uiData.h"
#include "game/data/uiDataTime.h"
#include "game/data/uiRms.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <tuple>
#include <unistd.h>

namespace {

std::string folder;
engine::ManualClock clock_;

auto state()
{
    return std::make_tuple(uiData::teachIndex, uiData::firstRate, uiData::highScore, uiData::curCoin,
                           uiData::curZuan, uiData::loginDays, uiData::lastAllDays, uiData::lastSecs,
                           uiData::onLineSecond.load(), uiData::curMapID, uiData::mapInfo,
                           uiData::mapClueInfo, uiData::HpNum);
}

void checkInRange()
{
    if (uiData::mapInfo[0] < 1) __builtin_trap();
    if (uiData::curMapID < 0 || uiData::curMapID >= uiData::kLevelCount) __builtin_trap();
    const int32_t countdown = uiData::onLineSecond.load();
    if (countdown < 0 || countdown > uiData::kLifeRefillSeconds) __builtin_trap();
}

void putSave(const uint8_t* data, size_t size)
{
    const std::string path = RecordStore::recordPath(uiRms::kRecordName);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) __builtin_trap();
    if (size && std::fwrite(data, 1, size, file) != size) __builtin_trap();
    std::fclose(file);
    std::remove(RecordStore::recordPath(uiRms::kDamagedRecordName).c_str());
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    engine::setLogSink([](std::string_view) {});
    // Memory-backed where there is one: every input is written, read and saved.
    char pattern[] = "/dev/shm/diffcase-fuzz-save-XXXXXX";
    char fallback[] = "/tmp/diffcase-fuzz-save-XXXXXX";
    const char* made = ::mkdtemp(pattern);
    if (!made) made = ::mkdtemp(fallback);
    if (!made) std::abort();
    folder = std::string(made) + "/";
    engine::FileUtils::getInstance().setWritablePath(folder);
    clock_.setLocal(2024, 3, 1, 10, 0, 0);
    engine::Clock::setSource(&clock_);
    std::atexit([] {
        std::remove((folder + uiRms::kRecordName + "_db").c_str());
        std::remove((folder + uiRms::kDamagedRecordName + "_db").c_str());
        std::remove((folder + "engine_find_rms.lock").c_str());
        ::rmdir(folder.c_str());
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    putSave(data, size);
    uiData::resetForTests();
    uiRms::readRMS();
    checkInRange();

    // What a launch does next with the values read.
    uiDataTime::initAfterReadRms();
    uiData::catchUpLifeRefill();
    uiData::updateLifeRefill();
    if (uiData::getLastOpenMapID() < 0) __builtin_trap();
    checkInRange();

    if (!uiRms::writeRMS()) __builtin_trap();
    const auto written = state();
    struct stat info {};
    if (::stat(RecordStore::recordPath(uiRms::kRecordName).c_str(), &info) != 0 ||
        size_t(info.st_size) != save_layout::kFileSize)
        __builtin_trap();
    uiData::resetForTests();
    uiRms::readRMS();
    if (state() != written) __builtin_trap();
    return 0;
}

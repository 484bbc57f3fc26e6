#include "game/data/uiRms.h"

#include "engine/platform/Log.h"
#include "game/data/RecordStore.h"
#include "game/data/SaveLayout.h"
#include "game/data/uiData.h"
#include "game/data/uiDataTime.h"

void uiRms::readRMS()
{
    auto file = RecordStore::openRecordStore(kRecordName, RMS_READ, save_layout::kFileSize);
    if (!file) {
        engine::log("file isNULL");
        return;
    }
    engine::log("file isOK");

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
    for (int32_t value : {uiData::highScore, uiData::curCoin, uiData::curZuan, uiData::loginDays, uiData::lastAllDays,
                          uiData::lastSecs, uiData::onLineSecond.load(), uiData::curMapID})
        file->writeInt32(value);
    for (int32_t state : uiData::mapInfo) file->writeInt32(state);
    for (const auto& row : uiData::mapClueInfo)
        for (int32_t flag : row) file->writeInt32(flag);
    file->writeInt32(uiData::HpNum);
    uiDataTime::writeRMS(*file);
    file->writeZeros(save_layout::kReservedTailWords * 4);
    return file->commit();
}

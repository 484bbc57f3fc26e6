/*
 * Runs each test on its own sandboxed data folder, manual clock and captured log, opened in SetUp
 * and closed in TearDown. Tests change the static player state, save it, and then inspect or patch
 * the raw save file as little-endian words. A relaunch carries over just what was saved, which is
 * how the tests tell stored values from those in memory.
 */
#pragma once
// A fresh player state for each test, in the game sandbox
// (tests/support/GameSandbox.h) with no asset root.
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "game/data/RecordStore.h"
#include "game/data/SaveLayout.h"
#include "game/data/uiData.h"
#include "game/data/uiDataTime.h"
#include "game/data/uiRms.h"
#include "tests/support/GameSandbox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

class DataTest : public ::testing::Test {
protected:
    void SetUp() override { sandbox.open("", "data"); }
    void TearDown() override { sandbox.close(); }

    std::string savePath() const { return RecordStore::recordPath(uiRms::kRecordName); }

    // A missing file gives an empty vector, on which wordAt then throws.
    std::vector<uint8_t> saveBytes() const
    {
        std::ifstream in(savePath(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    void writeSaveBytes(const std::vector<uint8_t>& bytes) const
    {
        std::ofstream out(savePath(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }

    // Bytes are widened to unsigned before shifting, so a top byte of 0x80 or more does not
    // overflow a signed int. An offset past the end throws instead of reading stray memory.
    static int32_t wordAt(const std::vector<uint8_t>& bytes, size_t offset)
    {
        return int32_t(uint32_t(bytes.at(offset)) | uint32_t(bytes.at(offset + 1)) << 8 |
                       uint32_t(bytes.at(offset + 2)) << 16 | uint32_t(bytes.at(offset + 3)) << 24);
    }

    // The inverse of wordAt: 300 is stored as 2C 01 00 00.
    static void putWord(std::vector<uint8_t>& bytes, size_t offset, int32_t value)
    {
        for (int i = 0; i < 4; ++i) bytes.at(offset + i) = uint8_t(uint32_t(value) >> (8 * i));
    }

    // Forgets the store and loads it again from the file, as a new launch does.
    static void relaunch()
    {
        uiData::resetForTests();
        uiData::getInstance();
    }

    // Every name in the data folder that a save uses for its temporary file.
    std::vector<std::string> temporaryFiles() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder_))
            if (entry.path().filename().string().find("_db.tmp") != std::string::npos)
                names.push_back(entry.path().filename().string());
        return names;
    }

    bool logged(const std::string& text) { return sandbox.logged(text); }

    test_support::GameSandbox sandbox;
    // These references bind to members of sandbox, so sandbox has to be declared before them.
    std::string& folder_ = sandbox.dataFolder;
    engine::ManualClock& clock_ = sandbox.clock;
    std::vector<std::string>& logLines_ = sandbox.logLines;
};

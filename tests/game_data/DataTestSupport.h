#pragma once
// A fresh player state for each test: its own temporary data folder, a manual
// clock set to a known local date, captured log lines and every class-wide
// field back at its default.
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "game/data/RecordStore.h"
#include "game/data/SaveLayout.h"
#include "game/data/uiData.h"
#include "game/data/uiDataTime.h"
#include "game/data/uiRms.h"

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
    void SetUp() override
    {
        char pattern[] = "/tmp/diffcase-data-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder_ = pattern;
        engine::FileUtils::getInstance().setWritablePath(folder_);
        clock_.setLocal(2024, 3, 1, 10, 0, 0);
        engine::Clock::setSource(&clock_);
        engine::setLogSink([this](std::string_view line) { logLines_.emplace_back(line); });
        uiData::resetForTests();
    }

    void TearDown() override
    {
        RecordStore::setTemporaryNameSourceForTests({});
        uiData::resetForTests();
        engine::setLogSink({});
        engine::Clock::resetSource();
        engine::FileUtils::getInstance().reset();
        std::error_code ignored;
        std::filesystem::permissions(folder_, std::filesystem::perms::owner_all, ignored);
        std::filesystem::remove_all(folder_, ignored);
    }

    std::string savePath() const { return RecordStore::recordPath(uiRms::kRecordName); }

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

    static int32_t wordAt(const std::vector<uint8_t>& bytes, size_t offset)
    {
        return int32_t(uint32_t(bytes.at(offset)) | uint32_t(bytes.at(offset + 1)) << 8 |
                       uint32_t(bytes.at(offset + 2)) << 16 | uint32_t(bytes.at(offset + 3)) << 24);
    }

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

    bool logged(const std::string& text) const
    {
        return std::any_of(logLines_.begin(), logLines_.end(),
                           [&](const std::string& line) { return line.find(text) != std::string::npos; });
    }

    std::string folder_;
    engine::ManualClock clock_;
    std::vector<std::string> logLines_;
};

// The save file written from one fixed player state must be the same bytes on
// every machine the game runs on (x86-64 and 64-bit ARM, where `char` is
// unsigned and floating point may fuse), so a save moved between devices reads
// back the same. The reference copy tests/fixtures/game/data/save_golden_db was
// written by the x86-64 build.
//
// When the file format changes on purpose, the failing run leaves what it wrote
// in save_golden_actual_db in the test's working folder; check it and copy it
// over the reference.
#include "DataTestSupport.h"

namespace {

using SaveGoldenTest = DataTest;

std::vector<uint8_t> readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A player some way into the game: the first chapter won, the second started,
// some clues found, a few counters with all four bytes set (and one negative,
// as a damaged or edited file may hold), the clock at a fixed local time.
void setFixedState()
{
    uiData::getInstance(); // a fresh start: the day counters begin on 1 March 2024
    uiData::teachIndex = 3;
    uiData::firstRate = true;
    uiData::highScore = 0x01C0FFEE;
    uiData::curCoin = 1234567;
    uiData::curZuan = 42;
    uiData::loginDays = 6;
    uiData::lastAllDays = 738944;
    uiData::lastSecs = 86399;
    uiData::onLineSecond = 217;
    uiData::curMapID = 13;
    for (int id = 0; id < 10; ++id) uiData::mapInfo[id] = 2 + id % 3;
    for (int id = 10; id < 14; ++id) uiData::mapInfo[id] = 2;
    uiData::mapInfo[14] = 1;
    uiData::mapInfo[499] = -7;
    uiData::mapClueInfo[0] = {1, 1, 1, 1, 1};
    uiData::mapClueInfo[1] = {1, 0, 1, 0, 0};
    uiData::HpNum = 4;
    uiDataTime::curdayWinCount = 11;
    uiDataTime::curdayFailCount = 2;
    uiDataTime::rateShowAllCount = 1;
    uiDataTime::loginDays7 = 738945;
    uiDataTime::onLineAccSecond = 0x7FFFFFFF;
    uiDataTime::onLineDragonSecond = 59;
    uiDataTime::pickCount = 0x00800080;
}

TEST_F(SaveGoldenTest, AFixedStateSavesTheSameBytesOnEveryMachine)
{
    setFixedState();
    ASSERT_TRUE(uiRms::writeRMS());
    const std::vector<uint8_t> written = saveBytes();
    const std::vector<uint8_t> golden = readFile(DIFFCASE_TEST_DATA "/game/data/save_golden_db");
    if (written == golden) return;

    const std::filesystem::path actual = std::filesystem::current_path() / "save_golden_actual_db";
    std::ofstream(actual, std::ios::binary)
        .write(reinterpret_cast<const char*>(written.data()), std::streamsize(written.size()));
    ASSERT_EQ(golden.size(), save_layout::kFileSize) << "the reference save is missing or cut short";
    ASSERT_EQ(written.size(), golden.size()) << "what was written is in " << actual.string();
    size_t differing = 0, first = 0;
    for (size_t i = 0; i < written.size(); ++i)
        if (written[i] != golden[i] && differing++ == 0) first = i;
    ADD_FAILURE() << differing << " bytes differ from the reference, the first at offset " << first << ": "
                  << int(written[first]) << " written, " << int(golden[first])
                  << " expected (what was written is in " << actual.string() << ")";
}

// The reference itself reads back as the fixed state, so it cannot have been
// recorded from a wrong write.
TEST_F(SaveGoldenTest, TheReferenceSaveReadsBackAsTheFixedState)
{
    writeSaveBytes(readFile(DIFFCASE_TEST_DATA "/game/data/save_golden_db"));
    relaunch();
    EXPECT_EQ(uiData::teachIndex, 3);
    EXPECT_TRUE(uiData::firstRate);
    EXPECT_EQ(uiData::highScore, 0x01C0FFEE);
    EXPECT_EQ(uiData::curCoin, 1234567);
    EXPECT_EQ(uiData::curMapID, 13);
    EXPECT_EQ(uiData::mapInfo[9], 2);
    EXPECT_EQ(uiData::mapInfo[14], 1);
    EXPECT_EQ(uiData::mapInfo[15], 0);
    EXPECT_EQ(uiData::mapInfo[499], -7);
    EXPECT_EQ(uiData::mapClueInfo[1][2], 1);
    EXPECT_EQ(uiData::HpNum, 4);
    EXPECT_EQ(uiDataTime::firstLoginAllDays, 738945);
    EXPECT_EQ(uiDataTime::lastOnlineSecs, 36000);
    EXPECT_EQ(uiDataTime::pickCount, 0x00800080);
}

} // namespace

// The save file: its byte layout, a write-read round trip, short, empty and
// over-long files, and saves that fail.
#include "DataTestSupport.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace L = save_layout;

// Every saved field with its offset, so that one table drives the layout,
// round-trip and short-file checks.
struct SavedField {
    const char* name;
    size_t offset;
    size_t size;
    int32_t (*get)();
    void (*set)(int32_t);
};

const std::vector<SavedField>& savedFields()
{
    static const std::vector<SavedField> fields = {
        {"teachIndex", 0, 4, [] { return uiData::teachIndex; }, [](int32_t v) { uiData::teachIndex = v; }},
        {"firstRate", 4, 1, [] { return int32_t(uiData::firstRate); }, [](int32_t v) { uiData::firstRate = v; }},
        {"highScore", 5, 4, [] { return uiData::highScore; }, [](int32_t v) { uiData::highScore = v; }},
        {"curCoin", 9, 4, [] { return uiData::curCoin; }, [](int32_t v) { uiData::curCoin = v; }},
        {"curZuan", 13, 4, [] { return uiData::curZuan; }, [](int32_t v) { uiData::curZuan = v; }},
        {"loginDays", 17, 4, [] { return uiData::loginDays; }, [](int32_t v) { uiData::loginDays = v; }},
        {"lastAllDays", 21, 4, [] { return uiData::lastAllDays; }, [](int32_t v) { uiData::lastAllDays = v; }},
        {"lastSecs", 25, 4, [] { return uiData::lastSecs; }, [](int32_t v) { uiData::lastSecs = v; }},
        {"onLineSecond", 29, 4, [] { return uiData::onLineSecond.load(); }, [](int32_t v) { uiData::onLineSecond = v; }},
        {"curMapID", 33, 4, [] { return uiData::curMapID; }, [](int32_t v) { uiData::curMapID = v; }},
        {"mapInfo[0]", 37, 4, [] { return uiData::mapInfo[0]; }, [](int32_t v) { uiData::mapInfo[0] = v; }},
        {"mapInfo[1]", 41, 4, [] { return uiData::mapInfo[1]; }, [](int32_t v) { uiData::mapInfo[1] = v; }},
        {"mapInfo[199]", 833, 4, [] { return uiData::mapInfo[199]; }, [](int32_t v) { uiData::mapInfo[199] = v; }},
        {"mapInfo[499]", 2033, 4, [] { return uiData::mapInfo[499]; }, [](int32_t v) { uiData::mapInfo[499] = v; }},
        {"mapClueInfo[0][0]", 2037, 4, [] { return uiData::mapClueInfo[0][0]; },
         [](int32_t v) { uiData::mapClueInfo[0][0] = v; }},
        {"mapClueInfo[4][2]", 2125, 4, [] { return uiData::mapClueInfo[4][2]; },
         [](int32_t v) { uiData::mapClueInfo[4][2] = v; }},
        {"mapClueInfo[499][4]", 12033, 4, [] { return uiData::mapClueInfo[499][4]; },
         [](int32_t v) { uiData::mapClueInfo[499][4] = v; }},
        {"HpNum", 12037, 4, [] { return uiData::HpNum; }, [](int32_t v) { uiData::HpNum = v; }},
        {"installDays", 12041, 4, [] { return uiDataTime::installDays; }, [](int32_t v) { uiDataTime::installDays = v; }},
        {"lastLoginAllDays", 12045, 4, [] { return uiDataTime::lastLoginAllDays; },
         [](int32_t v) { uiDataTime::lastLoginAllDays = v; }},
        {"curdayLoginCount", 12049, 4, [] { return uiDataTime::curdayLoginCount; },
         [](int32_t v) { uiDataTime::curdayLoginCount = v; }},
        {"curdayWinCount", 12053, 4, [] { return uiDataTime::curdayWinCount; },
         [](int32_t v) { uiDataTime::curdayWinCount = v; }},
        {"curdayFailCount", 12057, 4, [] { return uiDataTime::curdayFailCount; },
         [](int32_t v) { uiDataTime::curdayFailCount = v; }},
        {"rateShowAllCount", 12061, 4, [] { return uiDataTime::rateShowAllCount; },
         [](int32_t v) { uiDataTime::rateShowAllCount = v; }},
        {"curdayShowRateCount", 12065, 4, [] { return uiDataTime::curdayShowRateCount; },
         [](int32_t v) { uiDataTime::curdayShowRateCount = v; }},
        {"loginDays7", 12069, 4, [] { return uiDataTime::loginDays7; }, [](int32_t v) { uiDataTime::loginDays7 = v; }},
        {"firstLoginAllDays", 12073, 4, [] { return uiDataTime::firstLoginAllDays; },
         [](int32_t v) { uiDataTime::firstLoginAllDays = v; }},
        {"last7AllDays", 12077, 4, [] { return uiDataTime::last7AllDays; },
         [](int32_t v) { uiDataTime::last7AllDays = v; }},
        {"loginDays28", 12081, 4, [] { return uiDataTime::loginDays28; },
         [](int32_t v) { uiDataTime::loginDays28 = v; }},
        {"last28AllDays", 12085, 4, [] { return uiDataTime::last28AllDays; },
         [](int32_t v) { uiDataTime::last28AllDays = v; }},
        // lastOnlineSecs (12089) is stamped by every save, so it has no free value here.
        {"timeOnLineSecond", 12093, 4, [] { return uiDataTime::onLineSecond.load(); },
         [](int32_t v) { uiDataTime::onLineSecond = v; }},
        {"onLineAccSecond", 12097, 4, [] { return uiDataTime::onLineAccSecond.load(); },
         [](int32_t v) { uiDataTime::onLineAccSecond = v; }},
        {"onLineDragonSecond", 12101, 4, [] { return uiDataTime::onLineDragonSecond.load(); },
         [](int32_t v) { uiDataTime::onLineDragonSecond = v; }},
        {"pickCount", 12105, 4, [] { return uiDataTime::pickCount; }, [](int32_t v) { uiDataTime::pickCount = v; }},
    };
    return fields;
}

// A distinct, odd value per field: negative, large, and with all four bytes differing.
int32_t oddValue(size_t index)
{
    if (index == 1) return 1; // firstRate
    int32_t v = int32_t(0x01020304u * uint32_t(index + 1) + 0x50607u);
    return index % 2 ? -v : v;
}

// The current level and the life countdown are repaired when out of range
// (a test of its own below), so they get odd values inside it.
void setOddValues()
{
    for (size_t i = 0; i < savedFields().size(); ++i) savedFields()[i].set(oddValue(i));
    uiData::HpNum = 8;
    uiData::curCoin = -250;
    uiData::curMapID = 187;
    uiData::onLineSecond = 123;
}

int32_t expectedOddValue(size_t index)
{
    const std::string name = savedFields()[index].name;
    if (name == "HpNum") return 8;
    if (name == "curCoin") return -250;
    if (name == "curMapID") return 187;
    if (name == "onLineSecond") return 123;
    return oddValue(index);
}

using SaveFileTest = DataTest;

TEST_F(SaveFileTest, FreshStartSavesTheDefaultsInExactly16041Bytes)
{
    uiData::getInstance();
    EXPECT_TRUE(logged("file isNULL"));
    ASSERT_TRUE(uiRms::writeRMS());
    EXPECT_TRUE(logged("file isOK"));

    std::vector<uint8_t> bytes = saveBytes();
    ASSERT_EQ(bytes.size(), 16041u);
    EXPECT_EQ(bytes[L::kFirstRate], 0);
    EXPECT_EQ(wordAt(bytes, L::kCurCoin), 0);
    EXPECT_EQ(wordAt(bytes, L::kCurZuan), 100);
    EXPECT_EQ(wordAt(bytes, L::kOnLineSecond), 300);
    EXPECT_EQ(wordAt(bytes, L::kMapInfo), 1);
    EXPECT_EQ(wordAt(bytes, L::kMapInfo + 4), 0);
    EXPECT_EQ(wordAt(bytes, L::kHpNum), 5);
    // 1 March 2024, 10:00:00 on the manual clock.
    EXPECT_EQ(wordAt(bytes, 12073), 738945); // firstLoginAllDays
    EXPECT_EQ(wordAt(bytes, 12045), 738945); // lastLoginAllDays
    EXPECT_EQ(wordAt(bytes, 12089), 36000);  // lastOnlineSecs
    EXPECT_EQ(wordAt(bytes, 12093), 3600);   // the time block's own countdown
    EXPECT_TRUE(std::all_of(bytes.begin() + 12109, bytes.end(), [](uint8_t b) { return b == 0; }));
}

TEST_F(SaveFileTest, EveryFieldLandsAtItsOffsetInLittleEndian)
{
    setOddValues();
    ASSERT_TRUE(uiRms::writeRMS());
    std::vector<uint8_t> bytes = saveBytes();
    ASSERT_EQ(bytes.size(), L::kFileSize);
    for (size_t i = 0; i < savedFields().size(); ++i) {
        const SavedField& field = savedFields()[i];
        int32_t stored = field.size == 1 ? bytes[field.offset] : wordAt(bytes, field.offset);
        EXPECT_EQ(stored, expectedOddValue(i)) << field.name << " at " << field.offset;
    }
    EXPECT_EQ(bytes[L::kCurCoin], 0x06); // -250 = 0xFFFFFF06, low byte first
    EXPECT_EQ(bytes[L::kCurCoin + 3], 0xFF);
    EXPECT_EQ(wordAt(bytes, 12089), 36000) << "every save stamps lastOnlineSecs";
    EXPECT_TRUE(std::all_of(bytes.begin() + 12109, bytes.end(), [](uint8_t b) { return b == 0; }));
}

TEST_F(SaveFileTest, WriteThenReadGivesBackEveryFieldUnclamped)
{
    setOddValues();
    for (int id = 0; id < uiData::kMapSlots; ++id) uiData::mapInfo[id] = id * 7 - 3;
    for (int row = 0; row < uiData::kMapSlots; ++row)
        for (int k = 0; k < 5; ++k) uiData::mapClueInfo[row][k] = (row + k) % 3;
    setOddValues();
    ASSERT_TRUE(uiRms::writeRMS());
    const auto mapInfo = uiData::mapInfo;
    const auto clues = uiData::mapClueInfo;

    uiData::resetForTests();
    uiRms::readRMS();

    for (size_t i = 0; i < savedFields().size(); ++i)
        EXPECT_EQ(savedFields()[i].get(), expectedOddValue(i)) << savedFields()[i].name;
    EXPECT_EQ(uiData::mapInfo, mapInfo);
    EXPECT_EQ(uiData::mapClueInfo, clues);
    EXPECT_EQ(uiDataTime::lastOnlineSecs, 36000);
}

TEST_F(SaveFileTest, AFileCutShortReadsZeroForEveryFieldItDoesNotWhollyCover)
{
    setOddValues();
    ASSERT_TRUE(uiRms::writeRMS());
    const std::vector<uint8_t> full = saveBytes();

    for (size_t length : {0, 1, 4, 5, 8, 9, 36, 37, 38, 40, 41, 2125, 2128, 2129, 12040, 12041, 12044, 12105,
                          12108, 12109, 16040}) {
        writeSaveBytes({full.begin(), full.begin() + long(length)});
        uiData::resetForTests();
        uiRms::readRMS();
        for (size_t i = 0; i < savedFields().size(); ++i) {
            const SavedField& field = savedFields()[i];
            int32_t expected = field.offset + field.size <= length ? expectedOddValue(i) : 0;
            EXPECT_EQ(field.get(), expected) << field.name << " with a file of " << length << " bytes";
        }
    }
}

TEST_F(SaveFileTest, TheBytesOfAShortFileAreKeptBeforeTheNextSaveReplacesIt)
{
    setOddValues();
    ASSERT_TRUE(uiRms::writeRMS());
    const std::vector<uint8_t> full = saveBytes();
    const std::vector<uint8_t> cut(full.begin(), full.begin() + 5000);
    writeSaveBytes(cut);

    relaunch();
    EXPECT_TRUE(logged("shorter than 16041"));
    const std::string copyPath = RecordStore::recordPath(uiRms::kDamagedRecordName);
    auto readAll = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::vector<uint8_t>{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    };
    EXPECT_EQ(readAll(copyPath), cut);

    ASSERT_TRUE(uiRms::writeRMS());
    EXPECT_EQ(saveBytes().size(), L::kFileSize);
    EXPECT_EQ(readAll(copyPath), cut) << "the copy outlives the save that replaced the short file";

    // A whole file is no damage: nothing more is copied or logged.
    logLines_.clear();
    relaunch();
    EXPECT_FALSE(logged("shorter than"));
    EXPECT_EQ(readAll(copyPath), cut);
}

TEST_F(SaveFileTest, AStoredLevelOrCountdownOutOfRangeIsRepairedOnReading)
{
    struct Case {
        int32_t mapId, countdown, expectMapId, expectCountdown;
        bool logs;
    };
    for (const Case& c : {Case{-1, 300, 12, 300, true}, Case{200, 0, 12, 0, true}, Case{INT32_MIN, 17, 12, 17, true},
                          Case{199, -5, 199, 0, true}, Case{3, 301, 3, 300, true}, Case{0, INT32_MAX, 0, 300, true},
                          Case{199, 300, 199, 300, false}, Case{0, 0, 0, 0, false}}) {
        uiData::resetForTests();
        uiData::mapInfo[12] = 1;
        uiData::curMapID = c.mapId;
        uiData::onLineSecond = c.countdown;
        ASSERT_TRUE(uiRms::writeRMS());
        EXPECT_EQ(wordAt(saveBytes(), L::kCurMapID), c.mapId) << "written as it is";

        logLines_.clear();
        uiData::resetForTests();
        uiRms::readRMS();
        EXPECT_EQ(uiData::curMapID, c.expectMapId) << c.mapId;
        EXPECT_EQ(uiData::onLineSecond, c.expectCountdown) << c.countdown;
        EXPECT_EQ(logged("outside"), c.logs) << c.mapId << " / " << c.countdown;
    }

    // With every level locked the first level is the current one.
    std::vector<uint8_t> bytes(L::kFileSize, 0);
    putWord(bytes, L::kCurMapID, 4000);
    writeSaveBytes(bytes);
    uiData::resetForTests();
    uiRms::readRMS();
    EXPECT_EQ(uiData::curMapID, 0);
}

TEST_F(SaveFileTest, AnEmptyFileStartsWithNoLivesAndEveryMapLocked)
{
    writeSaveBytes({});
    uiData::getInstance();
    EXPECT_TRUE(logged("file isOK"));
    EXPECT_EQ(uiData::mapInfo[0], 0);
    EXPECT_EQ(uiData::HpNum, 0);
    EXPECT_EQ(uiData::curZuan, 0);
    EXPECT_FALSE(uiData::checkMap(0));
}

TEST_F(SaveFileTest, BytesPastTheLayoutAreIgnoredAndTheNextSaveIsExact)
{
    setOddValues();
    ASSERT_TRUE(uiRms::writeRMS());
    std::vector<uint8_t> bytes = saveBytes();
    bytes.insert(bytes.end(), 5000, 0xAB);
    writeSaveBytes(bytes);

    uiData::resetForTests();
    uiRms::readRMS();
    for (size_t i = 0; i < savedFields().size(); ++i)
        EXPECT_EQ(savedFields()[i].get(), expectedOddValue(i)) << savedFields()[i].name;

    ASSERT_TRUE(uiRms::writeRMS());
    EXPECT_EQ(saveBytes().size(), L::kFileSize);
}

TEST_F(SaveFileTest, AnyNonZeroRateByteReadsAsTrue)
{
    std::vector<uint8_t> bytes(L::kFileSize, 0);
    bytes[L::kFirstRate] = 0x80;
    writeSaveBytes(bytes);
    uiRms::readRMS();
    EXPECT_TRUE(uiData::firstRate);
    ASSERT_TRUE(uiRms::writeRMS());
    EXPECT_EQ(saveBytes()[L::kFirstRate], 1);
}

TEST_F(SaveFileTest, ASaveThatCannotCreateItsFileKeepsTheOldFileAndTheStateInMemory)
{
    uiData::curCoin = 40;
    ASSERT_TRUE(uiRms::writeRMS());
    const std::vector<uint8_t> before = saveBytes();

    // The temporary file's name is taken by a folder, so it cannot be opened.
    std::filesystem::create_directory(savePath() + ".tmp");
    uiData::curCoin = 90;
    logLines_.clear();
    EXPECT_FALSE(uiRms::writeRMS());
    EXPECT_TRUE(logged("file isNULL"));
    EXPECT_EQ(saveBytes(), before);
    EXPECT_EQ(uiData::curCoin, 90);

    // The next save tries again.
    std::filesystem::remove(savePath() + ".tmp");
    EXPECT_TRUE(uiRms::writeRMS());
    EXPECT_EQ(wordAt(saveBytes(), L::kCurCoin), 90);
}

TEST_F(SaveFileTest, AWriteThatFailsOnAFullDiskKeepsTheOldFileWhole)
{
    uiData::curCoin = 40;
    ASSERT_TRUE(uiRms::writeRMS());
    const std::vector<uint8_t> before = saveBytes();

    // Every write to /dev/full fails with "no space left on device".
    std::filesystem::create_symlink("/dev/full", savePath() + ".tmp");
    uiData::curCoin = 90;
    EXPECT_FALSE(uiRms::writeRMS());
    EXPECT_TRUE(logged("save failed"));
    EXPECT_EQ(saveBytes(), before);
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(savePath() + ".tmp")))
        << "the failed temporary file is removed";
    EXPECT_EQ(uiData::curCoin, 90);
}

TEST_F(SaveFileTest, AnUnusableDataFolderLeavesTheGameRunningOnItsDefaults)
{
    // A data folder below a plain file can never be created.
    std::ofstream(folder_ + "/plain-file") << "x";
    engine::FileUtils::getInstance().setWritablePath(folder_ + "/plain-file/data");

    uiData::getInstance();
    EXPECT_TRUE(logged("file isNULL"));
    EXPECT_EQ(uiData::HpNum, 5);
    uiData::curCoin = 25;
    EXPECT_FALSE(uiRms::writeRMS());
    EXPECT_EQ(uiData::curCoin, 25);
}

// Root writes through any permission, so the check runs in a child that
// gives up root for "nobody" when it has it.
TEST_F(SaveFileTest, AReadOnlyFolderKeepsTheGameRunningAndTheOldFileWhole)
{
    uiData::curCoin = 40;
    ASSERT_TRUE(uiRms::writeRMS());
    const std::vector<uint8_t> before = saveBytes();
    constexpr uid_t kNobody = 65534;
    const bool root = geteuid() == 0;
    if (root) {
        ASSERT_EQ(chown(folder_.c_str(), kNobody, kNobody), 0);
        ASSERT_EQ(chown(savePath().c_str(), kNobody, kNobody), 0);
    }
    ASSERT_EQ(chmod(folder_.c_str(), 0555), 0);

    enum Outcome { kPassed = 0, kNoPrivilegeDrop = 10, kWrongRead, kSaveReportedSuccess, kStateLost };
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (root && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) _exit(kNoPrivilegeDrop);
        relaunch();
        if (uiData::curCoin != 40) _exit(kWrongRead);
        uiData::curCoin = 90;
        if (uiRms::writeRMS()) _exit(kSaveReportedSuccess);
        if (uiData::curCoin != 90 || uiData::HpNum != 5) _exit(kStateLost);
        uiData::onLineSecond = 0;
        uiData::updateLifeRefill(); // a save that fails inside a rule
        _exit(uiData::onLineSecond == 300 ? kPassed : kStateLost);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == kNoPrivilegeDrop) GTEST_SKIP() << "cannot give up root here";
    EXPECT_EQ(WEXITSTATUS(status), kPassed);

    chmod(folder_.c_str(), 0700);
    EXPECT_EQ(saveBytes(), before);
    EXPECT_FALSE(std::filesystem::exists(savePath() + ".tmp"));
}

TEST_F(SaveFileTest, APipeInTheFilesPlaceReadsAsMissingWithoutWaiting)
{
    ASSERT_EQ(mkfifo(savePath().c_str(), 0600), 0);
    uiData::getInstance();
    EXPECT_TRUE(logged("file isNULL"));
    EXPECT_EQ(uiData::HpNum, 5);
}

TEST_F(SaveFileTest, ASaveFileThatIsAFolderReadsAsMissing)
{
    std::filesystem::create_directory(savePath());
    uiData::getInstance();
    EXPECT_TRUE(logged("file isNULL"));
    EXPECT_EQ(uiData::mapInfo[0], 1);
    EXPECT_EQ(uiData::HpNum, 5);
}

} // namespace

// The save file: its byte layout, a write-read round trip, short, empty and
// over-long files, and saves that fail.
#include "DataTestSupport.h"
#include "game/data/DataFolderLock.h"

#include <csignal>
#include <functional>
#include <sys/resource.h>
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
    // Bytes the field takes in the file: 4, or 1 for firstRate.
    size_t size;
    std::function<int32_t()> get;
    std::function<void(int32_t)> set;
};

// The field held in `variable` (a static of the game's state), read and set as a 32-bit value.
template <typename T>
SavedField fieldAt(const char* name, size_t offset, T& variable, size_t size = 4)
{
    // The lambdas hold a reference to the variable, so they stay valid only because the fields are
    // static and live as long as the table. Setting a bool through them turns any non-zero value
    // into true.
    return {name, offset, size, [&variable] { return int32_t(variable); },
            [&variable](int32_t v) { variable = v; }};
}

// A slot of mapInfo lies at 37 + 4 * id, so slot 199 is at 833. A clue lies at 2037 + 4 * (5 * row
// + column), so [4][2] is at 2125. Both tables are sampled at their ends, where a wrong size or
// stride would show.
const std::vector<SavedField>& savedFields()
{
    // The order matters to oddValue, which works by index. firstRate must stay at index 1.
    // mapInfo[0] must stay at an even index, where its value is positive; a negative one would be
    // raised to 1 on reading and fail the round trip.
    static const std::vector<SavedField> fields = {
        fieldAt("teachIndex", 0, uiData::teachIndex),
        fieldAt("firstRate", 4, uiData::firstRate, 1),
        fieldAt("highScore", 5, uiData::highScore),
        fieldAt("curCoin", 9, uiData::curCoin),
        fieldAt("curZuan", 13, uiData::curZuan),
        fieldAt("loginDays", 17, uiData::loginDays),
        fieldAt("lastAllDays", 21, uiData::lastAllDays),
        fieldAt("lastSecs", 25, uiData::lastSecs),
        fieldAt("onLineSecond", 29, uiData::onLineSecond),
        fieldAt("curMapID", 33, uiData::curMapID),
        fieldAt("mapInfo[0]", 37, uiData::mapInfo[0]),
        fieldAt("mapInfo[1]", 41, uiData::mapInfo[1]),
        fieldAt("mapInfo[199]", 833, uiData::mapInfo[199]),
        fieldAt("mapInfo[499]", 2033, uiData::mapInfo[499]),
        fieldAt("mapClueInfo[0][0]", 2037, uiData::mapClueInfo[0][0]),
        fieldAt("mapClueInfo[4][2]", 2125, uiData::mapClueInfo[4][2]),
        fieldAt("mapClueInfo[499][4]", 12033, uiData::mapClueInfo[499][4]),
        fieldAt("HpNum", 12037, uiData::HpNum),
        fieldAt("installDays", 12041, uiDataTime::installDays),
        fieldAt("lastLoginAllDays", 12045, uiDataTime::lastLoginAllDays),
        fieldAt("curdayLoginCount", 12049, uiDataTime::curdayLoginCount),
        fieldAt("curdayWinCount", 12053, uiDataTime::curdayWinCount),
        fieldAt("curdayFailCount", 12057, uiDataTime::curdayFailCount),
        fieldAt("rateShowAllCount", 12061, uiDataTime::rateShowAllCount),
        fieldAt("curdayShowRateCount", 12065, uiDataTime::curdayShowRateCount),
        fieldAt("loginDays7", 12069, uiDataTime::loginDays7),
        fieldAt("firstLoginAllDays", 12073, uiDataTime::firstLoginAllDays),
        fieldAt("last7AllDays", 12077, uiDataTime::last7AllDays),
        fieldAt("loginDays28", 12081, uiDataTime::loginDays28),
        fieldAt("last28AllDays", 12085, uiDataTime::last28AllDays),
        // lastOnlineSecs (12089) is stamped by every save, so it has no free value here.
        fieldAt("timeOnLineSecond", 12093, uiDataTime::onLineSecond),
        fieldAt("onLineAccSecond", 12097, uiDataTime::onLineAccSecond),
        fieldAt("onLineDragonSecond", 12101, uiDataTime::onLineDragonSecond),
        fieldAt("pickCount", 12105, uiDataTime::pickCount),
    };
    return fields;
}

// A distinct, odd value per field: negative, large, and with all four bytes differing.
int32_t oddValue(size_t index)
{
    if (index == 1) return 1; // firstRate
    // For index 0 this gives 0x0107090B, whose four bytes all differ, so a swapped byte order or a
    // shifted offset changes the value read.
    int32_t v = int32_t(0x01020304u * uint32_t(index + 1) + 0x50607u);
    // Odd indexes are negated to cover the sign bit as well.
    return index % 2 ? -v : v;
}

// The current level and the life countdown are repaired when out of range
// (a test of its own below), so they get odd values inside it.
void setOddValues()
{
    // The general values go in first, since the four assignments below replace some of them. Those
    // four must match the names listed in expectedOddValue.
    for (size_t i = 0; i < savedFields().size(); ++i) savedFields()[i].set(oddValue(i));
    // 8 lives and -250 coins are outside what play normally gives, and show that a load does not
    // correct them.
    uiData::HpNum = 8;
    uiData::curCoin = -250;
    uiData::curMapID = 187;
    uiData::onLineSecond = 123;
}

int32_t expectedOddValue(size_t index)
{
    // A std::string makes the comparisons below compare characters; two plain char pointers would
    // compare addresses.
    const std::string name = savedFields()[index].name;
    if (name == "HpNum") return 8;
    if (name == "curCoin") return -250;
    if (name == "curMapID") return 187;
    if (name == "onLineSecond") return 123;
    return oddValue(index);
}

class SaveFileTest : public DataTest {
protected:
    // The values from 0 up serve as exit codes of the child. -1 cannot be one, so it is free to
    // mean that the fork or the wait failed or a signal ended the child.
    enum ChildOutcome { kPassed = 0, kSaveReportedSuccess = 10, kNotLogged, kStateLost, kChildFailed = -1 };

    // In a child process whose `resource` is limited to `limit` while it saves
    // 90 coins: the save must fail, log each of `lines` and keep the 90 coins
    // in memory. Answers what the child found (kPassed when all held).
    int saveFailingInChild(int resource, rlim_t limit, const std::vector<std::string>& lines)
    {
        // Resource limits belong to a process, so lowering them in a child leaves the test run
        // itself unlimited. The child shares the data folder but works on its own copy of the
        // state, which is why the parent's coins stay as they were.
        const pid_t child = fork();
        if (child < 0) return kChildFailed;
        if (child == 0) {
            std::signal(SIGXFSZ, SIG_IGN); // a write past the size limit fails instead of killing
            rlimit usual{};
            getrlimit(resource, &usual);
            rlimit limited = usual;
            // Only the soft limit is lowered. The hard limit stays, so the old value can be set
            // again without privileges.
            limited.rlim_cur = limit;
            setrlimit(resource, &limited);
            uiData::curCoin = 90;
            const bool saved = uiRms::writeRMS();
            // The checks below may need descriptors of their own (the sanitizers' runtime does).
            setrlimit(resource, &usual);
            // _exit ends the child at once, without destructors or exit handlers, so it does not
            // run the rest of the test program or clean up what the parent still uses.
            if (saved) _exit(kSaveReportedSuccess);
            for (const std::string& line : lines)
                if (!logged(line)) _exit(kNotLogged);
            _exit(uiData::curCoin == 90 ? kPassed : kStateLost);
        }
        int status = 0;
        // A child killed by a signal has no exit code, so that is tested before the code is taken.
        if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return kChildFailed;
        return WEXITSTATUS(status);
    }
};

bool fileHolds(const std::string& path, const std::string& text)
{
    // A file that cannot be opened reads as empty text, so a missing file fails against any
    // non-empty `text`.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()) == text;
}

TEST_F(SaveFileTest, FreshStartSavesTheDefaultsInExactly16041Bytes)
{
    // The first access to the store loads the save. With no file there it logs "file isNULL" and
    // keeps the defaults.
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
    // Bytes 12109 to 16040 follow the last field, and all 3932 of them must be written as zero.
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
        // The one-byte field is read alone; a whole word at its offset would take in the first
        // three bytes of highScore.
        int32_t stored = field.size == 1 ? bytes[field.offset] : wordAt(bytes, field.offset);
        EXPECT_EQ(stored, expectedOddValue(i)) << field.name << " at " << field.offset;
    }
    EXPECT_EQ(bytes[L::kCurCoin], 0x06); // -250 = 0xFFFFFF06, low byte first
    // The high byte of a small negative number is 0xFF, which together with the low byte settles
    // both byte order and sign.
    EXPECT_EQ(bytes[L::kCurCoin + 3], 0xFF);
    EXPECT_EQ(wordAt(bytes, 12089), 36000) << "every save stamps lastOnlineSecs";
    EXPECT_TRUE(std::all_of(bytes.begin() + 12109, bytes.end(), [](uint8_t b) { return b == 0; }));
}

TEST_F(SaveFileTest, WriteThenReadGivesBackEveryFieldUnclamped)
{
    setOddValues();
    // Each slot gets its own value, id * 7 - 3, so one level stored in another's place is noticed.
    // The clue pattern below likewise changes from each cell to the next in its row and column.
    for (int id = 0; id < uiData::kMapSlots; ++id) uiData::mapInfo[id] = id * 7 - 3;
    for (int row = 0; row < uiData::kMapSlots; ++row)
        for (int k = 0; k < 5; ++k) uiData::mapClueInfo[row][k] = (row + k) % 3;
    // The loops overwrote the sampled slots, so they are set again. This also replaces the -3 in
    // mapInfo[0], which a load would raise to 1.
    setOddValues();
    ASSERT_TRUE(uiRms::writeRMS());
    // Copies are taken before the reset, as it clears both tables; what is compared afterwards can
    // then only come from the file.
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

// A field counts only when all its bytes are there. With 2128 bytes the clue at 2125 lacks one
// byte and reads 0, not a number made of three bytes; with 2129 it reads in full. From 37 bytes
// on, missing fields become 0 and not their defaults, so a file of 37 bytes gives 0 lives.
TEST_F(SaveFileTest, AFileCutShortReadsZeroForEveryFieldItDoesNotWhollyCover)
{
    setOddValues();
    ASSERT_TRUE(uiRms::writeRMS());
    const std::vector<uint8_t> full = saveBytes();
    uiData::resetForTests();
    std::vector<int32_t> defaults;
    for (const SavedField& field : savedFields()) defaults.push_back(field.get());

    // The lengths sit on and next to field edges: 36 and 37 around the end of the first fields, 40
    // and 41 around the first level, 12040 and 12041 around the lives, 12108 and 12109 around the
    // last field. At 16040 all fields are whole and only a filler byte is absent.
    for (size_t length : {0,    1,    4,    5,     8,     9,     36,    37,    38,    40,   41,
                          2125, 2128, 2129, 12040, 12041, 12044, 12105, 12108, 12109, 16040}) {
        writeSaveBytes({full.begin(), full.begin() + long(length)});
        // Each length starts from the defaults, so a value kept from the round before cannot pass
        // for one that was read.
        uiData::resetForTests();
        uiRms::readRMS();
        for (size_t i = 0; i < savedFields().size(); ++i) {
            const SavedField& field = savedFields()[i];
            // For the 4-byte field at 37, a length of 40 gives 0 here and 41 gives the stored
            // value. The conditions below then adjust this.
            int32_t expected = field.offset + field.size <= length ? expectedOddValue(i) : 0;
            // Shorter than the fields before the map table: no save, the defaults stand.
            if (length < L::kFirstFieldsSize) expected = defaults[i];
            // Level 1 is always open.
            if (field.offset == L::kMapInfo && expected < 1) expected = 1;
            EXPECT_EQ(field.get(), expected) << field.name << " with a file of " << length << " bytes";
        }
    }
}

TEST_F(SaveFileTest, TheBytesOfAShortFileAreKeptBeforeTheNextSaveReplacesIt)
{
    setOddValues();
    ASSERT_TRUE(uiRms::writeRMS());
    const std::vector<uint8_t> full = saveBytes();
    // 5000 bytes are enough for the first fields and the level table, so this file is loaded in
    // part, unlike those in the test of files too short to count as a save.
    const std::vector<uint8_t> cut(full.begin(), full.begin() + 5000);
    writeSaveBytes(cut);

    // Loading makes the copy, before any save runs. The next save will write a full 16041 bytes,
    // with zeros where the cut fields were, so the bytes as found survive only in that copy.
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
    // The file is now whole, so this load must neither log nor replace the earlier copy, which is
    // still the cut one.
    relaunch();
    EXPECT_FALSE(logged("shorter than"));
    EXPECT_EQ(readAll(copyPath), cut);
}

// A level outside 0 to 199 becomes the highest open level, and a countdown outside 0 to 300 moves
// to the nearer end: -5 to 0 and 301 to 300. The edges themselves, 199 with 300 and 0 with 0, pass
// without a log line.
TEST_F(SaveFileTest, AStoredLevelOrCountdownOutOfRangeIsRepairedOnReading)
{
    struct Case {
        int32_t mapId, countdown, expectMapId, expectCountdown;
        bool logs;
    };
    for (const Case& c :
         {Case{-1, 300, 12, 300, true}, Case{200, 0, 12, 0, true}, Case{INT32_MIN, 17, 12, 17, true},
          Case{199, -5, 199, 0, true}, Case{3, 301, 3, 300, true}, Case{0, INT32_MAX, 0, 300, true},
          Case{199, 300, 199, 300, false}, Case{0, 0, 0, 0, false}}) {
        uiData::resetForTests();
        // Slot 12 is opened before the save, so the file itself carries the level that a bad
        // current level falls back to.
        uiData::mapInfo[12] = 1;
        uiData::curMapID = c.mapId;
        uiData::onLineSecond = c.countdown;
        ASSERT_TRUE(uiRms::writeRMS());
        // Writing stores the value untouched; the repair belongs to reading alone.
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
    // 4000 is beyond even the 500 slots of the table, and every slot is 0, so no open level is
    // stored to fall back to.
    putWord(bytes, L::kCurMapID, 4000);
    writeSaveBytes(bytes);
    uiData::resetForTests();
    uiRms::readRMS();
    EXPECT_EQ(uiData::curMapID, 0);
}

// A file without even its first fields would leave the player with no lives,
// no hints and no open level, which the next save would make permanent.
TEST_F(SaveFileTest, AnEmptyOrTooShortFileIsReadAsNoSaveAndNotWrittenBack)
{
    setOddValues();
    ASSERT_TRUE(uiRms::writeRMS());
    const std::vector<uint8_t> full = saveBytes();
    const std::string copyPath = RecordStore::recordPath(uiRms::kDamagedRecordName);

    // 36 bytes is the longest file still refused, one short of the fields ahead of the level
    // table.
    for (size_t length : {0, 1, 13, 36}) {
        // The copy from the round before is removed, so one found below was made for this length.
        std::filesystem::remove(copyPath);
        const std::vector<uint8_t> cut(full.begin(), full.begin() + long(length));
        writeSaveBytes(cut);
        logLines_.clear();
        relaunch();
        EXPECT_TRUE(logged("read as no save")) << length;
        // These are the defaults. Taking the absent fields as 0, as is done for longer files,
        // would give no lives here.
        EXPECT_EQ(uiData::HpNum, 5) << length;
        EXPECT_EQ(uiData::curZuan, 100) << length;
        EXPECT_EQ(uiData::curCoin, 0) << length;
        EXPECT_TRUE(uiData::checkMap(0)) << length;
        EXPECT_EQ(uiData::curMapID, 0) << length;
        if (length == 0) {
            EXPECT_FALSE(std::filesystem::exists(copyPath)) << "an empty file has no bytes to keep";
        } else {
            std::ifstream in(copyPath, std::ios::binary);
            EXPECT_EQ(
                (std::vector<uint8_t>{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()}),
                cut)
                << length;
        }

        ASSERT_TRUE(uiRms::writeRMS());
        // The file is read again after the save, to show that the defaults and not the cut bytes
        // or zeros have been made permanent.
        const std::vector<uint8_t> written = saveBytes();
        EXPECT_EQ(wordAt(written, L::kHpNum), 5) << length;
        EXPECT_EQ(wordAt(written, L::kCurZuan), 100) << length;
        EXPECT_EQ(wordAt(written, L::kMapInfo), 1) << length;
    }
}

TEST_F(SaveFileTest, LevelOneIsOpenAfterLoadingWhateverTheFileSays)
{
    // Values below 1 mean that level 1 is not open, and each is raised on loading with a log line.
    // This is the only slot corrected: the second level and the 3 lives stay as stored.
    for (int32_t stored : {0, -1, INT32_MIN}) {
        std::vector<uint8_t> bytes(L::kFileSize, 0);
        putWord(bytes, L::kMapInfo, stored);
        putWord(bytes, L::kMapInfo + 4, 1);
        putWord(bytes, L::kHpNum, 3);
        writeSaveBytes(bytes);
        logLines_.clear();
        relaunch();
        EXPECT_TRUE(uiData::checkMap(0)) << stored;
        EXPECT_EQ(uiData::mapInfo[1], 1) << "the rest is taken as stored";
        EXPECT_EQ(uiData::HpNum, 3);
        EXPECT_TRUE(logged("level 1 is stored as")) << stored;
    }
    // A level 1 won several times is left as it is.
    std::vector<uint8_t> bytes(L::kFileSize, 0);
    // 4 stands for three wins, so the correction must raise low values only and not simply write
    // 1.
    putWord(bytes, L::kMapInfo, 4);
    writeSaveBytes(bytes);
    relaunch();
    EXPECT_EQ(uiData::mapInfo[0], 4);
}

TEST_F(SaveFileTest, BytesPastTheLayoutAreIgnoredAndTheNextSaveIsExact)
{
    setOddValues();
    ASSERT_TRUE(uiRms::writeRMS());
    std::vector<uint8_t> bytes = saveBytes();
    // The file grows to 21041 bytes, as if something longer had been written. The reader must stop
    // at the end of the layout.
    bytes.insert(bytes.end(), 5000, 0xAB);
    writeSaveBytes(bytes);

    uiData::resetForTests();
    uiRms::readRMS();
    for (size_t i = 0; i < savedFields().size(); ++i)
        EXPECT_EQ(savedFields()[i].get(), expectedOddValue(i)) << savedFields()[i].name;

    ASSERT_TRUE(uiRms::writeRMS());
    // Exactly 16041 bytes show that the save replaces the file; writing over its start would leave
    // the old tail.
    EXPECT_EQ(saveBytes().size(), L::kFileSize);
}

// 0x80 has its lowest bit clear, so a reader that looked at that bit alone would take it for
// false. The next save writes the flag back as a plain 1.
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

    // Every name the save tries is taken by a folder, so no temporary file can be created.
    RecordStore::setTemporaryNameSourceForTests([] { return std::string("taken"); });
    // A temporary name is the save's path, ".tmp-" and the drawn text. The source gives the same
    // text at each draw, so trying again meets the same folder.
    const std::string taken = savePath() + ".tmp-taken";
    std::filesystem::create_directory(taken);
    uiData::curCoin = 90;
    logLines_.clear();
    // The failure has to be reported to the caller and logged with its path and reason, while the
    // old file keeps 40 coins and memory keeps 90.
    EXPECT_FALSE(uiRms::writeRMS());
    EXPECT_TRUE(logged("file isNULL"));
    EXPECT_TRUE(logged("save: cannot create " + taken + ": File exists"));
    EXPECT_EQ(saveBytes(), before);
    EXPECT_EQ(uiData::curCoin, 90);
    EXPECT_TRUE(std::filesystem::is_directory(taken)) << "what holds the name is left alone";

    // The next save tries again.
    RecordStore::setTemporaryNameSourceForTests({});
    // The folder still stands, but without the fixed source the save finds another name and stores
    // the 90 coins that had stayed in memory.
    EXPECT_TRUE(uiRms::writeRMS());
    EXPECT_EQ(wordAt(saveBytes(), L::kCurCoin), 90);
}

// The file size limit makes every write past 4 KB fail, as a full disk does.
TEST_F(SaveFileTest, AWriteThatFailsOnAFullDiskKeepsTheOldFileWhole)
{
    uiData::curCoin = 40;
    ASSERT_TRUE(uiRms::writeRMS());
    const std::vector<uint8_t> before = saveBytes();
    // The save is 16041 bytes, so the limit of 4096 stops it partway, after the temporary file has
    // been created. The log is matched up to ".tmp-" because the rest of the name is not known
    // here.
    EXPECT_EQ(saveFailingInChild(RLIMIT_FSIZE, 4096,
                                 {"save failed: write of " + savePath() + ".tmp-", "File too large"}),
              kPassed);
    EXPECT_EQ(saveBytes(), before);
    // The child shares the folder with the parent, so a temporary file it left behind would be
    // seen here.
    EXPECT_TRUE(temporaryFiles().empty()) << "the failed temporary file is removed";
}

// Symlinks planted where a save writes: the save never writes through one,
// and what is left in the save's place is a regular file.
TEST_F(SaveFileTest, ASaveNeverWritesThroughASymlink)
{
    // The target lies beside the data folder, not in it, and so stands for a file the game must
    // not touch.
    const std::string target = folder_ + "-target";
    struct Case {
        const char* what;
        std::string link;
    };
    const std::vector<Case> cases = {
        {"the old fixed temporary name", savePath() + ".tmp"},
        {"the next temporary name", savePath() + ".tmp-planted"},
        {"the save itself", savePath()},
    };
    for (const Case& c : cases) {
        // The last case puts its link at the save's own name, which must be free first.
        std::filesystem::remove(savePath());
        // The text is written anew for each case; any write through the link would change it.
        std::ofstream(target) << "untouched";
        std::filesystem::create_symlink(target, c.link);
        // The first name drawn is the planted one; the second is free.
        int drawn = 0;
        RecordStore::setTemporaryNameSourceForTests(
            [&drawn] { return std::string(drawn++ == 0 ? "planted" : "free"); });

        uiData::curCoin = 77;
        EXPECT_TRUE(uiRms::writeRMS()) << c.what;
        EXPECT_TRUE(fileHolds(target, "untouched")) << c.what;
        // symlink_status looks at the name itself. A plain status would follow a link and call it
        // a regular file.
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(savePath()))) << c.what;
        EXPECT_EQ(wordAt(saveBytes(), L::kCurCoin), 77) << c.what;
        std::error_code ignored;
        std::filesystem::remove(c.link, ignored);
    }
    std::filesystem::remove(target);
}

TEST_F(SaveFileTest, ASymlinkInTheSavesPlaceIsNotRead)
{
    const std::string elsewhere = folder_ + "-elsewhere";
    uiData::curCoin = 55;
    ASSERT_TRUE(uiRms::writeRMS());
    // The complete save is moved away and linked back, so following the link would give 55 coins.
    // Only a load that refuses it ends with 0.
    std::filesystem::rename(savePath(), elsewhere);
    std::filesystem::create_symlink(elsewhere, savePath());

    relaunch();
    EXPECT_EQ(uiData::curCoin, 0) << "the file it points at is not read";
    EXPECT_TRUE(logged("save: " + savePath() + " is a symlink; it is not followed"));
    // The bytes behind the link are noted before the save, which must replace the link and leave
    // them as they are.
    const std::vector<uint8_t> before = [&] {
        std::ifstream in(elsewhere, std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }();
    uiData::curCoin = 7;
    EXPECT_TRUE(uiRms::writeRMS());
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(savePath())));
    std::ifstream in(elsewhere, std::ios::binary);
    EXPECT_EQ(std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()),
              before);
    std::filesystem::remove(elsewhere);
}

// The lock is the folder's own: whatever stands at the lock file's name is
// neither followed nor opened, and the game saves all the same.
TEST_F(SaveFileTest, WhateverStandsAtTheLockFilesNameNeitherStopsTheSavesNorIsFollowed)
{
    namespace fs = std::filesystem;
    const std::string target = folder_ + "-lock-target";
    struct Case {
        const char* what;
        // Puts the obstacle at the given name before the game first uses that folder.
        std::function<void(const std::string& name)> plant;
        bool replaced; // by the lock file; a folder is left as it is
    };
    const std::vector<Case> cases = {
        {"a symlink to a file",
         [&](const std::string& name) {
             std::ofstream(target) << "untouched";
             fs::create_symlink(target, name);
         },
         true},
        {"a dangling symlink", [&](const std::string& name) { fs::create_symlink(target, name); }, true},
        {"an empty folder", [](const std::string& name) { fs::create_directory(name); }, false},
        {"a folder with a file",
         [](const std::string& name) {
             fs::create_directory(name);
             std::ofstream(name + "/kept") << "kept";
         },
         false},
        {"a pipe", [](const std::string& name) { ASSERT_EQ(::mkfifo(name.c_str(), 0644), 0); }, true},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        // Each case has a data folder of its own, so the lock file of one case is not met by the
        // next.
        const std::string dataFolder = folder_ + "/case" + std::to_string(i) + "/";
        fs::create_directories(dataFolder);
        const std::string name = dataFolder + DataFolderLock::kLockFileName;
        c.plant(name);
        // The path is set ahead of the relaunch, so loading and both saves use the new folder.
        engine::FileUtils::getInstance().setWritablePath(dataFolder);
        relaunch();
        uiData::curCoin = 77;
        EXPECT_TRUE(uiRms::writeRMS()) << c.what;
        EXPECT_EQ(wordAt(saveBytes(), L::kCurCoin), 77) << c.what;
        // The coins change between the two saves because a save equal to the file on disk writes
        // nothing.
        uiData::curCoin = 78;
        EXPECT_TRUE(uiRms::writeRMS()) << c.what << ": the next save too";
        EXPECT_EQ(wordAt(saveBytes(), L::kCurCoin), 78) << c.what;
        // Only the first case creates a target; in the others it must still be absent after the
        // saves.
        if (fs::is_regular_file(target)) {
            EXPECT_TRUE(fileHolds(target, "untouched")) << c.what;
        } else {
            EXPECT_FALSE(fs::exists(fs::symlink_status(target))) << c.what << ": nothing made through it";
        }
        const fs::file_status status = fs::symlink_status(name);
        // A link or a pipe has given way to a regular file, while a folder, empty or not, is still
        // there.
        EXPECT_EQ(fs::is_regular_file(status), c.replaced) << c.what;
        EXPECT_EQ(fs::is_directory(status), !c.replaced) << c.what;
        if (std::string(c.what) == "a folder with a file") {
            EXPECT_TRUE(fileHolds(name + "/kept", "kept"));
        }
        std::error_code ignored;
        // The dangling link relies on its target being absent, so the file from the first case
        // must be gone before that case runs.
        fs::remove(target, ignored);
    }
}

TEST_F(SaveFileTest, AnUnusableDataFolderLeavesTheGameRunningOnItsDefaults)
{
    std::ofstream(folder_ + "/plain-file") << "x";
    // A data folder below a plain file can never be created; a data folder
    // that is a plain file cannot hold the save.
    for (const std::string& dataFolder : {folder_ + "/plain-file/data/", folder_ + "/plain-file/"}) {
        engine::FileUtils::getInstance().setWritablePath(dataFolder);
        logLines_.clear();
        relaunch();
        EXPECT_TRUE(logged("file isNULL"));
        EXPECT_EQ(uiData::HpNum, 5);
        uiData::curCoin = 25;
        logLines_.clear();
        // The failure comes at the lock of the folder, before any temporary file, for both paths.
        // It is logged and returned, and the 25 coins stay in memory.
        EXPECT_FALSE(uiRms::writeRMS());
        EXPECT_TRUE(logged("file isNULL"));
        EXPECT_TRUE(logged("save: cannot lock the data folder " + dataFolder + ": Not a directory"))
            << dataFolder;
        EXPECT_EQ(uiData::curCoin, 25);
    }
}

// Every descriptor taken: the save cannot open its temporary file.
TEST_F(SaveFileTest, TooManyOpenFilesIsLoggedWithThePathAndTheStateStaysInMemory)
{
    uiData::curCoin = 40;
    ASSERT_TRUE(uiRms::writeRMS());
    const std::vector<uint8_t> before = saveBytes();
    // A limit of 0 refuses every new descriptor, while those already open keep working. The child
    // raises the limit again before it looks at the log.
    EXPECT_EQ(saveFailingInChild(
                  RLIMIT_NOFILE, 0,
                  {"file isNULL", "save: cannot create " + savePath() + ".tmp-", "Too many open files"}),
              kPassed);
    EXPECT_EQ(saveBytes(), before);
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
        // The folder and the save go to the user the child will become, so it can still read the
        // 40 coins and only writing is refused.
        ASSERT_EQ(chown(folder_.c_str(), kNobody, kNobody), 0);
        ASSERT_EQ(chown(savePath().c_str(), kNobody, kNobody), 0);
    }
    // 0555 allows listing and reading but no new names, so creating the temporary file is what
    // fails.
    ASSERT_EQ(chmod(folder_.c_str(), 0555), 0);

    // Exit codes of the child, one for each check that can fail, since its own test failures would
    // not reach the parent.
    enum Outcome {
        kAllHeld = 0,
        kNoPrivilegeDrop = 10,
        kWrongRead,
        kSaveSucceeded,
        kFailureNotLogged,
        kMemoryLost
    };
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The group is changed first: once the user is no longer root, the process may not change
        // its group.
        if (root && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) _exit(kNoPrivilegeDrop);
        // The load runs after the change of user, so the read is tested under the same restricted
        // rights as the save.
        relaunch();
        if (uiData::curCoin != 40) _exit(kWrongRead);
        uiData::curCoin = 90;
        logLines_.clear();
        if (uiRms::writeRMS()) _exit(kSaveSucceeded);
        if (!logged("file isNULL") || !logged("save: cannot create " + savePath() + ".tmp-") ||
            !logged("Permission denied"))
            _exit(kFailureNotLogged);
        if (uiData::curCoin != 90 || uiData::HpNum != 5) _exit(kMemoryLost);
        // The refill step saves when the countdown is 0. That save fails too, and the countdown
        // must restart at 300 all the same.
        uiData::onLineSecond = 0;
        uiData::updateLifeRefill(); // a save that fails inside a rule
        _exit(uiData::onLineSecond == 300 ? kAllHeld : kMemoryLost);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    // Being unable to change user says nothing about saving, so this outcome skips the test and
    // does not fail it.
    if (WEXITSTATUS(status) == kNoPrivilegeDrop) GTEST_SKIP() << "cannot give up root here";
    EXPECT_EQ(WEXITSTATUS(status), kAllHeld);

    // Write permission is given back so that files in the folder can be removed again.
    chmod(folder_.c_str(), 0700);
    EXPECT_EQ(saveBytes(), before);
    EXPECT_TRUE(temporaryFiles().empty());
}

// A plain open for reading would wait until something writes to the pipe, and the game would hang
// at start. The load must come back at once with the defaults.
TEST_F(SaveFileTest, APipeInTheFilesPlaceReadsAsMissingWithoutWaiting)
{
    ASSERT_EQ(mkfifo(savePath().c_str(), 0600), 0);
    uiData::getInstance();
    EXPECT_TRUE(logged("file isNULL"));
    EXPECT_EQ(uiData::HpNum, 5);
}

// A folder can stand under the save's name but has no bytes to load, so it counts as no file:
// level 1 is open and the lives are 5.
TEST_F(SaveFileTest, ASaveFileThatIsAFolderReadsAsMissing)
{
    std::filesystem::create_directory(savePath());
    uiData::getInstance();
    EXPECT_TRUE(logged("file isNULL"));
    EXPECT_EQ(uiData::mapInfo[0], 1);
    EXPECT_EQ(uiData::HpNum, 5);
}

} // namespace

// The save compares its bytes with the file as it is now, not with what it last wrote. A byte
// changed from outside is therefore put right although nothing changed in memory, and a file grown
// by one byte is rewritten at its exact length.
TEST_F(SaveFileTest, ASaveThatWouldWriteTheBytesOnDiskAlreadyWritesNothing)
{
    namespace fs = std::filesystem;
    struct Case {
        const char* what;
        std::function<void()> before; // between the first save and the second
        // Whether the second save has to replace the file.
        bool written;
    };
    const Case cases[] = {
        {"nothing changed", [] {}, false},
        {"a coin more", [] { ++uiData::curCoin; }, true},
        {"the file removed", [this] { fs::remove(savePath()); }, true},
        {"a byte of the file changed",
         [this] {
             std::vector<uint8_t> bytes = saveBytes();
             bytes[L::kCurCoin] ^= 1;
             writeSaveBytes(bytes);
         },
         true},
        {"the file grown", [this] { std::ofstream(savePath(), std::ios::binary | std::ios::app) << 'x'; },
         true},
        // Neither is read through (a pipe would block the save): each is replaced.
        {"a pipe in the file's place",
         [this] {
             fs::remove(savePath());
             ASSERT_EQ(mkfifo(savePath().c_str(), 0600), 0);
         },
         true},
        {"a symlink to a copy in the file's place",
         [this] {
             // The copy holds exactly the bytes to be saved, so equal content alone must not let
             // the save skip: the name has to end up as a regular file.
             const std::string copy = savePath() + "-copy";
             fs::copy_file(savePath(), copy, fs::copy_options::overwrite_existing);
             fs::remove(savePath());
             fs::create_symlink(copy, savePath());
         },
         true},
    };
    // A time a year back cannot be mistaken for that of a new write, even when both saves fall
    // within one tick of the file clock.
    const auto longAgo = fs::file_time_type::clock::now() - std::chrono::hours(24 * 365);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case begins with the defaults and no file, so its first save really writes one.
        uiData::resetForTests();
        fs::remove(savePath());
        uiData::getInstance();
        ASSERT_TRUE(uiRms::writeRMS());
        c.before();
        std::error_code error;
        // The error is ignored because one case has removed the file, leaving nothing to set a
        // time on.
        fs::last_write_time(savePath(), longAgo, error); // a rewrite gives it a new time
        // Taken after the change, so it includes the added coin. In the case of the altered byte
        // it is the value in memory that the file must get back.
        const int32_t coins = uiData::curCoin;

        ASSERT_TRUE(uiRms::writeRMS());
        // This comes before the time and the bytes are looked at, since reading from a pipe still
        // in place would block the test.
        ASSERT_TRUE(fs::is_regular_file(fs::symlink_status(savePath())));
        EXPECT_EQ(fs::last_write_time(savePath()) != longAgo, c.written);
        std::vector<uint8_t> bytes = saveBytes();
        ASSERT_EQ(bytes.size(), L::kFileSize);
        EXPECT_EQ(wordAt(bytes, L::kCurCoin), coins);
        // Neither a skipped nor a finished save may leave a temporary file in the folder.
        for (const auto& entry : fs::directory_iterator(fs::path(savePath()).parent_path()))
            EXPECT_EQ(entry.path().filename().string().find(engine::FileReplacement::kTemporaryMark),
                      std::string::npos)
                << entry.path();
    }
}

// The host started on a damaged data folder or a damaged asset, playing by
// itself: it neither crashes nor hangs, it says in a log line which file is
// at fault, and the progress of a good save is not lost. Assets are damaged in
// a symlink farm of the build's asset root with the one file replaced.
#include "tests/desktop_road/HostRun.h"

#include "game/data/SaveLayout.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <random>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

namespace road {
namespace {

namespace fs = std::filesystem;
using namespace save_layout;

constexpr double kDeadlineSeconds = 180;
constexpr int kWonBefore = 3;
constexpr int32_t kCoinsBefore = 3 * 25;
const char* const kSaveName = "engine_find_rms_db";
const char* const kLevelPicture = "res/dfstory_0/map_3_up.png"; // of map id 3, the level the save is at

struct Folders {
    fs::path data, assets;
    fs::path save() const { return data / kSaveName; }
};

// The old entry goes first because in the asset farm it is a symlink: opening it for writing would
// follow the link and overwrite the build's own file. Removing a path that does not exist is no
// error here.
void writeBytes(const fs::path& path, const std::string& bytes)
{
    fs::remove(path);
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string readBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Three levels won, the fourth open, 75 coins, full lives.
void writeGoodSave(const fs::path& dataDir)
{
    std::vector<std::pair<size_t, int32_t>> words = {{kCurCoin, kCoinsBefore}, {kHpNum, 5},
                                                     {kCurZuan, 100},          {kOnLineSecond, 300},
                                                     {kCurMapID, 3},           {kTeachIndex, 1}};
    // Each map has a 4-byte word, 2 for won and 1 for open. Ids 0 to 2 get 2, and id 3, at
    // kMapInfo + 12, gets 1; writeSave leaves the later ones at 0.
    for (int id = 0; id <= kWonBefore; ++id)
        words.push_back({kMapInfo + size_t(id) * 4, id < kWonBefore ? 2 : 1});
    writeSave(dataDir.string(), words);
}

void resizeSave(const fs::path& save, size_t size)
{
    std::string bytes = readBytes(save);
    // A smaller size cuts the tail and a larger one adds zero bytes, so an oversized save still
    // starts with the whole good one.
    bytes.resize(size, '\0');
    writeBytes(save, bytes);
}

// Lays out a chunk in PNG order: length, type, data, CRC, with the numbers big-endian. The length
// counts the data alone, while the CRC covers type and data.
std::string pngChunk(const std::string& type, const std::string& data)
{
    std::string chunk;
    auto be32 = [&chunk](uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8) chunk += char(uint8_t(v >> shift));
    };
    be32(uint32_t(data.size()));
    chunk += type + data;
    const std::string covered = type + data;
    be32(uint32_t(crc32(0, reinterpret_cast<const Bytef*>(covered.data()), uInt(covered.size()))));
    return chunk;
}

// A well-formed PNG whose header declares 60000 x 60000 RGBA pixels.
std::string hugePng()
{
    std::string header;
    for (uint32_t side : {60000u, 60000u})
        for (int shift = 24; shift >= 0; shift -= 8) header += char(uint8_t(side >> shift));
    header += std::string{8, 6, 0, 0, 0};
    // 1000 bytes are not even one row, which would take 1 + 60000 * 4 = 240001. The whole picture
    // would unpack to about 14.4 GB, so a decoder that allocates by the header asks for that much.
    std::string rows(1000, '\0');
    std::vector<Bytef> packed(compressBound(uLong(rows.size())));
    uLongf packedSize = uLongf(packed.size());
    compress(packed.data(), &packedSize, reinterpret_cast<const Bytef*>(rows.data()), uLong(rows.size()));
    return std::string("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header) +
           pngChunk("IDAT", std::string(reinterpret_cast<const char*>(packed.data()), packedSize)) +
           pngChunk("IEND", "");
}

std::string repeated(const std::string& piece, int times)
{
    std::string out;
    out.reserve(piece.size() * size_t(times));
    for (int i = 0; i < times; ++i) out += piece;
    return out;
}

// The farm's file at `relative` becomes a real file with these bytes.
void replaceAsset(const Folders& f, const std::string& relative, const std::string& bytes)
{
    writeBytes(f.assets / relative, bytes);
}

struct DamageCase {
    const char* name;
    std::function<void(const Folders&)> damage; // after the good save is written
    // A piece of the log line that must name the file; empty where nothing is wrong to report.
    std::function<std::string(const Folders&)> logNames;
    bool progressKept = true; // the save afterwards still holds the good save's progress
    bool withoutFileOverride = false;
};

// The case's name in test output, not its bytes.
void PrintTo(const DamageCase& c, std::ostream* out) { *out << c.name; }

std::string saveFileNamed(const Folders& f) { return f.save().string(); }

const DamageCase kCases[] = {
    {"EmptySave", [](const Folders& f) { resizeSave(f.save(), 0); },
     [](const Folders&) { return std::string("save file is empty"); }, false},
    {"OneByteSave", [](const Folders& f) { resizeSave(f.save(), 1); },
     [](const Folders& f) { return (f.data / "engine_find_rms_short_db").string(); }, false},
    {"SaveOneByteShort", [](const Folders& f) { resizeSave(f.save(), kFileSize - 1); },
     [](const Folders& f) { return (f.data / "engine_find_rms_short_db").string(); }},
    {"SaveOneByteLong", [](const Folders& f) { resizeSave(f.save(), kFileSize + 1); },
     [](const Folders&) { return std::string("save file is 16042 bytes"); }},
    {"SaveOfOneMegabyte", [](const Folders& f) { resizeSave(f.save(), 1 << 20); },
     [](const Folders&) { return std::string("save file is 1048576 bytes"); }},
    {"RandomBytesSave",
     [](const Folders& f) {
         // The fixed seed gives the same bytes in every run, and with them the same values for the
         // host to complain about.
         std::mt19937 random(5);
         std::string bytes(kFileSize, '\0');
         for (char& c : bytes) c = char(random());
         writeBytes(f.save(), bytes);
     },
     [](const Folders&) { return std::string("save file: current level"); }, false},
    {"FolderInPlaceOfTheSave",
     [](const Folders& f) {
         fs::remove(f.save());
         fs::create_directory(f.save());
     },
     saveFileNamed, false},
    {"PipeInPlaceOfTheSave",
     [](const Folders& f) {
         fs::remove(f.save());
         // Opening a pipe for reading normally blocks until a writer comes, so a host that opens
         // the save plainly would hang here. A failed assertion leaves just this lambda, which is
         // why the test body looks at HasFatalFailure afterwards.
         ASSERT_EQ(::mkfifo(f.save().c_str(), 0644), 0);
     },
     saveFileNamed, false},
    {"SymlinkToDevZeroInPlaceOfTheSave",
     [](const Folders& f) {
         fs::remove(f.save());
         // Reading this to its end never finishes, as the device gives zero bytes without limit.
         fs::create_symlink("/dev/zero", f.save());
     },
     saveFileNamed, false},
    // The folder is the player's: the game replaces a save that is read-only, as every save is replaced.
    {"ReadOnlySave",
     [](const Folders& f) { fs::permissions(f.save(), fs::perms::owner_read | fs::perms::group_read); },
     nullptr, true, true},
    {"ReadOnlyDataFolder",
     [](const Folders& f) { fs::permissions(f.data, fs::perms::owner_read | fs::perms::owner_exec); },
     [](const Folders& f) { return (f.data / "engine_find_rms.lock").string(); }, true, true},
    {"TruncatedLevelPicture",
     [](const Folders& f) {
         // The read goes through the symlink and is done before replaceAsset removes it. The start
         // of the picture stays intact, so a decoder meets the damage after it has accepted the
         // header.
         replaceAsset(f, kLevelPicture, readBytes(f.assets / kLevelPicture).substr(0, 3000));
     },
     [](const Folders&) { return std::string(kLevelPicture); }},
    {"LevelPictureOf60000By60000", [](const Folders& f) { replaceAsset(f, kLevelPicture, hugePng()); },
     [](const Folders&) { return std::string(kLevelPicture); }},
    {"MenuLayoutThatIsNotJson",
     [](const Folders& f) { replaceAsset(f, "res/Scene_Main.csb", "Scene_Main {\n"); },
     [](const Folders&) { return std::string("Scene_Main.csb"); }},
    {"MenuLayoutOfArraysNested100000Deep",
     [](const Folders& f) {
         // The brackets balance, so this is valid JSON and its depth is the trouble: a parser that
         // recurses goes one call deeper for each of the 100000 opening brackets.
         replaceAsset(f, "res/Scene_Main.csb", repeated("[", 100000) + repeated("]", 100000));
     },
     [](const Folders&) { return std::string("Scene_Main.csb"); }},
    {"LevelLayoutOfNodesNested100000Deep",
     [](const Folders& f) {
         // Each opening piece starts an object and an array and each closing piece ends both, so
         // the text stays valid JSON with 100000 nodes around a childless one.
         replaceAsset(
             f, "res/dfstory_0/Scene_Map_3.csb",
             "{\"version\": 1, \"root\": " + repeated("{\"type\": \"Node\", \"children\": [", 100000) +
                 "{\"type\": \"Node\"}" + repeated("]}", 100000) + "}");
     },
     [](const Folders&) { return std::string("dfstory_0/Scene_Map_3.csb"); }},
    {"EmptyMenuMusic", [](const Folders& f) { replaceAsset(f, "res/soundfind/bgmain.mp3", ""); },
     [](const Folders&) { return std::string("res/soundfind/bgmain.mp3"); }},
};

// Gives each case a fresh root under /tmp with a good save and intact linked assets, so one case's
// damage cannot reach another's.
class DamagedInputTest : public ::testing::TestWithParam<DamageCase> {
protected:
    void SetUp() override
    {
        // An array and not a pointer to a literal, because mkdtemp writes the chosen name over the
        // X's.
        char pattern[] = "/tmp/diffcase-damaged-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        root_ = pattern;
        folders_ = {root_ / "data", root_ / "assets"};
        fs::create_directories(folders_.data);
        linkAssets();
        writeGoodSave(folders_.data);
    }
    void TearDown() override
    {
        // The case with a read-only data folder took away the right to remove entries in it, so
        // this comes before remove_all. The symlinks are removed as links; the build's assets
        // stay.
        fs::permissions(folders_.data, fs::perms::owner_all);
        fs::remove_all(root_);
    }

    // Folders as folders, every file a symlink to the build's own.
    void linkAssets()
    {
        // Has to be an absolute path, since a relative link target would be looked up from the
        // link's own folder.
        const fs::path source = DIFFCASE_ASSET_ROOT;
        for (const auto& entry : fs::recursive_directory_iterator(source)) {
            const fs::path target = folders_.assets / fs::relative(entry.path(), source);
            if (entry.is_directory()) fs::create_directories(target);
            else fs::create_symlink(entry.path(), target);
        }
    }

    fs::path root_;
    Folders folders_;
};

TEST_P(DamagedInputTest, TheHostGoesOnNamesTheFileAndKeepsTheProgress)
{
    const DamageCase& c = GetParam();
    c.damage(folders_);
    if (HasFatalFailure()) return;

    RunResult run =
        runHost({"--offscreen", "--simulate", "--screen", "36x64", "--assets", folders_.assets.string(),
                 "--data-dir", folders_.data.string(), "--autoplay", "--frames", "3000"},
                kDeadlineSeconds, c.withoutFileOverride);
    // The order matters for the message: runHost leaves exitCode at -1 for a killed or crashed
    // host too, so the exit code is asked last.
    ASSERT_FALSE(run.killed) << "hung:\n" << run.output;
    ASSERT_EQ(run.signal, 0) << "crashed:\n" << run.output;
    ASSERT_EQ(run.exitCode, 0) << run.output;
    if (c.logNames) {
        const std::string named = c.logNames(folders_);
        EXPECT_NE(run.output.find(named), std::string::npos) << "no log line names \"" << named << "\":\n"
                                                             << run.output;
    }

    // A pipe, a folder or a link to /dev/zero can still be in the save's place. Returning here
    // keeps SaveFile from reading one of those, which could block or never end.
    if (!fs::is_regular_file(folders_.save())) {
        EXPECT_FALSE(c.progressKept) << "the save file is gone";
        return;
    }
    SaveFile save(folders_.data.string());
    // A regular file left here must be whole even where the old progress was lost: an empty or
    // one-byte save must have been replaced by a full one.
    ASSERT_TRUE(save.complete()) << save.size() << " bytes";
    if (!c.progressKept) return;
    // The open level, id 3, is not compared, and the coins may be above 75, because the autoplay
    // can win on from there.
    for (int id = 0; id < kWonBefore; ++id)
        EXPECT_EQ(save.word(kMapInfo + size_t(id) * 4), 2) << "map id " << id;
    EXPECT_GE(save.word(kCurCoin), kCoinsBefore);
}

// The names become parts of the test names, so they must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Damage, DamagedInputTest, ::testing::ValuesIn(kCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

} // namespace
} // namespace road

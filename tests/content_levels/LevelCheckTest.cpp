// The checker on a real generated level, then on copies broken in one way each.
#include "content/checker/LevelCheck.h"
#include "content/common/FileOutput.h"
#include "content/levels/Level.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Image.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace content;
using content::checker::LevelReport;

// These two numbers name the files that the fixture writes and the level that check() reads, so
// both sides have to use them. The level is generated without a clue, which is why the clue label
// fault below builds its own label.
constexpr int kChapter = 1;
constexpr int kLevel = 4;

// Drawn once for the suite; released before the font caches are.
std::unique_ptr<levels::GeneratedLevel> suiteLevel;
// Valid only between SetUpTestSuite and TearDownTestSuite; outside them the pointer is null.
const levels::GeneratedLevel& generated() { return *suiteLevel; }

// Reads in binary so that PNG bytes come through unchanged. A file that cannot be opened gives an
// empty string, not an error.
std::string readText(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Looks for a part of any problem's text, so a broken level may report further problems without
// failing the test.
bool mentions(const LevelReport& r, const std::string& words)
{
    for (const auto& p : r.problems)
        if (p.find(words) != std::string::npos) return true;
    return false;
}

// Each test gets its own folder with an unbroken copy of the suite's level, breaks something in it
// with editLayout or editPicture, and calls check() to read the result back from disk. The
// generated level in memory is never changed, so the tests do not depend on their order.
class LevelCheckTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        suiteLevel =
            std::make_unique<levels::GeneratedLevel>(levels::generateLevel({kChapter, kLevel, 0, ""}));
    }
    // Googletest ends a suite before it tears down the global environments, so resetting here,
    // instead of leaving it to the static pointer's destructor at exit, has the level gone before
    // the font caches are released.
    static void TearDownTestSuite() { suiteLevel.reset(); }

    void SetUp() override
    {
        // The process id and the test's name together keep parallel runs, and the tests of one
        // run, in separate folders.
        root_ = fs::temp_directory_path() / ("levelcheck-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clearing the folder first makes SetUp repeatable: LayoutFaultsAreNamed calls it again
        // for each fault to get an unbroken level back.
        fs::remove_all(root_);
        const auto& g = generated();
        writeFile(root_ / levels::upperPicturePath(kChapter, kLevel), g.upper->pngBytes());
        writeFile(root_ / levels::lowerPicturePath(kChapter, kLevel), g.lower->pngBytes());
        writeFile(root_ / levels::layoutPath(kChapter, kLevel), g.layout);
        writeFile(root_ / levels::clueDigitsPath, levels::drawClueDigits()->pngBytes());
        // checkLevel is given just a chapter and a level, so the place of the files comes from
        // this shared instance. It is set after the files are written and must point at root_, or
        // the check would not see the edited copies.
        auto& files = engine::FileUtils::getInstance();
        files.reset();
        files.setAssetRoot(root_.string());
        files.addSearchPath("res");
    }
    void TearDown() override
    {
        // The instance outlives the test, so it must not keep pointing at a folder that is about
        // to be deleted.
        engine::FileUtils::getInstance().reset();
        fs::remove_all(root_);
    }

    // Rewrites the layout through a DOM edit.
    void editLayout(const std::function<void(rapidjson::Document&)>& edit)
    {
        fs::path p = root_ / levels::layoutPath(kChapter, kLevel);
        rapidjson::Document d;
        d.Parse(readText(p).c_str());
        // An ASSERT leaves this function only, not the test that called it; the test is marked as
        // failed but runs on.
        ASSERT_FALSE(d.HasParseError());
        edit(d);
        rapidjson::StringBuffer out;
        rapidjson::Writer<rapidjson::StringBuffer> w(out);
        d.Accept(w);
        writeFile(p, out.GetString());
    }

    // Returns the first child with the name, as a reference into the document, so edits through it
    // land in what editLayout writes out. A missing name throws, which fails the test and
    // separates a changed layout structure from a fault the checker missed. The node must have a
    // "children" array.
    static rapidjson::Value& child(rapidjson::Value& node, const char* name)
    {
        for (auto& c : node["children"].GetArray())
            if (c.HasMember("name") && std::string(c["name"].GetString()) == name) return c;
        throw std::runtime_error(std::string("no child ") + name);
    }
    static rapidjson::Value& imageUp(rapidjson::Document& d)
    {
        return child(child(d["root"], "Panel_T_Blocks_Up"), "Image_map_up");
    }
    // Blocks are numbered from 1, while the report's blocks and figures count from 0:
    // Panel_Block_1 is blocks[0].
    static rapidjson::Value& block(rapidjson::Document& d, int n)
    {
        return child(imageUp(d), ("Panel_Block_" + std::to_string(n)).c_str());
    }

    // Edits the changed picture's pixels (RGBA, y down) and writes it back.
    void editPicture(bool upper, const std::function<void(engine::Image&)>& edit)
    {
        std::string name =
            upper ? levels::upperPicturePath(kChapter, kLevel) : levels::lowerPicturePath(kChapter, kLevel);
        engine::Image image;
        // The picture is read by its relative name through FileUtils and written back under root_,
        // which is the same file as long as SetUp's asset root is in force.
        ASSERT_TRUE(image.loadFile(name));
        edit(image);
        ASSERT_TRUE(engine::Image::writePng((root_ / name).string(), image.width(), image.height(),
                                            image.pixels().data()));
    }
    engine::Image picture(bool upper)
    {
        engine::Image image;
        image.loadFile(upper ? levels::upperPicturePath(kChapter, kLevel)
                             : levels::lowerPicturePath(kChapter, kLevel));
        return image;
    }

    LevelReport check() { return checker::checkLevel(kChapter, kLevel); }

    fs::path root_;
};

TEST_F(LevelCheckTest, GeneratedLevelPassesWithItsOwnBlocks)
{
    LevelReport r = check();
    EXPECT_TRUE(r.ok()) << checker::describe(r);
    const auto& changes = generated().changes;
    ASSERT_EQ(r.blocks.size(), changes.size());
    // Compares by index, so the report has to list the blocks in the order of the generator's
    // changes. The size check above it must be an ASSERT, or a shorter report would be read past
    // its end.
    for (size_t i = 0; i < changes.size(); ++i) {
        EXPECT_EQ(r.blocks[i].x, static_cast<int>(changes[i].block.x));
        EXPECT_EQ(r.blocks[i].y, static_cast<int>(changes[i].block.y));
        EXPECT_GE(r.blocks[i].w, 72);
        EXPECT_GE(r.blocks[i].h, 72);
        // The block holds its change with the margin on every side.
        EXPECT_LE(changes[i].block.x, changes[i].area.x - 12);
        EXPECT_GE(changes[i].block.right(), changes[i].area.right() + 12);
    }
}

struct LayoutFault {
    const char* what;
    std::function<void(rapidjson::Document&)> edit;
    const char* expected;
};

TEST_F(LevelCheckTest, LayoutFaultsAreNamed)
{
    // The edits are small but chosen to cross one limit each. A block moved to x = 700 and at
    // least 72 wide reaches 772, past the picture's width of 720; a width of 60 falls short of the
    // 72 a tap needs. Renaming block 2 to 7 leaves a hole in the numbering instead of a shorter
    // list.
    const std::vector<LayoutFault> faults{
        {"a gap in the block numbers", [](auto& d) { block(d, 2)["name"].SetString("Panel_Block_7"); },
         "\"Panel_Block_2\" is missing"},
        {"a block below the tap size", [](auto& d) { block(d, 1)["size"][0].SetDouble(60); },
         "smaller than 72 x 72"},
        {"a block outside the picture", [](auto& d) { block(d, 1)["position"][0].SetDouble(700); },
         "leaves the picture"},
        {"two blocks on one spot",
         [](auto& d) {
             auto& b1 = block(d, 1);
             auto& b2 = block(d, 2);
             // Four units off block 1's corner is far less than the smallest block size of 72, so
             // the two are bound to overlap.
             b2["position"][0].SetDouble(b1["position"][0].GetDouble() + 4);
             b2["position"][1].SetDouble(b1["position"][1].GetDouble() + 4);
         },
         "overlaps Panel_Block_1"},
        {"a block anchored in its middle",
         [](auto& d) {
             // Values added to the document must come from the document's own allocator, because
             // they are moved into it and have to live as long as it does.
             rapidjson::Value a(rapidjson::kArrayType);
             a.PushBack(0.5, d.GetAllocator()).PushBack(0.5, d.GetAllocator());
             block(d, 1).AddMember("anchor", a, d.GetAllocator());
         },
         "anchor (0, 0)"},
        {"the lower panel shorter than the upper",
         [](auto& d) { child(d["root"], "Panel_T_Blocks_Down")["size"][1].SetDouble(500); },
         "differ in size"},
        {"the upper panel lower than the top bar line",
         [](auto& d) { child(d["root"], "Panel_T_Blocks_Up")["position"][1].SetDouble(520); },
         "fill the play area"},
        {"a clue label that reads 7",
         [](auto& d) {
             // The label is complete in its type, name, map and cell sizes, so that its text is
             // what stands out: "7" is a digit of the map but no clue number, as those run from 1
             // to 5.
             rapidjson::Value label(rapidjson::kObjectType);
             auto& al = d.GetAllocator();
             label.AddMember("type", "TextAtlas", al).AddMember("name", "AtlasLabel_keyid", al);
             label.AddMember("charMap", rapidjson::Value(levels::clueDigitsPath, al), al);
             label.AddMember("itemWidth", 24, al).AddMember("itemHeight", 32, al);
             label.AddMember("firstChar", "0", al).AddMember("text", "7", al);
             rapidjson::Value kids(rapidjson::kArrayType);
             kids.PushBack(label, al);
             block(d, 1).AddMember("children", kids, al);
         },
         "reading 1 to 5"},
        {"the upper picture missing",
         [](auto& d) { child(d["root"], "Panel_T_Blocks_Up")["children"].Clear(); },
         "\"Image_map_up\" is missing"},
    };
    for (const auto& f : faults) {
        // Starts again from the unbroken files. Without this the faults would pile up, and a later
        // case could pass on the problem of an earlier one.
        SetUp();
        editLayout(f.edit);
        LevelReport r = check();
        EXPECT_FALSE(r.ok()) << f.what;
        EXPECT_TRUE(mentions(r, f.expected)) << f.what << ": " << checker::describe(r);
    }
}

TEST_F(LevelCheckTest, OnePixelChangedOutsideTheBlocksFails)
{
    LevelReport before = check();
    ASSERT_TRUE(before.ok());
    // Find a pixel outside every block, and touch only its blue channel by one.
    int px = -1, py = -1;
    // Steps of seven pixels are enough to find one free spot quickly. Both loop conditions test
    // px, so the search stops at the first hit and keeps its coordinates.
    for (int y = 0; y < 532 && px < 0; y += 7)
        for (int x = 0; x < 720 && px < 0; x += 7) {
            bool inside = false;
            for (const auto& b : before.blocks) inside = inside || b.contains(x, y);
            if (!inside) px = x, py = y;
        }
    ASSERT_GE(px, 0);
    // Flipping the lowest bit always changes the value by exactly one and cannot wrap: 0 becomes 1
    // and 255 becomes 254. Adding 1 would turn 255 into 0, a large change.
    editPicture(false, [&](engine::Image& im) { im.pixels()[(py * im.width() + px) * 4 + 2] ^= 1; });
    LevelReport r = check();
    EXPECT_TRUE(mentions(r, "differ in 1 pixels outside every block")) << checker::describe(r);
}

TEST_F(LevelCheckTest, ABlockWhoseChangeIsUndoneOrOnlyFaintFails)
{
    LevelReport before = check();
    ASSERT_TRUE(before.ok());
    const auto b = before.blocks[0];
    engine::Image upper = picture(true);
    // Undo the change in block 1: the lower picture gets the upper one's pixels there.
    editPicture(false, [&](engine::Image& im) {
        // Copies all four channels, so no pixel of the block differs any more and the block is
        // left without a change.
        for (int y = b.y; y < b.y + b.h; ++y)
            for (int x = b.x; x < b.x + b.w; ++x)
                for (int k = 0; k < 4; ++k)
                    im.pixels()[(y * im.width() + x) * 4 + k] =
                        upper.pixels()[(y * upper.width() + x) * 4 + k];
    });
    LevelReport undone = check();
    EXPECT_TRUE(mentions(undone, "Panel_Block_1 holds no clearly visible change"))
        << checker::describe(undone);

    // A faint tint over the whole block changes every pixel, but none of them clearly.
    editPicture(false, [&](engine::Image& im) {
        for (int y = b.y; y < b.y + b.h; ++y)
            for (int x = b.x; x < b.x + b.w; ++x) {
                // Builds on the picture just undone, where the block equals the upper one, so the
                // tint is the only difference in it.
                uint8_t& g = im.pixels()[(y * im.width() + x) * 4 + 1];
                // Bright values go down so that the byte cannot wrap: 250 becomes 255, while 251
                // becomes 245. Every pixel changes by 5 or 6.
                g = g > 250 ? g - 6 : g + 5;
            }
    });
    LevelReport faint = check();
    EXPECT_TRUE(mentions(faint, "Panel_Block_1 holds no clearly visible change")) << checker::describe(faint);
    // Shows that the block was refused for faintness and not for lack of changed pixels: more than
    // half of it differs.
    EXPECT_GT(faint.figures[0].changed, b.w * b.h / 2);
}

TEST_F(LevelCheckTest, APictureThatDoesNotDecodeIsReportedNotCrashed)
{
    fs::path p = root_ / levels::lowerPicturePath(kChapter, kLevel);
    std::string bytes = readText(p);
    // Keeps the first third of the bytes, so the file exists and starts as a PNG does but breaks
    // off early.
    writeFile(p, bytes.substr(0, bytes.size() / 3));
    LevelReport r = check();
    EXPECT_FALSE(r.ok());
}

} // namespace

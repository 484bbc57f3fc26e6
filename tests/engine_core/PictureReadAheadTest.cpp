// Pictures of a layout decoded on a thread ahead of their first use: taken by
// the texture cache when their name still leads to the same file; a picture
// the thread could not read is read again at its first use, which reports it.
#include "engine/core/PictureReadAhead.h"
#include "engine/core/Texture.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Image.h"
#include "engine/platform/Log.h"
#include "engine_platform/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::PictureReadAhead;
using engine::TextureCache;

// A 2x1 PNG of one colour.
std::string png(uint8_t red)
{
    const std::vector<uint8_t> rgba = {red, 0, 0, 255, red, 0, 0, 255};
    std::vector<uint8_t> out;
    EXPECT_TRUE(engine::Image::encodePng(2, 1, rgba.data(), out));
    return std::string(out.begin(), out.end());
}

class PictureReadAheadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TextureCache::shared().removeAllTextures();
        engine::FileUtils::getInstance().setAssetRoot(folder.path());
        const std::string good = png(200);
        folder.write("res/ui/good.png", good);
        folder.write("res/ui/cut.png", good.substr(0, good.size() / 2));
        folder.write("res/Scene.csb", R"({"root": {"type": "Node", "children": [
            {"type": "Sprite", "picture": "res/ui/good.png"},
            {"type": "Sprite", "picture": "res/ui/missing.png"},
            {"type": "Button", "normal": "res/ui/cut.png", "pressed": "res/ui/good.png"}]}})");
    }
    void TearDown() override
    {
        engine::setLogSink({});
        TextureCache::shared().removeAllTextures();
        engine::FileUtils::getInstance().reset();
    }

    TempFolder folder;
};

TEST_F(PictureReadAheadTest, TheNamedPicturesAreEachFoundOnceInTheirOrder)
{
    EXPECT_EQ(
        PictureReadAhead::picturesNamedIn(
            R"({"picture": "a.png", "name": "png", "normal": "b.png", "x": "a.png", "esc\"q.png": "c\".png", "t": "d.PNG"})"),
        (std::vector<std::string>{"a.png", "b.png"}));
    EXPECT_TRUE(PictureReadAhead::picturesNamedIn("{\"cut\": \"a.png").empty());
}

TEST_F(PictureReadAheadTest, WhatTheThreadDecodedIsTakenAndWhatItCouldNotIsReportedAtItsFirstUse)
{
    PictureReadAhead ahead;
    ahead.start("res/Scene.csb");
    EXPECT_EQ(ahead.finish(), 1u); // the missing and the cut pictures are left out
    EXPECT_EQ(TextureCache::shared().decodedAheadCount(), 1u);

    // The file changes after the thread read it: the texture is what the thread decoded.
    folder.write("res/ui/good.png", png(10));
    engine::Texture* good = TextureCache::shared().addImage("res/ui/good.png");
    ASSERT_NE(good, nullptr);
    EXPECT_EQ(good->pixels()[0], 200);
    EXPECT_EQ(TextureCache::shared().decodedAheadCount(), 0u);

    std::vector<std::string> lines;
    engine::setLogSink([&lines](std::string_view line) { lines.emplace_back(line); });
    EXPECT_EQ(TextureCache::shared().addImage("res/ui/cut.png"), nullptr);
    EXPECT_EQ(TextureCache::shared().addImage("res/ui/missing.png"), nullptr);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].rfind("texture: cannot decode \"res/ui/cut.png\"", 0), 0u) << lines[0];
    EXPECT_EQ(lines[1], "texture: cannot find \"res/ui/missing.png\"");
}

TEST_F(PictureReadAheadTest, ANameThatNowLeadsToAnotherFileIsReadFromThere)
{
    PictureReadAhead ahead;
    ahead.start("res/Scene.csb");
    ASSERT_EQ(ahead.finish(), 1u);
    // A search path set since then finds another file under the same name.
    folder.write("res/res/ui/good.png", png(90));
    engine::FileUtils::getInstance().addSearchPath("res");
    engine::Texture* good = TextureCache::shared().addImage("res/ui/good.png");
    ASSERT_NE(good, nullptr);
    EXPECT_EQ(good->pixels()[0], 90);
}

TEST_F(PictureReadAheadTest, ALayoutThatCannotBeReadOrAThreadNeverStartedGivesNothing)
{
    PictureReadAhead never;
    EXPECT_EQ(never.finish(), 0u);
    PictureReadAhead missing;
    missing.start("res/Missing.csb");
    EXPECT_EQ(missing.finish(), 0u);
    {
        PictureReadAhead dropped; // gone before finish(): joined, nothing handed on
        dropped.start("res/Scene.csb");
    }
    EXPECT_EQ(TextureCache::shared().decodedAheadCount(), 0u);
}

} // namespace

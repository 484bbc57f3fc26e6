/*
 * These tests draw a TextAtlas and a LoadingBar through the fixture's scene and compare the quads
 * that come out of drawFrame(). A quad is checked twice: its corners tell where it lies on screen,
 * and its texture coordinates, turned back into pixels, tell which part of the picture it shows.
 * Both nodes are anchored at their lower-left corner, so the expected numbers are plain offsets
 * from the node's position. The last checks cover text and percentages that draw nothing.
 */
#include "UiFixture.h"

#include "engine/ui/LoadingBar.h"
#include "engine/ui/TextAtlas.h"

#include <cmath>

using namespace engine;

namespace {

// The part of the texture a quad shows, in pixels from the texture's top-left.
Rect texturePixels(const Quad& q)
{
    // Corner 2 holds the left and top texture coordinates, corner 1 the right one and corner 0 the
    // bottom one, with v growing downwards. On the 60 x 32 digits picture, u from 20/60 to 30/60
    // becomes x 20 with width 10.
    float w = float(q.texture->width()), h = float(q.texture->height());
    return Rect(q.uv[2].x * w, q.uv[2].y * h, (q.uv[1].x - q.uv[0].x) * w, (q.uv[0].y - q.uv[2].y) * h);
}

void expectRect(const Rect& actual, const Rect& expected, const std::string& what)
{
    EXPECT_NEAR(actual.origin.x, expected.origin.x, 1e-3) << what;
    EXPECT_NEAR(actual.origin.y, expected.origin.y, 1e-3) << what;
    EXPECT_NEAR(actual.size.width, expected.size.width, 1e-3) << what;
    EXPECT_NEAR(actual.size.height, expected.size.height, 1e-3) << what;
}

} // namespace

TEST_F(UiTest, TextAtlasDrawsEachCharacterFromItsCell)
{
    // digits.png is 60 x 32: two rows of six 10 x 16 cells, "/" first, so
    // "/01234" on the top row and "56789:" below.
    RefPtr<TextAtlas> label = TextAtlas::create("", "res/ui/digits.png", 10, 16, '/');
    ASSERT_TRUE(label);
    label->setAnchorPoint({0, 0});
    label->setPosition(100, 200);
    scene->addChild(label);

    label->setString("1x:7");
    EXPECT_EQ(label->getContentSize(), Size(40, 16)) << "a cell per character, blanks included";
    auto quads = drawFrame();
    ASSERT_EQ(quads.size(), 3u) << "\"x\" has no cell and leaves a blank";
    // The cell is the character code minus that of "/", counted six to a row. ":" is 58 - 47 = 11,
    // so column 5 of row 1, at pixel (50, 16). "x" gives 73, past the twelve cells, so the slot at
    // x 110 stays empty while ":" still starts at 120.
    const struct {
        float left;
        Rect cell;
    } expected[] = {
        {100, Rect(20, 0, 10, 16)},  // "1": cell 2
        {120, Rect(50, 16, 10, 16)}, // ":": cell 11, the second row
        {130, Rect(20, 16, 10, 16)}, // "7": cell 8
    };
    for (size_t i = 0; i < quads.size(); ++i) {
        std::string what = "character " + std::to_string(i);
        EXPECT_NEAR(quads[i].corners[0].x, expected[i].left, 1e-3) << what;
        EXPECT_NEAR(quads[i].corners[0].y, 200, 1e-3) << what;
        EXPECT_NEAR(quads[i].corners[3].x - quads[i].corners[0].x, 10, 1e-3) << what;
        EXPECT_NEAR(quads[i].corners[3].y - quads[i].corners[0].y, 16, 1e-3) << what;
        expectRect(texturePixels(quads[i]), expected[i].cell, what);
    }

    label->setString("");
    EXPECT_EQ(label->getContentSize(), Size(0, 16));
    EXPECT_TRUE(drawFrame().empty());
}

TEST_F(UiTest, LoadingBarShowsItsPercentFromEitherSide)
{
    RefPtr<LoadingBar> bar = LoadingBar::create("res/ui/bar.png"); // 200 x 20
    ASSERT_TRUE(bar);
    bar->setAnchorPoint({0, 0});
    scene->addChild(bar);

    // Filling from the right keeps the right end of the picture in place instead of sliding or
    // squeezing it: 40% of 200 is 80, so both the quad and its texture part start at 200 - 80 =
    // 120.
    const struct {
        float percent;
        LoadingBar::Direction direction;
        float left, width; // of the drawn part, in design units and in pixels alike
    } cases[] = {
        {40, LoadingBar::Direction::LeftToRight, 0, 80},
        {40, LoadingBar::Direction::RightToLeft, 120, 80},
        {100, LoadingBar::Direction::LeftToRight, 0, 200},
        {250, LoadingBar::Direction::RightToLeft, 0, 200}, // clamped to 100
        {2.5f, LoadingBar::Direction::LeftToRight, 0, 5},
    };
    for (const auto& c : cases) {
        std::string what = std::to_string(c.percent) + "%";
        bar->setPercent(c.percent);
        bar->setDirection(c.direction);
        auto quads = drawFrame();
        ASSERT_EQ(quads.size(), 1u) << what;
        EXPECT_NEAR(quads[0].corners[0].x, c.left, 1e-3) << what;
        EXPECT_NEAR(quads[0].corners[3].x - quads[0].corners[0].x, c.width, 1e-3) << what;
        expectRect(texturePixels(quads[0]), Rect(c.left, 0, c.width, 20), what);
    }
    EXPECT_EQ(bar->getContentSize(), Size(200, 20)) << "the size stays the picture's";

    bar->setPercent(0);
    EXPECT_TRUE(drawFrame().empty()) << "an empty bar draws nothing";
    // Out-of-range input is corrected when it is stored, so getPercent() reads back the corrected
    // value. NaN compares false with every number, which is why it gets a check apart from the
    // negative one.
    bar->setPercent(-5);
    EXPECT_EQ(bar->getPercent(), 0);
    bar->setPercent(std::nanf(""));
    EXPECT_EQ(bar->getPercent(), 0);
}

// Lightness and the visibility rule: a change must show in greyscale.
#include "content/checker/PictureDiff.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace content::checker;

TEST(PictureDiff, LightnessRunsFromBlackToWhite)
{
    EXPECT_NEAR(lightness(0, 0, 0), 0, 1e-9);
    EXPECT_NEAR(lightness(255, 255, 255), 100, 1e-6);
    EXPECT_NEAR(lightness(119, 119, 119), 50, 0.5);
    // Green weighs far more than blue.
    EXPECT_GT(lightness(0, 255, 0), lightness(0, 0, 255) + 50);
}

// A 100 x 100 picture pair where a 40 x 40 square is recoloured from `from` to `to`.
Comparison squareChange(const uint8_t from[3], const uint8_t to[3], PixelRect block)
{
    std::vector<uint8_t> a(100 * 100 * 4, 200), b;
    for (size_t i = 3; i < a.size(); i += 4) a[i] = 255;
    b = a;
    for (int y = 30; y < 70; ++y)
        for (int x = 30; x < 70; ++x)
            for (int k = 0; k < 3; ++k) {
                a[(y * 100 + x) * 4 + k] = from[k];
                b[(y * 100 + x) * 4 + k] = to[k];
            }
    return compare({100, 100, a.data()}, {100, 100, b.data()}, {block});
}

TEST(PictureDiff, ColourOnlyChangesDoNotCount)
{
    // A red and a green of nearly the same lightness: every pixel differs, none is lit.
    const uint8_t red[3] = {200, 40, 40}, green[3] = {40, 118, 40}, navy[3] = {20, 30, 80};
    ASSERT_NEAR(lightness(200, 40, 40), lightness(40, 118, 40), 3);
    PixelRect block{20, 20, 60, 60};
    Comparison same = squareChange(red, green, block);
    EXPECT_EQ(same.blocks[0].changed, 1600);
    EXPECT_EQ(same.blocks[0].lit, 0);
    EXPECT_FALSE(visibleEnough(same.blocks[0], block));

    Comparison darker = squareChange(red, navy, block);
    EXPECT_EQ(darker.blocks[0].lit, 1600);
    EXPECT_TRUE(visibleEnough(darker.blocks[0], block));
    EXPECT_EQ(darker.outside, 0);
}

TEST(PictureDiff, ChangesOutsideTheBlocksAreCountedWithTheirBounds)
{
    const uint8_t red[3] = {200, 40, 40}, navy[3] = {20, 30, 80};
    Comparison c = squareChange(red, navy, {0, 0, 50, 100}); // covers the left half only
    EXPECT_EQ(c.blocks[0].changed, 20 * 40);
    EXPECT_EQ(c.outside, 20 * 40);
    EXPECT_EQ(c.outsideBounds.x, 50);
    EXPECT_EQ(c.outsideBounds.w, 20);
    EXPECT_EQ(c.outsideBounds.h, 40);
}

TEST(PictureDiff, AShareOfTheBlockIsNeededAsWellAsACount)
{
    BlockFigures f;
    f.lit = 300;
    EXPECT_TRUE(visibleEnough(f, {0, 0, 80, 80}));    // 300 of 6400 pixels
    EXPECT_FALSE(visibleEnough(f, {0, 0, 200, 200})); // 300 of 40000: a speck in a big block
    f.lit = 200;
    EXPECT_FALSE(visibleEnough(f, {0, 0, 72, 72}));
}

} // namespace

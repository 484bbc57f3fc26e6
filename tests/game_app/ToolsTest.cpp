// The general helpers: geometry, the random draws, UTF-8 splitting, line
// breaking and the binary array files.
#include "game/app/Tools.h"

#include "engine/core/Director.h"
#include "engine/core/View.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// getRandomInt(n) throws away one std::rand() value and scales the next one, so the expected
// number is rebuilt here from the second draw after the same seed.
TEST(ToolsTest, RandomDrawsDiscardOneValueOfTheCGenerator)
{
    for (int n : {1, 7, 100, 1000}) {
        std::srand(1234);
        std::rand();
        const int second = std::rand();
        // Dividing by 2^31 keeps the fraction below 1 where RAND_MAX is 2147483647, so the
        // truncated result cannot reach n.
        const int expected = int(std::trunc(double(second) / 2147483648.0 * n));
        // Seeded again because both sides consume the same global generator state.
        std::srand(1234);
        EXPECT_EQ(Tools::getRandomInt(n), expected) << n;
    }
    std::srand(99);
    const int before = std::rand();
    std::srand(99);
    EXPECT_EQ(Tools::getRandomInt(0), 0);
    EXPECT_EQ(std::rand(), before) << "n = 0 draws nothing";
}

TEST(ToolsTest, ChancesAreDecidedWithoutADrawAtTheirLimits)
{
    EXPECT_FALSE(Tools::isHappened(0));
    EXPECT_FALSE(Tools::isHappened(-5));
    EXPECT_TRUE(Tools::isHappened(100));
    // The second argument is the number of outcomes, 100 when left out, so 3 of 3 is certain.
    EXPECT_TRUE(Tools::isHappened(3, 3));
    EXPECT_FALSE(Tools::isHappened(0, 3));

    int hits = 0;
    std::srand(5);
    // The standard deviation over 20000 tries is about 0.003, so the tolerance of 0.02 leaves
    // ample room for chance.
    for (int i = 0; i < 20000; ++i) hits += Tools::isHappened(30);
    // p >= a draw of 0..99 happens for 31 of the 100 values.
    EXPECT_NEAR(hits / 20000.0, 0.31, 0.02);
    for (int i = 0; i < 1000; ++i) {
        int v = Tools::getRandomInt(10);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 10);
    }
}

TEST(ToolsTest, PointsAndRectanglesIncludeTheirEdges)
{
    EXPECT_TRUE(Tools::isPointInRect(10, 20, 10, 20, 30, 40));
    EXPECT_TRUE(Tools::isPointInRect(30, 40, 10, 20, 30, 40));
    EXPECT_FALSE(Tools::isPointInRect(31, 40, 10, 20, 30, 40));
    // Both arrays describe one rectangle, since 10 + 20 = 30 and 20 + 20 = 40. Its last point is
    // (30, 40) in either form, and y = 41 is one past it.
    const int16_t corners[4] = {10, 20, 30, 40};
    const int16_t sized[4] = {10, 20, 20, 20};
    EXPECT_TRUE(Tools::isPointInRect_XYXY(30, 40, corners));
    EXPECT_TRUE(Tools::isPointInRect_XYWH(30, 40, sized));
    EXPECT_FALSE(Tools::isPointInRect_XYWH(30, 41, sized));
    EXPECT_FALSE(Tools::isPointInRect_XYXY(0, 0, nullptr));

    // The first rectangle shares just the corner (30, 40) with corners, and that counts. The
    // second begins at x = 31, one past the right edge: a gap on one axis separates them although
    // their y ranges overlap.
    const int16_t touching[4] = {30, 40, 50, 60};
    const int16_t apart[4] = {31, 0, 50, 60};
    EXPECT_TRUE(Tools::isRectIntersect(corners, touching));
    EXPECT_FALSE(Tools::isRectIntersect(corners, apart));
    EXPECT_FALSE(Tools::isRectIntersect(corners, nullptr));

    int16_t moved[4] = {1, 2, 3, 4};
    // The offset is added to both corners, so the size is kept: x goes from 1 to 11 and 3 to 13, y
    // from 2 to 1 and 4 to 3.
    Tools::translate2MapCoordinate(moved, 10, -1);
    EXPECT_EQ(moved[0], 11);
    EXPECT_EQ(moved[1], 1);
    EXPECT_EQ(moved[2], 13);
    EXPECT_EQ(moved[3], 3);
    Tools::translate2MapCoordinate(nullptr, 1, 1);
}

TEST(ToolsTest, DirectionsAndSectors)
{
    struct Case {
        int dx, dy, degrees;
    };
    // y points down: a negative dy is up on screen.
    for (const Case& c : {Case{1, 0, 0}, Case{0, -1, 90}, Case{-1, 0, 180}, Case{0, 1, 270}, Case{1, -1, 45},
                          Case{1, 1, 315}}) {
        int expected = c.degrees;
        // 3.14 instead of pi makes some angles one degree larger than exact.
        EXPECT_NEAR(Tools::arcTan(c.dx, c.dy), expected, 1) << c.dx << "," << c.dy;
    }
    EXPECT_EQ(Tools::arcTan(0, -1), 90);
    EXPECT_EQ(Tools::getDistance(3, 4), 5);
    // Distances are cut to whole numbers: the root of 2 is 1.41 and gives 1.
    EXPECT_EQ(Tools::getDistance(1, 1), 1);

    // A 90-degree sector pointing right, radius 10.
    EXPECT_TRUE(Tools::isPointInSector(0, 0, 0, 90, 10, 8, 0));
    // The point lies at about 39 degrees, inside the 45 on either side of the direction; (0, -8)
    // below lies at 90 and falls outside.
    EXPECT_TRUE(Tools::isPointInSector(0, 0, 0, 90, 10, 5, -4));
    EXPECT_FALSE(Tools::isPointInSector(0, 0, 0, 90, 10, 11, 0));
    EXPECT_FALSE(Tools::isPointInSector(0, 0, 0, 90, 10, 0, -8));
    // Around 0/360: a sector at 350 holds a point at 10 degrees.
    EXPECT_TRUE(Tools::isPointInSector(350, 0, 0, 60, 100, 50, -8));
}

TEST(ToolsTest, VectorParts)
{
    EXPECT_EQ(Tools::lenCos(10, 0), 10);
    EXPECT_EQ(Tools::lenCos(10, 180), -10);
    EXPECT_EQ(Tools::lenCos(10, 300), 5);
    EXPECT_EQ(Tools::lenSin(10, 90), 10);
    EXPECT_EQ(Tools::lenSin(10, 270), -10);
    // Unlike arcTan, getRad answers in radians and a positive dy gives a positive angle.
    EXPECT_NEAR(Tools::getRad({0, 0}, {0, 5}), M_PI / 2, 1e-5);
    EXPECT_NEAR(Tools::getRad({0, 0}, {0, -5}), -M_PI / 2, 1e-5);
    // Equal points have no direction; the result is defined as 0.
    EXPECT_EQ(Tools::getRad({3, 3}, {3, 3}), 0);
    // The start point plus 2 along the angle: x = 1 + 2 * cos = 1, y = 1 + 2 * sin = 3.
    engine::Vec2 p = Tools::getXY({1, 1}, 2, float(M_PI / 2));
    EXPECT_NEAR(p.x, 1, 1e-5);
    EXPECT_NEAR(p.y, 3, 1e-5);
    // The first argument is the high byte: 1 * 256 + 2 = 258.
    EXPECT_EQ(Tools::CombineShort(1, 2), 258);
}

TEST(ToolsTest, Utf8TextSplitsIntoCharactersAndLines)
{
    std::vector<std::string> chars;
    // "a", e-acute (2 bytes), a CJK character (3 bytes), an emoji (4 bytes).
    EXPECT_EQ(Tools::utf8_to_charset("a\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80", chars), 4);
    EXPECT_EQ(chars, (std::vector<std::string>{"a", "\xC3\xA9", "\xE4\xB8\xAD", "\xF0\x9F\x98\x80"}));
    std::vector<std::string> cut;
    // 0xE4 announces three bytes but two are left; they are kept together as the last entry.
    EXPECT_EQ(Tools::utf8_to_charset("x\xE4\xB8", cut), 2) << "a cut character ends the text";
    EXPECT_EQ(cut.back(), "\xE4\xB8");

    std::vector<std::string> lines{"kept"};
    // At 10 per character and a limit of 25, two characters fit (20) and a third would need 30.
    // Lines are appended to the list, and the return value is its whole length: 1 + 3 = 4.
    EXPECT_EQ(Tools::breakLongMsg({"a", "b", "c", "d", "e"}, 10, 25, lines), 4);
    EXPECT_EQ(lines, (std::vector<std::string>{"kept", "ab", "cd", "e"}));
    std::vector<std::string> single;
    // A character width of 0 puts each character on its own line.
    EXPECT_EQ(Tools::breakLongMsg({"a", "b"}, 0, 25, single), 2);
    EXPECT_EQ(single, (std::vector<std::string>{"a", "b"}));
}

TEST(ToolsTest, ArraysRoundTripThroughAFileAndSurviveAShortOne)
{
    FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    const int32_t ints[] = {7, -1, 2147483647};
    const int16_t shorts[] = {-300, 12};
    Tools::saveArrayInt1(ints, 3, file);
    Tools::saveArrayShort1(shorts, 2, file);
    std::rewind(file);
    // An array starts with a four-byte count, lowest byte first, so a count of 3 puts 3 in head[0]
    // and 0 in head[3].
    unsigned char head[4];
    ASSERT_EQ(std::fread(head, 1, 4, file), 4u);
    EXPECT_EQ(head[0], 3);
    EXPECT_EQ(head[3], 0);
    std::rewind(file);
    EXPECT_EQ(Tools::readArrayInt1(file), (std::vector<int32_t>{7, -1, 2147483647}));
    EXPECT_EQ(Tools::readArrayShort1(file), (std::vector<int16_t>{-300, 12}));
    EXPECT_TRUE(Tools::readArrayInt1(file).empty()) << "at the end of the file";
    std::fclose(file);

    // A count far beyond the file's contents gives what the file holds.
    FILE* lying = std::tmpfile();
    const int32_t one[] = {5};
    Tools::saveArrayInt1(one, 1, lying);
    std::rewind(lying);
    // Read lowest byte first this is 2147483647. It replaces just the count, so the element 5
    // still follows it.
    const unsigned char huge[4] = {0xFF, 0xFF, 0xFF, 0x7F};
    std::fwrite(huge, 1, 4, lying);
    std::rewind(lying);
    EXPECT_EQ(Tools::readArrayInt1(lying), std::vector<int32_t>{5});
    std::fclose(lying);

    // A missing array or a negative count writes an empty array, so the one
    // after it still reads back.
    FILE* empty = std::tmpfile();
    // An empty array must still write its count of 0; without it a reader would take the next
    // array's count for this one.
    Tools::saveArrayInt1(nullptr, 4, empty);
    Tools::saveArrayShort1(shorts, -2, empty);
    Tools::saveArrayInt1(one, 1, empty);
    std::rewind(empty);
    EXPECT_TRUE(Tools::readArrayInt1(empty).empty());
    EXPECT_TRUE(Tools::readArrayShort1(empty).empty());
    EXPECT_EQ(Tools::readArrayInt1(empty), std::vector<int32_t>{5});
    std::fclose(empty);
}

TEST(ToolsTest, TouchPointsFromTheTopLeftBecomeWorldPointsFromTheBottomLeft)
{
    auto* director = engine::Director::getInstance();
    director->reset();
    engine::Vec2 corner{0, 0};
    Tools::convertTouchToLT(corner);
    EXPECT_EQ(corner, engine::Vec2(0, 0));

    // A 1440 x 2560 screen over the 720 x 1280 design: half a design unit per pixel.
    engine::RefPtr<engine::View> view = engine::View::create("test", engine::Size(1440, 2560));
    director->setView(view);
    view->setDesignResolutionSize(720, 1280, engine::ResolutionPolicy::ExactFit);
    struct Case {
        engine::Vec2 screen, world;
    };
    // For (200, 600) the halved point is (100, 300), and y is then measured from the bottom: 1280
    // - 300 = 980.
    for (const Case& c :
         {Case{{0, 0}, {0, 1280}}, Case{{1440, 2560}, {720, 0}}, Case{{200, 600}, {100, 980}}}) {
        engine::Vec2 point = c.screen;
        Tools::convertTouchToLB(point);
        EXPECT_EQ(point, c.world) << c.screen.x << "," << c.screen.y;
    }
    // The director is shared by the whole test program, so it is reset again on the way out.
    director->reset();
}

} // namespace

// What the level generator promises: the same level every run, the difference counts of
// each chapter, and clue differences on the clue's own object.
#include "content/levels/Chapters.h"
#include "content/levels/Level.h"
#include "content/levels/LevelGeometry.h"

#include <gtest/gtest.h>

namespace {

using namespace content::levels;

TEST(LevelGenerator, SameLevelEveryRun)
{
    GeneratedLevel a = generateLevel({5, 2, 0, ""});
    GeneratedLevel b = generateLevel({5, 2, 0, ""});
    EXPECT_EQ(a.layout, b.layout);
    EXPECT_EQ(a.upper->pngBytes(), b.upper->pngBytes());
    EXPECT_EQ(a.lower->pngBytes(), b.lower->pngBytes());
}

TEST(LevelGenerator, DifferenceCountsRampFromThreeToFive)
{
    struct Case { int chapter, level, count; };
    for (Case c : {Case{0, 0, 3}, Case{0, 9, 3}, Case{2, 1, 3}, Case{2, 7, 4}, Case{6, 0, 4}, Case{10, 8, 5},
                   Case{19, 0, 5}}) {
        EXPECT_EQ(differenceCount(c.chapter, c.level), c.count) << c.chapter << "/" << c.level;
    }
    EXPECT_EQ(generateLevel({0, 0, 0, ""}).changes.size(), 3u);
}

TEST(LevelGenerator, AClueLevelChangesTheCluesObject)
{
    GeneratedLevel g = generateLevel({4, 3, 2, "suitcase"});
    int clues = 0;
    for (const Change& c : g.changes)
        if (c.clue) {
            ++clues;
            EXPECT_EQ(c.object, "suitcase");
        }
    EXPECT_EQ(clues, 1);
    EXPECT_NE(g.layout.find("\"AtlasLabel_keyid\""), std::string::npos);
    EXPECT_NE(g.layout.find("\"text\": \"2\""), std::string::npos);
}

TEST(LevelGenerator, ClueNamesFromTheStoryFindTheirObjects)
{
    EXPECT_EQ(clueObjectName("photo frame"), "photo_frame");
    EXPECT_EQ(clueObjectName("the stolen jewel"), "jewel");
    EXPECT_THROW(clueObjectName("unicorn"), std::runtime_error);
}

} // namespace

// What the level generator promises: the same level every run, the difference counts of
// each chapter, clue differences on the clue's own object, and chapters that come to their
// rising difficulty targets.
#include "content/levels/ChapterClues.h"
#include "content/levels/Level.h"
#include "content/levels/LevelGeometry.h"
#include "content/objects/Catalogue.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

namespace {

using namespace content::levels;

// Both levels are drawn in one process, so state the first run leaves behind, such as a random
// sequence that carries on, would show in the second. The pictures are compared as encoded PNG
// bytes, so the encoder has to repeat itself as well as the drawing.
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
    struct Case {
        int chapter, level, count;
    };
    // The count depends on the level as well as the chapter: in chapter 2, level 1 still has three
    // differences while level 7 has four. Both numbers count from zero.
    for (Case c : {Case{0, 0, 3}, Case{0, 9, 3}, Case{2, 1, 3}, Case{2, 7, 4}, Case{6, 0, 4}, Case{10, 8, 5},
                   Case{19, 0, 5}}) {
        EXPECT_EQ(differenceCount(c.chapter, c.level), c.count) << c.chapter << "/" << c.level;
    }
    // Ties the table to the generator: the level as drawn carries as many changes as
    // differenceCount(0, 0) gives.
    EXPECT_EQ(generateLevel({0, 0, 0, ""}).changes.size(), 3u);
}

TEST(LevelGenerator, AClueLevelChangesTheCluesObject)
{
    // The third value is the clue's number and the fourth its object. The number comes back below
    // as the text "2" of the label in the layout.
    GeneratedLevel g = generateLevel({4, 3, 2, "suitcase"});
    int clues = 0;
    for (const Change& c : g.changes)
        if (c.clue) {
            ++clues;
            EXPECT_EQ(c.object, "suitcase");
        }
    // The loop alone would pass with no clue change at all, so the count makes sure that there is
    // exactly one.
    EXPECT_EQ(clues, 1);
    EXPECT_NE(g.layout.find("\"AtlasLabel_keyid\""), std::string::npos);
    // This is a plain text search, so it also relies on the layout being written with one space
    // after the colon.
    EXPECT_NE(g.layout.find("\"text\": \"2\""), std::string::npos);
}

TEST(LevelGenerator, EachLevelAimsAtWhatItsChapterStillNeeds)
{
    const double t = chapterDifficultyTarget(7);
    struct Case {
        std::vector<double> before;
        double want;
    };
    // The cases follow one rule: the target is t plus the summed shortfall of the levels before,
    // held within 2.5 either way. For {t - 1, t - 0.5} the shortfall is 1 + 0.5, giving t + 1.5.
    // For {t - 4, t - 4} it is 8, cut to 2.5, and for {t + 9} it is -9, cut to -2.5.
    for (const Case& c : {Case{{}, t},                     // the first level: the chapter's target
                          Case{{t, t, t}, t},              // on course
                          Case{{t - 1, t - 0.5}, t + 1.5}, // behind: a harder one
                          Case{{t + 0.6}, t - 0.6},        // ahead: an easier one
                          Case{{t - 4, t - 4}, t + 2.5},   // far behind: no more than one level can give
                          Case{{t + 9}, t - 2.5}}) {
        EXPECT_NEAR(levelDifficultyTarget(7, c.before), c.want, 1e-9) << c.before.size() << " before";
    }
    // Starts at 1 because each chapter is compared with the one before it. The rise must be
    // strict: two chapters with equal targets fail.
    for (int chapter = 1; chapter < chapterCount; ++chapter)
        EXPECT_GT(chapterDifficultyTarget(chapter), chapterDifficultyTarget(chapter - 1));
}

TEST(LevelGenerator, AChaptersLevelsComeToItsDifficultyTarget)
{
    // Drawn as levelgen draws a chapter: each level aims at what the chapter still needs, so
    // the mean lands within half a chapter's step of the target, and the chapters' means rise.
    const int chapter = 9; // the market street, an open place that has to reach its target
    std::vector<double> figures;
    // The order inside the loop matters: the target is worked out from the figures of the levels
    // already drawn, and the new figure is added only afterwards, so that the next level can make
    // up for it.
    for (int l = 0; l < levelsPerChapter; ++l) {
        LevelOrder order{chapter, l, 0, ""};
        order.targetDifficulty = levelDifficultyTarget(chapter, figures);
        figures.push_back(generateLevel(order).difficulty);
    }
    double mean = 0;
    for (double f : figures) mean += f / figures.size();
    // Needs a chapter after this one, so the last chapter could not stand here.
    const double step = chapterDifficultyTarget(chapter + 1) - chapterDifficultyTarget(chapter);
    // Half a step keeps the mean nearer to this chapter's target than to the next one's.
    EXPECT_NEAR(mean, chapterDifficultyTarget(chapter), step / 2);
}

TEST(LevelGenerator, ClueNamesFromTheStoryFindTheirObjects)
{
    using content::objects::clueObject;
    // The story writes names with spaces and extra words, while the catalogue uses underscores:
    // "photo frame" has to find photo_frame, and "the stolen jewel" has to find jewel. A name
    // without an object throws instead of falling back to some other drawing.
    EXPECT_EQ(clueObject("photo frame").name, "photo_frame");
    EXPECT_EQ(clueObject("the stolen jewel").name, "jewel");
    EXPECT_EQ(clueObject("brass compass").name, "brass_compass");
    EXPECT_THROW(clueObject("unicorn"), std::runtime_error);
}

TEST(LevelGenerator, ChapterSourcesWithFaultsAreRefusedWithTheirReason)
{
    namespace fs = std::filesystem;
    // The clues go into the text as they are, so callers pass them already quoted and separated by
    // commas.
    auto chapter = [](int id, const std::string& clues) {
        return "{\"id\": " + std::to_string(id) +
               ", \"title\": \"T\", \"scene\": \"s\", \"note\": \"n\", \"clues\": [" + clues + "]}";
    };
    // Numbers the chapters from 0 to count - 1 and puts the given clue second in each, so a bad
    // name turns up in chapter 0 already.
    auto chapters = [&](int count, const std::string& clue) {
        std::string text = "{\"chapters\": [";
        for (int c = 0; c < count; ++c)
            text += std::string(c ? "," : "") +
                    chapter(c, "\"key\", \"" + clue + "\", \"glove\", \"teacup\", \"mug\"");
        return text + "]}";
    };
    // Puts the given text in the place of chapter 1 and surrounds it with sound chapters 0 and 2
    // to 19. The total stays at twenty, so the chapter count cannot be the reason for a refusal.
    auto twentyWith = [&](const std::string& second) {
        std::string text = "{\"chapters\": [" +
                           chapter(0, "\"key\", \"letter\", \"glove\", \"teacup\", \"mug\"") + "," + second;
        for (int c = 2; c < 20; ++c)
            text += "," + chapter(c, "\"key\", \"letter\", \"glove\", \"teacup\", \"mug\"");
        return text + "]}";
    };
    struct Case {
        const char* what;
        std::string text;
        const char* reason;
    };
    // Each text is meant to fail in one way, and the reason is a part of the message, not the
    // whole of it.
    const std::vector<Case> cases{
        {"not JSON", "{\"chapters\": [", "expected an object"},
        {"nineteen chapters", chapters(19, "letter"), "expected 20 chapters"},
        {"a clue nothing draws", chapters(20, "unicorn"), "no drawn object shows the clue \"unicorn\""},
        {"four clues", twentyWith(chapter(1, "\"key\", \"letter\", \"glove\", \"mug\"")),
         "chapter 1 needs five clues"},
        {"numbered out of order",
         twentyWith(chapter(7, "\"key\", \"letter\", \"glove\", \"teacup\", \"mug\"")),
         "chapter 1: chapters are numbered"},
        {"no title",
         twentyWith("{\"id\": 1, \"scene\": \"s\", \"note\": \"n\", \"clues\": [\"key\", \"letter\", "
                    "\"glove\", \"teacup\", \"mug\"]}"),
         "chapter 1 needs the text \"title\""},
        {"a story panel without text",
         twentyWith("{\"id\": 1, \"title\": \"T\", \"scene\": \"s\", \"note\": \"n\", \"clues\": [\"key\", "
                    "\"letter\", \"glove\", \"teacup\", \"mug\"], \"story\": [{\"art\": \"sea\"}]}"),
         "story panel needs the text \"text\""},
    };
    // The process id in the name keeps test runs going on at the same time from overwriting each
    // other's file.
    fs::path file = fs::temp_directory_path() / ("chapters-" + std::to_string(::getpid()) + ".json");
    for (const auto& c : cases) {
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the loader opens the file. Opening it also empties the file of the previous case.
        std::ofstream(file) << c.text;
        try {
            loadChapterClues(file);
            ADD_FAILURE() << c.what << " was accepted";
        } catch (const std::runtime_error& e) {
            // Being refused is not enough: a case that fails for a different reason than the one
            // listed is reported with the message it gave.
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << c.what << ": " << e.what();
        }
    }
    fs::remove(file);
    EXPECT_THROW(loadChapterClues(file), std::runtime_error); // gone: cannot be read

    // The counterpart to the faults: the same builder with a known clue must load, which shows
    // that the refusals above do not come from the builder's own text.
    std::ofstream(file) << chapters(20, "letter");
    std::vector<ChapterClues> good = loadChapterClues(file);
    // Removed before the assertions, since a failing ASSERT leaves the test at once and would
    // leave the file behind.
    fs::remove(file);
    ASSERT_EQ(good.size(), 20u);
    EXPECT_EQ(good[0].clueOnLevel(0), 0); // the tutorial level carries no clue
    for (const auto& c : good) {
        for (int k = 1; k < 5; ++k)
            EXPECT_LT(c.levels[k - 1], c.levels[k]); // clue numbers rise through the chapter
    }
}

} // namespace

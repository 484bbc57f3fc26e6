// levelgen: draws the ten levels of one chapter (both pictures and the layout of each)
// into an asset root, and the chapter's contact sheet into a folder of its own.
//
//   levelgen <asset-root> <chapters.json> <sheet-folder> <chapter>

#include "content/common/FileOutput.h"
#include "content/levels/ChapterClues.h"
#include "content/levels/ContactSheet.h"
#include "content/levels/FontCaches.h"
#include "content/levels/Level.h"
#include "content/levels/LevelGeometry.h"
#include "content/levels/LevelPng.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

using namespace content;
using namespace content::levels;

// Levels are made strictly in order, because each order is built from the furniture layouts and
// difficulties of the levels before it. The exit code is 2 for a wrong argument count, 1 when
// anything throws and 0 on success. Files are written as each level is finished, so those of
// earlier levels stay on disk if a later one throws.
int main(int argc, char** argv)
{
    if (argc != 5) {
        std::fprintf(stderr, "usage: levelgen <asset-root> <chapters.json> <sheet-folder> <chapter>\n");
        return 2;
    }
    try {
        std::filesystem::path root = argv[1], sheets = argv[3];
        // std::stoi throws on text that doesn't start with a number, which ends in the handler
        // below like an out-of-range chapter.
        int chapter = std::stoi(argv[4]);
        // Must come before clues[chapter], which does no bounds check of its own.
        if (chapter < 0 || chapter >= chapterCount)
            throw std::runtime_error("no chapter " + std::string(argv[4]));
        std::vector<ChapterClues> clues = loadChapterClues(argv[2]);
        const ChapterClues& cc = clues[chapter];

        std::vector<GeneratedLevel> levels;
        std::string summary;
        for (int l = 0; l < levelsPerChapter; ++l) {
            // Clue numbers count from 1 and 0 means the level hides no clue, so number 1 reads
            // objects[0] and number 0 leaves clueObject empty.
            LevelOrder order{chapter, l, cc.clueOnLevel(l), ""};
            if (order.clueNumber) order.clueObject = cc.objects[order.clueNumber - 1];
            // Rebuilt from the finished levels on every pass; both lists are empty for level 0.
            std::vector<std::string> taken;
            std::vector<double> figures;
            for (const GeneratedLevel& before : levels) {
                taken.push_back(before.furnitureLayout);
                figures.push_back(before.difficulty);
            }
            order.targetDifficulty = levelDifficultyTarget(chapter, figures);
            GeneratedLevel g = generateLevel(order, taken);
            writeFile(root / upperPicturePath(chapter, l), opaquePngBytes(*g.upper));
            writeFile(root / lowerPicturePath(chapter, l), opaquePngBytes(*g.lower));
            writeFile(root / layoutPath(chapter, l), g.layout);
            char figure[32];
            std::snprintf(figure, sizeof figure, "%.1f", g.difficulty);
            summary += "level " + std::to_string(chapter) + "/" + std::to_string(l) + ": difficulty " +
                       figure + ", " + std::to_string(g.things) + " things,";
            // Block sizes are cut to whole pixels for the summary, so a width of 41.9 is listed as
            // 41.
            for (const Change& ch : g.changes)
                summary += " " + std::string(kindName(ch.kind)) + "(" + ch.object + " " +
                           std::to_string(static_cast<int>(ch.block.w)) + "x" +
                           std::to_string(static_cast<int>(ch.block.h)) + (ch.clue ? " clue" : "") + ")";
            summary += "\n";
            // The move comes last because the writes and the summary above still read g.
            levels.push_back(std::move(g));
        }
        // The digits' path carries no chapter number, so one chapter writes them for the whole
        // asset root.
        if (chapter == 0) writeFile(root / clueDigitsPath, drawClueDigits()->pngBytes());
        std::string stem = "chapter_" + std::to_string(chapter);
        writeFile(sheets / (stem + ".png"), contactSheet(chapter, levels)->pngBytes());
        writeFile(sheets / (stem + ".txt"), summary);
        // The contact sheet reads the levels, so they can be dropped only after it is written;
        // they go before the font caches do.
        levels.clear();
        releaseFontCaches();
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "levelgen: %s\n", e.what());
        return 1;
    }
}

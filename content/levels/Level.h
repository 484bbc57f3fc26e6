#pragma once
// One generated level: its two pictures, its blocks and its layout document.

#include "content/common/Canvas.h"
#include "content/levels/Differences.h"

#include <memory>
#include <string>
#include <vector>

namespace content::levels {

struct LevelOrder {
    int chapter = 0;
    int level = 0;
    int clueNumber = 0;     // 1..5, or 0 for a level without a clue
    std::string clueObject; // drawn object of that clue
    // The difficulty figure to come near: of the fair scenes tried, the first within
    // `difficultyTolerance` is taken, else the nearest of the first few. 0: take the first.
    double targetDifficulty = 0;
};

inline constexpr double difficultyTolerance = 0.7;

struct GeneratedLevel {
    LevelOrder order;
    std::unique_ptr<Canvas> upper;
    std::unique_ptr<Canvas> lower;
    bool changesOnUpper = false;
    std::vector<Change> changes; // in block order
    std::string layout;          // the .csb document
    int attempts = 1;            // scenes composed until one held fair differences
    double difficulty = 0;       // the figure of content/checker/Difficulty.h
    int things = 0;              // items drawn over the backdrop in the original picture
    std::string furnitureLayout; // the big things of the scene, left to right, in bands
};

// How many differences a level has: 3 in the first chapter, rising to 5.
int differenceCount(int chapter, int level);
// 0 for the first chapter, 1 for the last.
double difficultyOf(int chapter);
// How full a chapter's scenes are: 0 for the calm first chapter, from 0.2 in the second
// to 1 in the last.
double busynessOf(int chapter);
// The mean difficulty figure a chapter's levels aim at, rising through the game.
double chapterDifficultyTarget(int chapter);
// The things a scene of the chapter holds at least, when one of the scenes tried has them:
// the last chapters are crowded.
int fewestThings(int chapter);
// And at most: the first chapter stays calm.
int mostThings(int chapter);
// What level `level` of a chapter aims at so that the chapter's mean comes to its target,
// given the figures of the levels before it.
double levelDifficultyTarget(int chapter, const std::vector<double>& figuresBefore);

std::string upperPicturePath(int chapter, int level); // "res/dfstory_2/map_3_up.png"
std::string lowerPicturePath(int chapter, int level);
std::string layoutPath(int chapter, int level); // "res/dfstory_2/Scene_Map_3.csb"
inline constexpr const char* clueDigitsPath = "res/levels/clue_digits.png";

// Throws std::runtime_error when no fair level could be made. `takenLayouts` are the
// furniture layouts of the chapter's levels made before this one: a level repeats none.
GeneratedLevel generateLevel(const LevelOrder& order, const std::vector<std::string>& takenLayouts = {});

// The character map of the (hidden) clue labels: the digits 0..9.
std::unique_ptr<Canvas> drawClueDigits();

} // namespace content::levels

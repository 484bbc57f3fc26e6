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
    int clueNumber = 0;          // 1..5, or 0 for a level without a clue
    std::string clueObject;      // drawn object of that clue
};

struct GeneratedLevel {
    LevelOrder order;
    std::unique_ptr<Canvas> upper;
    std::unique_ptr<Canvas> lower;
    bool changesOnUpper = false;
    std::vector<Change> changes;   // in block order
    std::string layout;            // the .csb document
    int attempts = 1;              // scenes composed until one held fair differences
};

// How many differences a level has: 3 in the first chapter, rising to 5.
int differenceCount(int chapter, int level);
// 0 for the first chapter, 1 for the last.
double difficultyOf(int chapter);

std::string upperPicturePath(int chapter, int level);   // "res/dfstory_2/map_3_up.png"
std::string lowerPicturePath(int chapter, int level);
std::string layoutPath(int chapter, int level);         // "res/dfstory_2/Scene_Map_3.csb"
inline constexpr const char* clueDigitsPath = "res/levels/clue_digits.png";

// Throws std::runtime_error when no fair level could be made.
GeneratedLevel generateLevel(const LevelOrder& order);

// The character map of the (hidden) clue labels: the digits 0..9.
std::unique_ptr<Canvas> drawClueDigits();

} // namespace content::levels

#pragma once
// Checks one level as the game will load it: the layout through the engine's layout loader
// and both pictures through its PNG decoder, against the level layout contract and the
// fairness rules of PictureDiff.h.

#include "content/checker/Difficulty.h"
#include "content/checker/PictureDiff.h"

#include <string>
#include <vector>

namespace content::checker {

// The design-space line below which the two picture panels lie (the top bar is above it).
inline constexpr float playAreaTop = 1080;
inline constexpr float designWidth = 720;
inline constexpr float minBlockSize = 72;

struct LevelReport {
    std::string file;                  // "dfstory_2/Scene_Map_3.csb"
    std::vector<std::string> problems; // empty when the level passes
    std::vector<PixelRect> blocks;     // picture pixels, y down
    std::vector<BlockFigures> figures;
    int clueNumber = 0;         // the clue label's number, 0 without one
    LevelDifficulty difficulty; // see Difficulty.h
    bool ok() const { return problems.empty(); }
};

// The asset root must already be set up in engine::FileUtils (root plus search path "res").
LevelReport checkLevel(int chapter, int level);

// One line: the file, "ok" or "FAIL", the blocks with their size and lit pixels, the
// difficulty figure, the problems.
std::string describe(const LevelReport& report);

} // namespace content::checker

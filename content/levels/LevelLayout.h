#pragma once
// The layout document of a level: the two picture panels filling the play area, the two
// pictures, and one hidden block per difference (the clue label on the clue's block).

#include "content/objects/Catalogue.h"

#include <string>
#include <vector>

namespace content::levels {

// `blocks` are in picture pixels, y down; `clueBlock` is the index of the block that
// carries clue `clueNumber`, or -1.
std::string levelLayout(int chapter, int level, const std::vector<objects::Box>& blocks, int clueBlock,
                        int clueNumber);

} // namespace content::levels

#pragma once
// The pictures of the chapters' clues. A clue is drawn as the very object the level hides
// (content/objects, found by the one rule of objects::clueObject), fitted into a square.

#include <cairo.h>
#include <string>

namespace content::clues {

// Draws the clue centred at (cx, cy) in a square of the given size. A silhouette is the
// same shape in one flat colour (the not-yet-found state). Throws std::runtime_error when
// no object shows the clue.
void drawClue(cairo_t* cr, const std::string& name, double cx, double cy, double size, bool silhouette);

} // namespace content::clues

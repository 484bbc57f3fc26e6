#pragma once
// The drawn objects of the chapters' clues. A clue is drawn by its name from
// content/sources/chapters.json; names are matched to a drawing by keyword (a "room key"
// is a key, a "jam jar" a jar), so a new clue usually needs no new code.

#include <cairo.h>
#include <string>

namespace content::clues {

// Draws the clue centred at (cx, cy) in a square of the given size. A silhouette is the
// same shape in one flat colour (the not-yet-found state).
void drawClue(cairo_t* cr, const std::string& name, double cx, double cy, double size,
              bool silhouette);

} // namespace content::clues

#pragma once
// Type in the game's style, drawn with the DejaVu faces read straight from their
// font files (no font lookup, so every machine draws the same glyphs).

#include "content/common/Palette.h"

#include <cairo.h>
#include <string>
#include <vector>

namespace content {

enum class Face { Sans, SansBold, SansCondensedBold, Serif, SerifBold, SerifItalic, MonoBold };

struct TextStyle {
    Face face = Face::SansBold;
    double size = 28;
    Rgb color = palette::ink;
    double alpha = 1.0;
    double outline = 0; // stroke width around the glyphs, 0 for none
    Rgb outlineColor = palette::navyDeep;
    bool shadow = false; // a soft dark copy below the text
};

enum class Align { Left, Centre, Right };

// Loads the faces once; safe to call from several threads.
void loadFonts();

double textWidth(cairo_t* cr, const std::string& text, const TextStyle& style);

// Draws one line; (x, y) is the anchor on the line's visual middle (cap height / 2).
void drawText(cairo_t* cr, const std::string& text, double x, double y, const TextStyle& style,
              Align align = Align::Centre);

// Breaks text into lines no wider than maxWidth (words are kept whole).
std::vector<std::string> wrapText(cairo_t* cr, const std::string& text, double maxWidth,
                                  const TextStyle& style);

// Draws wrapped lines centred on (x, y) as a block; returns the number of lines.
int drawParagraph(cairo_t* cr, const std::string& text, double x, double y, double maxWidth,
                  double lineHeight, const TextStyle& style, Align align = Align::Centre);

} // namespace content

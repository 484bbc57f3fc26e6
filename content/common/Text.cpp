/*
 * Measures, wraps and draws text with a fixed set of font files. select loads the fonts on first
 * use and sets face, size and options on the context; textWidth and drawText call it between save
 * and restore, so the caller's settings survive. wrapText measures with textWidth, and
 * drawParagraph places the wrapped lines through drawText. The loaded faces are shared by all
 * callers.
 */
#include "content/common/Text.h"

#include "content/common/Shapes.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <array>
#include <mutex>
#include <sstream>
#include <stdexcept>

namespace content {
namespace {

constexpr const char* fontFolder = "/usr/share/fonts/truetype/dejavu/";
// Indexed by the Face enum, so both lists must keep the same order: Face::Serif is 3 and must find
// DejaVuSerif.ttf at index 3.
constexpr std::array<const char*, 7> fontFiles = {
    "DejaVuSans.ttf",       "DejaVuSans-Bold.ttf",    "DejaVuSansCondensed-Bold.ttf", "DejaVuSerif.ttf",
    "DejaVuSerif-Bold.ttf", "DejaVuSerif-Italic.ttf", "DejaVuSansMono-Bold.ttf"};

std::once_flag fontsLoaded;
FT_Library library = nullptr;
std::array<cairo_font_face_t*, fontFiles.size()> faces{};

void loadAll()
{
    if (FT_Init_FreeType(&library) != 0) throw std::runtime_error("cannot start FreeType");
    for (size_t i = 0; i < fontFiles.size(); ++i) {
        FT_Face face = nullptr;
        std::string path = std::string(fontFolder) + fontFiles[i];
        if (FT_New_Face(library, path.c_str(), 0, &face) != 0)
            throw std::runtime_error("cannot read the font " + path);
        // cairo keeps using the FreeType face behind this one, so neither the faces nor the
        // library are released here.
        faces[i] = cairo_ft_font_face_create_for_ft_face(face, 0);
    }
}

void select(cairo_t* cr, const TextStyle& style)
{
    loadFonts();
    cairo_set_font_face(cr, faces[static_cast<size_t>(style.face)]);
    cairo_set_font_size(cr, style.size);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    // Hinting is off for shapes and metrics, so advances are not rounded to whole pixels and
    // widths scale evenly with the size.
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
}

} // namespace

// If loadAll throws, the exception reaches the caller and the flag stays unset, so the next call
// tries again.
void loadFonts() { std::call_once(fontsLoaded, loadAll); }

double textWidth(cairo_t* cr, const std::string& text, const TextStyle& style)
{
    cairo_save(cr);
    select(cr, style);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    cairo_restore(cr);
    // The advance, not the inked width, so spaces at the ends count too.
    return e.x_advance;
}

void drawText(cairo_t* cr, const std::string& text, double x, double y, const TextStyle& style, Align align)
{
    cairo_save(cr);
    select(cr, style);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    // Cap height of the face keeps lines of different letters on one middle line.
    cairo_text_extents_t cap;
    cairo_text_extents(cr, "H", &cap);
    double left = x;
    if (align == Align::Centre) left = x - e.x_advance / 2;
    if (align == Align::Right) left = x - e.x_advance;
    // y_bearing is negative for a letter above the baseline. An H of height 20 has -20, so the
    // baseline lands at y + 10 and the letter spans y - 10 to y + 10.
    double baseline = y - cap.y_bearing / 2;

    if (style.shadow) {
        // Three copies, the widest and lowest first: 4.5, 3 and 1.5 down, with strokes 6, 4 and 2
        // wider than the outline. Their overlap darkens towards the glyphs.
        for (int i = 3; i >= 1; --i) {
            cairo_move_to(cr, left, baseline + 1.5 * i);
            cairo_text_path(cr, text.c_str());
            setColor(cr, palette::black, 0.16 * style.alpha);
            cairo_set_line_width(cr, style.outline + i * 2);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            cairo_stroke_preserve(cr);
            cairo_fill(cr);
        }
    }
    cairo_move_to(cr, left, baseline);
    cairo_text_path(cr, text.c_str());
    if (style.outline > 0) {
        setColor(cr, style.outlineColor, style.alpha);
        // Doubled because the fill below covers the inner half of the stroke: an outline of 3
        // strokes 6 wide and shows 3 outside the glyph.
        cairo_set_line_width(cr, style.outline * 2);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
    }
    setColor(cr, style.color, style.alpha);
    cairo_fill(cr);
    cairo_restore(cr);
}

std::vector<std::string> wrapText(cairo_t* cr, const std::string& text, double maxWidth,
                                  const TextStyle& style)
{
    std::vector<std::string> lines;
    std::istringstream words(text);
    std::string word, line;
    // Splits at any whitespace, so line breaks and repeated spaces in the text are not kept.
    while (words >> word) {
        std::string candidate = line.empty() ? word : line + " " + word;
        // An empty line takes its word unmeasured, so a word wider than maxWidth gets a line of
        // its own and no empty line is produced.
        if (!line.empty() && textWidth(cr, candidate, style) > maxWidth) {
            lines.push_back(line);
            line = word;
        } else {
            line = candidate;
        }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

int drawParagraph(cairo_t* cr, const std::string& text, double x, double y, double maxWidth,
                  double lineHeight, const TextStyle& style, Align align)
{
    auto lines = wrapText(cr, text, maxWidth, style);
    // Centres the block on y: three lines of height 40 around 200 sit at 160, 200 and 240. The
    // cast comes before the subtraction because size() - 1 would wrap for a text without words,
    // which draws nothing and returns 0.
    double top = y - lineHeight * (static_cast<double>(lines.size()) - 1) / 2;
    for (size_t i = 0; i < lines.size(); ++i)
        drawText(cr, lines[i], x, top + lineHeight * static_cast<double>(i), style, align);
    return static_cast<int>(lines.size());
}

} // namespace content

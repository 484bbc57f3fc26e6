/*
 * Lays the levels out on one canvas, two to a row, each as a pair of shrunken pictures with a
 * caption line under them. Cell sizes come from the constants below, and both the sheet's size and
 * each level's corner are worked out from them, so they have to change together. The generated
 * levels are only read; the caller owns the returned sheet.
 */
#include "content/levels/ContactSheet.h"

#include "content/common/Shapes.h"
#include "content/levels/LevelGeometry.h"

#include <string>

namespace content::levels {

namespace {
constexpr double scale = 0.3;
constexpr int cellW = static_cast<int>(pictureWidth * scale);  // 216
constexpr int cellH = static_cast<int>(pictureHeight * scale); // 159
constexpr int gap = 10;
constexpr int caption = 26;
constexpr int levelW = 2 * cellW + gap;
constexpr int levelH = cellH + caption;
} // namespace

std::unique_ptr<Canvas> contactSheet(int chapter, const std::vector<GeneratedLevel>& levels)
{
    // Rounds up, so an odd last level still gets its row: 5 levels give (5 + 1) / 2 = 3 rows.
    const int cols = 2, rows = (static_cast<int>(levels.size()) + 1) / 2;
    auto sheet =
        std::make_unique<Canvas>(cols * levelW + (cols + 1) * 3 * gap, rows * levelH + (rows + 1) * gap + 40);
    cairo_t* cr = sheet->cr();
    setColor(cr, palette::navyDeep);
    cairo_paint(cr);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 20);
    setColor(cr, palette::brassLight);
    cairo_move_to(cr, 3 * gap, 30);
    cairo_show_text(cr, ("Chapter " + std::to_string(chapter)).c_str());

    for (size_t i = 0; i < levels.size(); ++i) {
        const GeneratedLevel& g = levels[i];
        // Level index 3 falls in column 1, row 1: x0 = 30 + 472 = 502 and y0 = 50 + 195 = 245.
        double x0 = 3 * gap + static_cast<double>(i % cols) * (levelW + 3 * gap);
        double y0 = 40 + gap + static_cast<double>(i / cols) * (levelH + gap);
        const Canvas* pics[2] = {g.upper.get(), g.lower.get()};
        for (int p = 0; p < 2; ++p) {
            double px = x0 + p * (cellW + gap);
            cairo_save(cr);
            cairo_translate(cr, px, y0);
            cairo_scale(cr, scale, scale);
            cairo_set_source_surface(cr, pics[p]->surface(), 0, 0);
            cairo_paint(cr);
            for (const Change& ch : g.changes) {
                cairo_rectangle(cr, ch.block.x, ch.block.y, ch.block.w, ch.block.h);
                setColor(cr, ch.clue ? palette::brassLight : palette::signal);
                // The width is scaled along with the picture, so 5 comes out as 1.5 pixels on the
                // sheet.
                cairo_set_line_width(cr, 5);
                cairo_stroke(cr);
            }
            cairo_restore(cr);
        }
        std::string text = std::to_string(g.order.level) + ":";
        for (const Change& ch : g.changes)
            text += std::string(" ") + kindName(ch.kind) + (ch.clue ? "*" : "");
        cairo_set_font_size(cr, 13);
        setColor(cr, palette::paper);
        cairo_move_to(cr, x0, y0 + cellH + 18);
        cairo_show_text(cr, text.c_str());
    }
    cairo_surface_flush(sheet->surface());
    return sheet;
}

} // namespace content::levels

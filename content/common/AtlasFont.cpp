/*
 * Draws each character of a range into its own cell on one strip and returns the strip as PNG. A
 * glyph goes down twice: first in its full style, then as a bare copy captured in a cairo group,
 * whose shape masks a vertical gradient.
 */
#include "content/common/AtlasFont.h"

#include "content/common/Canvas.h"
#include "content/common/Shapes.h"

namespace content {

std::string renderAtlasFont(const AtlasFontStyle& font)
{
    // Both ends count: '0' to '9' gives 10 cells, so a cellWidth of 20 makes a strip 200 wide.
    int cells = font.lastChar - font.firstChar + 1;
    Canvas canvas(cells * font.cellWidth, font.cellHeight);
    cairo_t* cr = canvas.cr();
    for (int i = 0; i < cells; ++i) {
        const char ch = static_cast<char>(font.firstChar + i);
        std::string glyph(1, font.drawnAsColon != 0 && ch == font.drawnAsColon ? ':' : ch);
        double cx = (i + 0.5) * font.cellWidth;
        double cy = font.cellHeight * 0.5;
        // Draw the outlined glyph, then overlay the gradient fill clipped to the glyph.
        drawText(cr, glyph, cx, cy, font.style, Align::Centre);
        // Without outline and shadow the mask covers only the letter's face, so the gradient does
        // not paint over the outline.
        TextStyle fill = font.style;
        fill.outline = 0;
        fill.shadow = false;
        cairo_push_group(cr);
        drawText(cr, glyph, cx, cy, fill, Align::Centre);
        cairo_pattern_t* mask = cairo_pop_group(cr);
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, font.cellHeight);
        cairo_pattern_add_color_stop_rgb(g, 0.2, font.topColor.rf(), font.topColor.gf(), font.topColor.bf());
        cairo_pattern_add_color_stop_rgb(g, 0.8, font.style.color.rf(), font.style.color.gf(),
                                         font.style.color.bf());
        cairo_set_source(cr, g);
        cairo_mask(cr, mask);
        cairo_pattern_destroy(g);
        cairo_pattern_destroy(mask);
    }
    return canvas.pngBytes();
}

} // namespace content

/*
 * Builds a button picture in layers: a soft shadow, a side in the edge colour, a gradient face, a
 * rim and a gloss band. renderButton makes one canvas per state and hands the offset returned by
 * drawButtonBody to the label callback, so that the label can move with the face.
 */
#include "content/common/Buttons.h"

#include "content/common/Shapes.h"
#include "content/common/Style.h"

namespace content {

ButtonColors signalButton() { return {palette::signalLight, palette::signal, palette::signalDark}; }
ButtonColors brassButton() { return {palette::brassLight, palette::brass, palette::brassDark}; }
ButtonColors navyButton() { return {palette::navyLight, palette::navyMid, palette::navyDeep}; }
ButtonColors skyButton()
{
    return {mix(palette::sky, palette::white, 0.3), palette::sky, mix(palette::sky, palette::navyDeep, 0.5)};
}

Rgb disabledTone(Rgb c)
{
    // The weights add up to 100, so the result stays within 0 to 255: (200, 100, 50) gives 12450 /
    // 100 = 124.
    int grey = (c.r * 30 + c.g * 59 + c.b * 11) / 100;
    Rgb g{static_cast<uint8_t>(grey), static_cast<uint8_t>(grey), static_cast<uint8_t>(grey)};
    return mix(g, palette::fog, 0.5);
}

double drawButtonBody(cairo_t* cr, double w, double h, ButtonColors colors, ButtonState state, bool round)
{
    const double margin = 6, depth = 8;
    // The face leaves room for the side below it: at h = 100 it is 80 high, from 6 to 86, while
    // the side reaches from 14 to 94.
    double bodyH = h - 2 * margin - depth;
    double bodyW = w - 2 * margin;
    double r = round ? bodyH / 2 : style::radiusButton;
    // Swapped before anything is drawn, so that side, face and rim all take the greyed tones.
    if (state == ButtonState::Disabled)
        colors = {disabledTone(colors.top), disabledTone(colors.bottom), disabledTone(colors.edge)};
    // Pressed moves the face down 6 of the 8 units, which leaves 2 units of the side showing.
    double sink = state == ButtonState::Pressed ? depth - 2 : 0;
    double top = margin + sink;
    if (state != ButtonState::Pressed)
        softShadow(cr, margin, margin + 2, bodyW, bodyH + depth - 2, r, 3, 4, 0.3);
    // The button's side (its thickness), then the face on top of it.
    roundedRectPath(cr, margin, margin + depth, bodyW, bodyH, r);
    setColor(cr, colors.edge);
    cairo_fill(cr);
    fillRoundedGradient(cr, margin, top, bodyW, bodyH, r, colors.top, colors.bottom);
    strokeRounded(cr, margin + 1.5, top + 1.5, bodyW - 3, bodyH - 3, r - 1.5, colors.edge, 3);
    // A gloss band across the upper half, kept inside the face (a round face is narrower
    // at the top than the band's own rounded corners).
    cairo_save(cr);
    roundedRectPath(cr, margin + 3, top + 3, bodyW - 6, bodyH - 6, r - 3);
    cairo_clip(cr);
    roundedRectPath(cr, margin + 5, top + 5, bodyW - 10, bodyH * 0.42, r - 5);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, top + 5, 0, top + 5 + bodyH * 0.42);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, state == ButtonState::Disabled ? 0.12 : 0.35);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0.0);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
    return sink;
}

std::array<std::string, 3> renderButton(int w, int h, ButtonColors colors, bool round,
                                        const ButtonLabel& label)
{
    std::array<std::string, 3> out;
    const ButtonState states[3] = {ButtonState::Normal, ButtonState::Pressed, ButtonState::Disabled};
    for (int i = 0; i < 3; ++i) {
        Canvas canvas(w, h);
        double dy = drawButtonBody(canvas.cr(), w, h, colors, states[i], round);
        // An empty callback is allowed and leaves the button without a label.
        if (label) label(canvas.cr(), states[i], dy);
        out[static_cast<size_t>(i)] = canvas.pngBytes();
    }
    return out;
}

} // namespace content

#include "content/screens/ClueArt.h"

#include "content/common/Shapes.h"
#include "content/common/Text.h"

#include <cmath>
#include <functional>
#include <utility>
#include <vector>

namespace content::clues {
namespace {

// Every drawing works in a 100 x 100 box, y down, with ink outlines.
constexpr double outline = 3.2;

void fillInk(cairo_t* cr, Rgb c) {
    setColor(cr, c);
    cairo_fill_preserve(cr);
    setColor(cr, palette::ink);
    cairo_set_line_width(cr, outline);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}
void strokeInk(cairo_t* cr, double w, Rgb c = palette::ink) {
    setColor(cr, c);
    cairo_set_line_width(cr, w);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}
void segment(cairo_t* cr, double x0, double y0, double x1, double y1, double w, Rgb c = palette::ink) {
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    strokeInk(cr, w, c);
}
void box(cairo_t* cr, double x, double y, double w, double h, double r, Rgb c) {
    roundedRectPath(cr, x, y, w, h, r);
    fillInk(cr, c);
}
void disc(cairo_t* cr, double x, double y, double r, Rgb c) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    fillInk(cr, c);
}
void poly(cairo_t* cr, std::initializer_list<std::pair<double, double>> pts, Rgb c) {
    bool first = true;
    for (auto [x, y] : pts) {
        if (first) cairo_move_to(cr, x, y); else cairo_line_to(cr, x, y);
        first = false;
    }
    cairo_close_path(cr);
    fillInk(cr, c);
}

constexpr Rgb wood{150, 98, 58};
constexpr Rgb woodLight{196, 142, 88};
constexpr Rgb leaf{86, 150, 92};
constexpr Rgb rose{204, 58, 72};
constexpr Rgb steel{168, 178, 192};
constexpr Rgb cream{250, 242, 222};

// --- the drawings -------------------------------------------------------------------

void key(cairo_t* cr) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, 30, 50, 18, 0, 2 * M_PI);
    cairo_new_sub_path(cr);
    cairo_arc_negative(cr, 30, 50, 8, 2 * M_PI, 0);
    fillInk(cr, palette::brass);
    box(cr, 46, 45, 42, 10, 3, palette::brass);
    box(cr, 72, 55, 7, 13, 1, palette::brass);
    box(cr, 82, 55, 6, 9, 1, palette::brass);
}
void paper(cairo_t* cr, Rgb c, bool lines, bool stamp) {
    cairo_save(cr);
    cairo_translate(cr, 50, 50);
    cairo_rotate(cr, -0.12);
    box(cr, -30, -38, 60, 76, 3, c);
    if (lines)
        for (int i = 0; i < 5; ++i) segment(cr, -20, -22 + i * 11, i == 4 ? 2 : 20, -22 + i * 11, 2.5, palette::inkSoft);
    if (stamp) disc(cr, 14, 22, 9, rose);
    cairo_restore(cr);
}
void envelope(cairo_t* cr) {
    box(cr, 12, 26, 76, 50, 3, cream);
    cairo_move_to(cr, 12, 28);
    cairo_line_to(cr, 50, 56);
    cairo_line_to(cr, 88, 28);
    strokeInk(cr, outline);
    disc(cr, 50, 56, 7, rose);
}
void ticket(cairo_t* cr, Rgb c) {
    cairo_save(cr);
    cairo_translate(cr, 50, 50);
    cairo_rotate(cr, -0.2);
    box(cr, -40, -22, 80, 44, 6, c);
    for (int i = 0; i < 5; ++i) segment(cr, 18, -16 + i * 8, 18, -12 + i * 8, 2.5);
    segment(cr, -30, -8, 6, -8, 3, palette::inkSoft);
    segment(cr, -30, 4, -2, 4, 3, palette::inkSoft);
    cairo_restore(cr);
}
void tag(cairo_t* cr, Rgb c) {
    cairo_save(cr);
    cairo_translate(cr, 50, 52);
    cairo_rotate(cr, 0.3);
    poly(cr, {{-18, -34}, {18, -34}, {28, -20}, {28, 34}, {-28, 34}, {-28, -20}}, c);
    disc(cr, 0, -20, 5, palette::paper);
    segment(cr, -16, 6, 16, 6, 3, palette::inkSoft);
    segment(cr, -16, 18, 8, 18, 3, palette::inkSoft);
    cairo_restore(cr);
    cairo_move_to(cr, 46, 30);
    cairo_curve_to(cr, 40, 14, 58, 8, 60, 18);
    strokeInk(cr, 2.5);
}
void book(cairo_t* cr, Rgb c) {
    box(cr, 22, 14, 56, 74, 4, c);
    box(cr, 22, 14, 12, 74, 3, mix(c, palette::black, 0.3));
    box(cr, 44, 30, 26, 14, 2, palette::brassLight);
}
void cup(cairo_t* cr, Rgb c, bool saucer) {
    if (saucer) box(cr, 14, 72, 72, 10, 5, c);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 80, 48, 11, -M_PI / 2, M_PI / 2);
    strokeInk(cr, 6);
    cairo_move_to(cr, 22, 30);
    cairo_line_to(cr, 78, 30);
    cairo_curve_to(cr, 78, 60, 68, 72, 50, 72);
    cairo_curve_to(cr, 32, 72, 22, 60, 22, 30);
    cairo_close_path(cr);
    fillInk(cr, c);
    segment(cr, 26, 38, 74, 38, 3, mix(c, palette::white, 0.5));
}
void mug(cairo_t* cr, Rgb c) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, 74, 52, 14, -M_PI / 2, M_PI / 2);
    strokeInk(cr, 7);
    box(cr, 24, 24, 50, 60, 6, c);
    segment(cr, 34, 16, 36, 6, 3, palette::fog);
    segment(cr, 50, 16, 52, 4, 3, palette::fog);
}
void jar(cairo_t* cr, Rgb body, Rgb lid) {
    box(cr, 22, 30, 56, 58, 12, body);
    box(cr, 26, 16, 48, 16, 4, lid);
    box(cr, 32, 48, 36, 22, 3, cream);
}
void bottle(cairo_t* cr, Rgb c) {
    cairo_move_to(cr, 42, 10);
    cairo_line_to(cr, 58, 10);
    cairo_line_to(cr, 58, 32);
    cairo_curve_to(cr, 72, 38, 72, 44, 72, 52);
    cairo_line_to(cr, 72, 88);
    cairo_line_to(cr, 28, 88);
    cairo_line_to(cr, 28, 52);
    cairo_curve_to(cr, 28, 44, 28, 38, 42, 32);
    cairo_close_path(cr);
    fillInk(cr, c);
    box(cr, 34, 56, 32, 20, 2, cream);
}
void pot(cairo_t* cr, Rgb c, bool plant) {
    if (plant) {
        for (double a : {-0.9, -0.3, 0.3, 0.9}) {
            cairo_save(cr);
            cairo_translate(cr, 50, 50);
            cairo_rotate(cr, a);
            cairo_scale(cr, 0.4, 1);
            cairo_new_sub_path(cr);
            cairo_arc(cr, 0, -22, 22, 0, 2 * M_PI);
            cairo_restore(cr);
            fillInk(cr, leaf);
        }
    }
    poly(cr, {{24, 54}, {76, 54}, {68, 90}, {32, 90}}, c);
    box(cr, 20, 50, 60, 10, 3, c);
}
void vase(cairo_t* cr) {
    cairo_move_to(cr, 38, 10);
    cairo_line_to(cr, 62, 10);
    cairo_curve_to(cr, 56, 26, 84, 44, 72, 70);
    cairo_curve_to(cr, 68, 80, 60, 90, 50, 90);
    cairo_curve_to(cr, 40, 90, 32, 80, 28, 70);
    cairo_curve_to(cr, 16, 44, 44, 26, 38, 10);
    cairo_close_path(cr);
    fillInk(cr, palette::sky);
    segment(cr, 30, 58, 70, 58, 4, palette::navyMid);
}
void bucket(cairo_t* cr, Rgb c, bool spout) {
    if (spout) segment(cr, 70, 60, 92, 34, 7);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 50, 34, 28, M_PI, 2 * M_PI);
    strokeInk(cr, 4);
    poly(cr, {{20, 34}, {80, 34}, {72, 88}, {28, 88}}, c);
}
void kettle(cairo_t* cr) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, 50, 40, 22, M_PI, 2 * M_PI);
    strokeInk(cr, 6);
    poly(cr, {{72, 58}, {94, 40}, {96, 46}, {78, 70}}, steel);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 50, 64, 28, 0, 2 * M_PI);
    fillInk(cr, steel);
    disc(cr, 50, 36, 5, palette::ink);
}
void disk(cairo_t* cr, Rgb c, Rgb inner, int ticks, bool hands) {
    disc(cr, 50, 52, 38, c);
    disc(cr, 50, 52, 29, inner);
    for (int i = 0; i < ticks; ++i) {
        double a = i * 2 * M_PI / ticks;
        segment(cr, 50 + 24 * std::cos(a), 52 + 24 * std::sin(a), 50 + 28 * std::cos(a),
                52 + 28 * std::sin(a), 2.5);
    }
    if (hands) {
        segment(cr, 50, 52, 50, 32, 4);
        segment(cr, 50, 52, 64, 58, 4);
    }
}
void watch(cairo_t* cr) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, 50, 12, 7, 0, 2 * M_PI);
    strokeInk(cr, 4, palette::brassDark);
    disk(cr, palette::brass, cream, 12, true);
}
void compass(cairo_t* cr) {
    disk(cr, palette::brass, cream, 8, false);
    poly(cr, {{50, 26}, {57, 52}, {50, 78}, {43, 52}}, rose);
    poly(cr, {{50, 52}, {57, 52}, {50, 78}, {43, 52}}, palette::navyMid);
}
void coin(cairo_t* cr) {
    disc(cr, 50, 50, 38, palette::brass);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 50, 50, 28, 0, 2 * M_PI);
    strokeInk(cr, 3, palette::brassDark);
    drawText(cr, "1", 50, 50, {Face::SerifBold, 40, palette::brassDark});
}
void gear(cairo_t* cr, Rgb c) {
    cairo_new_path(cr);
    for (int i = 0; i < 20; ++i) {
        double a0 = i * M_PI / 10, r = (i % 2) ? 30 : 40;
        cairo_arc(cr, 50, 50, r, a0, a0 + M_PI / 10);
    }
    cairo_close_path(cr);
    fillInk(cr, c);
    disc(cr, 50, 50, 11, palette::paper);
}
void spring(cairo_t* cr) {
    cairo_move_to(cr, 50, 10);
    for (int i = 0; i < 7; ++i) {
        double y = 14 + i * 11;
        cairo_curve_to(cr, 80, y, 80, y + 5.5, 50, y + 5.5);
        cairo_curve_to(cr, 20, y + 5.5, 20, y + 11, 50, y + 11);
    }
    strokeInk(cr, 5, steel);
}
void ball(cairo_t* cr, Rgb a, Rgb b) {
    disc(cr, 50, 50, 36, a);
    cairo_save(cr);
    cairo_arc(cr, 50, 50, 36, 0, 2 * M_PI);
    cairo_clip(cr);
    cairo_rectangle(cr, 14, 40, 72, 20);
    setColor(cr, b);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 50, 50, 36, 0, 2 * M_PI);
    strokeInk(cr, outline);
}
void apple(cairo_t* cr) {
    cairo_move_to(cr, 50, 28);
    cairo_curve_to(cr, 20, 14, 8, 50, 24, 74);
    cairo_curve_to(cr, 34, 90, 44, 88, 50, 84);
    cairo_curve_to(cr, 56, 88, 66, 90, 76, 74);
    cairo_curve_to(cr, 92, 50, 80, 14, 50, 28);
    cairo_close_path(cr);
    fillInk(cr, rose);
    segment(cr, 50, 28, 54, 12, 4, wood);
    poly(cr, {{56, 18}, {72, 10}, {66, 22}}, leaf);
}
void glove(cairo_t* cr, Rgb c, bool mitten) {
    cairo_move_to(cr, 30, 88);
    cairo_line_to(cr, 30, 44);
    cairo_curve_to(cr, 14, 40, 12, 26, 22, 24);
    cairo_line_to(cr, 34, 36);
    if (mitten) {
        cairo_curve_to(cr, 30, 6, 72, 6, 70, 40);
    } else {
        for (int i = 0; i < 4; ++i) {
            double x = 34 + i * 9.5;
            cairo_line_to(cr, x, 14 + (i == 0 || i == 3 ? 8 : 0));
            cairo_curve_to(cr, x + 2, 8, x + 8, 8, x + 9, 16);
        }
    }
    cairo_line_to(cr, 70, 88);
    cairo_close_path(cr);
    fillInk(cr, c);
    box(cr, 26, 78, 48, 12, 3, mix(c, palette::white, 0.35));
}
void frame(cairo_t* cr) {
    box(cr, 16, 16, 68, 68, 3, palette::brass);
    box(cr, 27, 27, 46, 46, 2, palette::sky);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 50, 46, 8, 0, 2 * M_PI);
    setColor(cr, palette::navyMid);
    cairo_fill(cr);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 50, 72, 15, M_PI, 2 * M_PI);
    cairo_fill(cr);
}
void umbrella(cairo_t* cr) {
    segment(cr, 50, 40, 50, 80, 4);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 42, 80, 8, 0, M_PI);
    strokeInk(cr, 4);
    cairo_move_to(cr, 10, 44);
    cairo_curve_to(cr, 12, 14, 88, 14, 90, 44);
    for (int i = 3; i >= 0; --i) {
        double x = 10 + i * 20;
        cairo_curve_to(cr, x + 15, 38, x + 5, 38, x, 44);
    }
    cairo_close_path(cr);
    fillInk(cr, palette::navyMid);
}
void scarf(cairo_t* cr, Rgb c) {
    cairo_move_to(cr, 20, 20);
    cairo_curve_to(cr, 50, 36, 70, 14, 84, 24);
    cairo_line_to(cr, 78, 40);
    cairo_curve_to(cr, 64, 32, 60, 46, 56, 88);
    cairo_line_to(cr, 40, 86);
    cairo_curve_to(cr, 42, 58, 40, 46, 16, 36);
    cairo_close_path(cr);
    fillInk(cr, c);
    segment(cr, 42, 70, 56, 72, 4, palette::paper);
}
void anchor(cairo_t* cr) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, 50, 18, 8, 0, 2 * M_PI);
    strokeInk(cr, 6, palette::navyMid);
    segment(cr, 50, 26, 50, 84, 8, palette::navyMid);
    segment(cr, 34, 36, 66, 36, 7, palette::navyMid);
    cairo_new_sub_path(cr);
    cairo_arc_negative(cr, 50, 56, 30, M_PI * 0.95, M_PI * 0.05);
    strokeInk(cr, 7, palette::navyMid);
}
void rope(cairo_t* cr) {
    for (int i = 0; i < 4; ++i) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, 50, 54, 36 - i * 8, 0, 2 * M_PI);
        strokeInk(cr, 7, woodLight);
    }
    segment(cr, 86, 54, 94, 84, 7, woodLight);
}
void lantern(cairo_t* cr) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, 50, 14, 8, M_PI, 2 * M_PI);
    strokeInk(cr, 4);
    radialGlow(cr, 50, 54, 40, palette::brassGlow, 0.6);
    box(cr, 32, 26, 36, 8, 2, palette::navyMid);
    box(cr, 34, 34, 32, 44, 4, palette::brassLight);
    segment(cr, 50, 36, 50, 76, 3, palette::navyMid);
    box(cr, 28, 78, 44, 10, 2, palette::navyMid);
}
void crate(cairo_t* cr, Rgb c) {
    box(cr, 14, 22, 72, 64, 2, c);
    segment(cr, 16, 24, 84, 84, 6, mix(c, palette::black, 0.25));
    for (double y : {22.0, 84.0}) segment(cr, 14, y, 86, y, 6, mix(c, palette::black, 0.3));
}
void suitcase(cairo_t* cr, Rgb c) {
    box(cr, 38, 16, 24, 14, 4, palette::ink);
    box(cr, 12, 26, 76, 56, 8, c);
    for (double x : {28.0, 72.0}) segment(cr, x, 28, x, 80, 5, mix(c, palette::black, 0.3));
    box(cr, 44, 44, 12, 10, 2, palette::brass);
}
void musicBox(cairo_t* cr) {
    box(cr, 14, 40, 72, 46, 4, wood);
    poly(cr, {{14, 40}, {28, 16}, {92, 16}, {86, 40}}, woodLight);
    disc(cr, 96 - 8, 66, 6, palette::brass);
    segment(cr, 34, 62, 66, 62, 3, palette::brassLight);
}
void feather(cairo_t* cr, Rgb c, bool nib) {
    cairo_save(cr);
    cairo_translate(cr, 50, 50);
    cairo_rotate(cr, 0.6);
    cairo_move_to(cr, 0, -42);
    cairo_curve_to(cr, 22, -20, 16, 20, 0, 30);
    cairo_curve_to(cr, -16, 20, -22, -20, 0, -42);
    cairo_close_path(cr);
    fillInk(cr, c);
    segment(cr, 0, -36, 0, 44, 3);
    if (nib) poly(cr, {{-4, 36}, {4, 36}, {0, 48}}, palette::ink);
    cairo_restore(cr);
}
void magnifier(cairo_t* cr) {
    segment(cr, 62, 62, 88, 88, 12, wood);
    disc(cr, 42, 42, 30, palette::brass);
    disc(cr, 42, 42, 22, palette::sky);
    segment(cr, 30, 34, 38, 26, 4, palette::white);
}
void spyglass(cairo_t* cr) {
    cairo_save(cr);
    cairo_translate(cr, 50, 50);
    cairo_rotate(cr, -0.6);
    box(cr, -44, -8, 30, 16, 3, palette::brass);
    box(cr, -16, -11, 30, 22, 3, palette::brassDark);
    box(cr, 14, -14, 30, 28, 3, palette::brass);
    cairo_restore(cr);
}
void candle(cairo_t* cr) {
    radialGlow(cr, 50, 22, 22, palette::brassGlow, 0.8);
    poly(cr, {{50, 8}, {56, 22}, {50, 30}, {44, 22}}, palette::brassLight);
    segment(cr, 50, 30, 50, 36, 3);
    box(cr, 38, 36, 24, 44, 3, cream);
    box(cr, 22, 78, 56, 10, 5, palette::brass);
}
void hat(cairo_t* cr, Rgb c, Rgb band, bool tall) {
    double top = tall ? 14 : 32;
    box(cr, 10, 66, 80, 14, 7, c);
    cairo_move_to(cr, 26, 70);
    cairo_line_to(cr, 30, top + 6);
    cairo_curve_to(cr, 40, top - 4, 60, top - 4, 70, top + 6);
    cairo_line_to(cr, 74, 70);
    cairo_close_path(cr);
    fillInk(cr, c);
    box(cr, 27, 56, 46, 10, 1, band);
}
void cap(cairo_t* cr) {
    cairo_move_to(cr, 16, 62);
    cairo_curve_to(cr, 16, 22, 84, 22, 84, 62);
    cairo_close_path(cr);
    fillInk(cr, palette::white);
    box(cr, 14, 58, 72, 12, 5, palette::navyMid);
    disc(cr, 50, 30, 5, palette::navyMid);
}
void newspaper(cairo_t* cr) {
    box(cr, 14, 18, 72, 66, 2, palette::paper);
    box(cr, 20, 24, 60, 10, 1, palette::ink);
    box(cr, 20, 40, 26, 22, 1, palette::fog);
    for (int i = 0; i < 4; ++i) segment(cr, 52, 42 + i * 7, 78, 42 + i * 7, 2.5, palette::inkSoft);
    for (int i = 0; i < 2; ++i) segment(cr, 20, 70 + i * 7, 78, 70 + i * 7, 2.5, palette::inkSoft);
}
void trowel(cairo_t* cr) {
    segment(cr, 50, 50, 50, 88, 9, wood);
    poly(cr, {{50, 56}, {30, 40}, {50, 8}, {70, 40}}, steel);
}
void wrench(cairo_t* cr) {
    cairo_save(cr);
    cairo_translate(cr, 50, 50);
    cairo_rotate(cr, 0.78);
    box(cr, -6, -20, 12, 62, 5, steel);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, -28, 16, 0, 2 * M_PI);
    fillInk(cr, steel);
    box(cr, -6, -46, 12, 20, 1, palette::paper);
    cairo_restore(cr);
}
void brush(cairo_t* cr, Rgb tip) {
    cairo_save(cr);
    cairo_translate(cr, 50, 50);
    cairo_rotate(cr, 0.7);
    box(cr, -5, -4, 10, 48, 4, wood);
    box(cr, -7, -16, 14, 14, 1, steel);
    poly(cr, {{-7, -16}, {7, -16}, {0, -42}}, tip);
    cairo_restore(cr);
}
void stick(cairo_t* cr, Rgb c, bool paddle) {
    cairo_save(cr);
    cairo_translate(cr, 50, 50);
    cairo_rotate(cr, 0.78);
    box(cr, -5, -44, 10, 88, 5, c);
    if (paddle) box(cr, -12, 8, 24, 38, 10, c);
    else {
        box(cr, -5, -44, 10, 14, 4, woodLight);
        box(cr, -5, 30, 10, 14, 4, woodLight);
    }
    cairo_restore(cr);
}
void ladle(cairo_t* cr) {
    segment(cr, 60, 12, 50, 60, 6, steel);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 46, 68, 20, 0, M_PI);
    cairo_close_path(cr);
    fillInk(cr, steel);
}
void butterfly(cairo_t* cr, Rgb c) {
    for (int s : {-1, 1}) {
        cairo_save(cr);
        cairo_translate(cr, 50, 50);
        cairo_scale(cr, s, 1);
        cairo_move_to(cr, 0, -4);
        cairo_curve_to(cr, 20, -40, 46, -30, 36, -4);
        cairo_curve_to(cr, 44, 20, 24, 36, 0, 8);
        cairo_close_path(cr);
        cairo_restore(cr);
        fillInk(cr, c);
    }
    box(cr, 46, 30, 8, 44, 4, palette::ink);
}
void bird(cairo_t* cr) {
    cairo_move_to(cr, 16, 60);
    cairo_curve_to(cr, 24, 34, 56, 30, 68, 40);
    cairo_line_to(cr, 86, 38);
    cairo_line_to(cr, 74, 50);
    cairo_curve_to(cr, 72, 74, 36, 80, 16, 60);
    cairo_close_path(cr);
    fillInk(cr, palette::sky);
    disc(cr, 64, 44, 3, palette::ink);
    poly(cr, {{36, 50}, {54, 48}, {46, 66}}, mix(palette::sky, palette::navy, 0.3));
}
void fish(cairo_t* cr) {
    cairo_move_to(cr, 14, 50);
    cairo_curve_to(cr, 30, 22, 62, 26, 74, 50);
    cairo_curve_to(cr, 62, 74, 30, 78, 14, 50);
    cairo_close_path(cr);
    fillInk(cr, steel);
    poly(cr, {{72, 50}, {92, 34}, {92, 66}}, steel);
    disc(cr, 28, 46, 3, palette::ink);
}
void flower(cairo_t* cr, Rgb petal, int heads) {
    for (int h = 0; h < heads; ++h) {
        double x = 50 + (h - (heads - 1) / 2.0) * 20, y = 30 + (h % 2) * 10;
        segment(cr, x, y, 50, 88, 4, leaf);
        for (int p = 0; p < 6; ++p) {
            double a = p * M_PI / 3;
            cairo_new_sub_path(cr);
            cairo_arc(cr, x + 8 * std::cos(a), y + 8 * std::sin(a), 7, 0, 2 * M_PI);
            fillInk(cr, petal);
        }
        disc(cr, x, y, 5, palette::brassLight);
    }
}
void mask(cairo_t* cr) {
    cairo_move_to(cr, 10, 36);
    cairo_curve_to(cr, 30, 26, 70, 26, 90, 36);
    cairo_curve_to(cr, 88, 62, 62, 66, 50, 54);
    cairo_curve_to(cr, 38, 66, 12, 62, 10, 36);
    cairo_close_path(cr);
    fillInk(cr, palette::brass);
    for (int s : {-1, 1}) {
        cairo_save(cr);
        cairo_translate(cr, 50 + s * 18, 42);
        cairo_scale(cr, 1.6, 1);
        cairo_new_sub_path(cr);
        cairo_arc(cr, 0, 0, 5, 0, 2 * M_PI);
        cairo_restore(cr);
        setColor(cr, palette::ink);
        cairo_fill(cr);
    }
    segment(cr, 86, 40, 80, 84, 4, wood);
}
void spotlight(cairo_t* cr) {
    poly(cr, {{40, 36}, {90, 6}, {96, 70}}, palette::brassGlow);
    box(cr, 14, 30, 40, 34, 6, palette::navyMid);
    segment(cr, 30, 64, 30, 90, 5);
    segment(cr, 16, 90, 44, 90, 5);
}
void headphones(cairo_t* cr) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, 50, 54, 32, M_PI, 2 * M_PI);
    strokeInk(cr, 7, palette::navyMid);
    box(cr, 12, 50, 16, 30, 6, palette::signal);
    box(cr, 72, 50, 16, 30, 6, palette::signal);
}
void sunglasses(cairo_t* cr) {
    segment(cr, 10, 40, 90, 40, 4);
    for (double x : {30.0, 70.0}) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, x, 50, 16, 0, 2 * M_PI);
        fillInk(cr, palette::navyDeep);
    }
    segment(cr, 22, 44, 28, 40, 3, palette::white);
}
void camera(cairo_t* cr) {
    box(cr, 26, 24, 20, 10, 2, palette::ink);
    box(cr, 10, 32, 80, 50, 7, palette::navyMid);
    disc(cr, 52, 57, 18, steel);
    disc(cr, 52, 57, 10, palette::navyDeep);
    box(cr, 70, 38, 12, 8, 2, palette::brassLight);
}
void telephone(cairo_t* cr) {
    poly(cr, {{22, 86}, {78, 86}, {70, 50}, {30, 50}}, palette::danger);
    disc(cr, 50, 68, 11, cream);
    cairo_move_to(cr, 14, 36);
    cairo_curve_to(cr, 30, 24, 70, 24, 86, 36);
    strokeInk(cr, 10, palette::danger);
    box(cr, 8, 30, 18, 14, 5, palette::danger);
    box(cr, 74, 30, 18, 14, 5, palette::danger);
}
void gramophone(cairo_t* cr) {
    box(cr, 16, 70, 56, 18, 3, wood);
    segment(cr, 44, 70, 52, 44, 5, palette::brassDark);
    poly(cr, {{50, 48}, {86, 8}, {96, 34}}, palette::brass);
}
void bell(cairo_t* cr) {
    disc(cr, 50, 18, 6, palette::brass);
    cairo_move_to(cr, 18, 76);
    cairo_curve_to(cr, 28, 66, 26, 22, 50, 22);
    cairo_curve_to(cr, 74, 22, 72, 66, 82, 76);
    cairo_close_path(cr);
    fillInk(cr, palette::brass);
    box(cr, 12, 74, 76, 10, 4, palette::brassDark);
}
void kite(cairo_t* cr) {
    poly(cr, {{50, 8}, {78, 40}, {50, 80}, {22, 40}}, palette::signal);
    segment(cr, 50, 8, 50, 80, 2.5);
    segment(cr, 22, 40, 78, 40, 2.5);
    cairo_move_to(cr, 50, 80);
    cairo_curve_to(cr, 40, 88, 60, 92, 46, 98);
    strokeInk(cr, 2.5);
}
void iceCream(cairo_t* cr) {
    poly(cr, {{32, 48}, {68, 48}, {50, 92}}, woodLight);
    disc(cr, 42, 40, 14, rose);
    disc(cr, 58, 40, 14, cream);
    disc(cr, 50, 26, 13, palette::brassLight);
}
void pipe(cairo_t* cr) {
    cairo_move_to(cr, 12, 40);
    cairo_curve_to(cr, 40, 40, 50, 48, 60, 52);
    strokeInk(cr, 8, palette::ink);
    box(cr, 56, 36, 30, 44, 10, wood);
    segment(cr, 60, 38, 82, 38, 5, palette::inkSoft);
}
void jewel(cairo_t* cr) {
    radialGlow(cr, 50, 50, 46, palette::sky, 0.6);
    poly(cr, {{26, 34}, {74, 34}, {88, 48}, {50, 88}, {12, 48}}, palette::sky);
    poly(cr, {{26, 34}, {74, 34}, {64, 48}, {36, 48}}, mix(palette::sky, palette::white, 0.5));
    segment(cr, 12, 48, 88, 48, 2.5);
}
void bust(cairo_t* cr) {
    disc(cr, 50, 32, 18, palette::paperShade);
    poly(cr, {{22, 76}, {34, 54}, {66, 54}, {78, 76}}, palette::paperShade);
    box(cr, 30, 76, 40, 12, 2, palette::fog);
}
void ropePost(cairo_t* cr) {
    box(cr, 44, 24, 12, 56, 3, palette::brass);
    disc(cr, 50, 20, 9, palette::brass);
    box(cr, 30, 80, 40, 8, 3, palette::brass);
    cairo_move_to(cr, 54, 36);
    cairo_curve_to(cr, 70, 56, 86, 56, 96, 40);
    strokeInk(cr, 7, rose);
}
void firewood(cairo_t* cr) {
    for (auto [x, y] : {std::pair{30.0, 70.0}, {70.0, 70.0}, {50.0, 40.0}}) {
        disc(cr, x, y, 18, woodLight);
        cairo_new_sub_path(cr);
        cairo_arc(cr, x, y, 9, 0, 2 * M_PI);
        strokeInk(cr, 2.5, wood);
    }
}
void boot(cairo_t* cr) {
    poly(cr, {{30, 10}, {58, 10}, {58, 60}, {88, 70}, {88, 88}, {30, 88}}, palette::navyMid);
    box(cr, 28, 82, 62, 8, 2, palette::ink);
}
void pillow(cairo_t* cr) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, 50, 50, 36, M_PI * 0.15, M_PI * 1.85);
    cairo_arc_negative(cr, 50, 50, 14, M_PI * 1.7, M_PI * 0.3);
    cairo_close_path(cr);
    fillInk(cr, palette::sky);
}
void weight(cairo_t* cr) {
    disc(cr, 50, 20, 10, steel);
    poly(cr, {{30, 30}, {70, 30}, {84, 86}, {16, 86}}, steel);
    drawText(cr, "1kg", 50, 62, {Face::SansBold, 18, palette::ink});
}
void basket(cairo_t* cr) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, 50, 48, 30, M_PI, 2 * M_PI);
    strokeInk(cr, 6, wood);
    poly(cr, {{14, 48}, {86, 48}, {76, 86}, {24, 86}}, woodLight);
    for (int i = 0; i < 3; ++i) segment(cr, 20 + i * 2, 58 + i * 10, 80 - i * 2, 58 + i * 10, 2.5, wood);
}
void palette_(cairo_t* cr) {
    cairo_move_to(cr, 50, 14);
    cairo_curve_to(cr, 92, 14, 96, 70, 66, 84);
    cairo_curve_to(cr, 50, 90, 56, 70, 44, 72);
    cairo_curve_to(cr, 30, 74, 10, 80, 10, 54);
    cairo_curve_to(cr, 10, 30, 30, 14, 50, 14);
    cairo_close_path(cr);
    fillInk(cr, woodLight);
    const Rgb dabs[4] = {rose, palette::sky, leaf, palette::brassLight};
    for (int i = 0; i < 4; ++i) disc(cr, 30 + i * 14, 32 + (i % 2) * 8, 6, dabs[i]);
}
void globe(cairo_t* cr) {
    disc(cr, 50, 44, 32, mix(palette::sky, palette::white, 0.4));
    poly(cr, {{36, 58}, {50, 30}, {64, 58}}, leaf);
    for (int i = 0; i < 6; ++i) fillCircle(cr, 34 + i * 6, 26 + (i * 7) % 20, 2, palette::white);
    box(cr, 24, 74, 52, 14, 3, wood);
}
void dialFace(cairo_t* cr) {
    box(cr, 12, 12, 76, 76, 6, palette::navyMid);
    disk(cr, steel, palette::fog, 10, false);
    segment(cr, 50, 52, 50, 30, 5, palette::ink);
}
void fingerprint(cairo_t* cr) {
    box(cr, 16, 12, 68, 78, 3, cream);
    for (int i = 0; i < 5; ++i) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, 50, 50, 6 + i * 5, M_PI * 0.9, M_PI * 2.3);
        strokeInk(cr, 2.5, palette::navyMid);
    }
}
void folder(cairo_t* cr) {
    box(cr, 12, 20, 34, 16, 3, palette::brass);
    box(cr, 12, 28, 76, 58, 4, palette::brassLight);
    box(cr, 30, 46, 40, 14, 2, cream);
}
void badge(cairo_t* cr) {
    box(cr, 24, 16, 52, 70, 6, palette::paper);
    box(cr, 24, 16, 52, 18, 6, palette::danger);
    disc(cr, 50, 52, 11, palette::fog);
    segment(cr, 34, 74, 66, 74, 3, palette::inkSoft);
}
void keycap(cairo_t* cr) {
    disc(cr, 50, 50, 32, palette::navyMid);
    disc(cr, 50, 46, 26, cream);
    drawText(cr, "A", 50, 46, {Face::SerifBold, 30, palette::ink});
}
void lens(cairo_t* cr) {
    radialGlow(cr, 50, 50, 48, palette::brassGlow, 0.7);
    disc(cr, 50, 50, 34, mix(palette::brassGlow, palette::white, 0.4));
    for (int i = 1; i < 4; ++i) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, 50, 50, i * 9, 0, 2 * M_PI);
        strokeInk(cr, 2, palette::brass);
    }
}
void map(cairo_t* cr) {
    poly(cr, {{10, 24}, {36, 16}, {64, 24}, {90, 16}, {90, 78}, {64, 86}, {36, 78}, {10, 86}}, cream);
    segment(cr, 36, 16, 36, 78, 2);
    segment(cr, 64, 24, 64, 86, 2);
    cairo_move_to(cr, 20, 70);
    cairo_curve_to(cr, 40, 40, 54, 70, 76, 40);
    cairo_set_dash(cr, (const double[]){4, 4}, 2, 0);
    strokeInk(cr, 3, palette::danger);
    cairo_set_dash(cr, nullptr, 0, 0);
    segment(cr, 70, 34, 82, 46, 3, palette::danger);
    segment(cr, 82, 34, 70, 46, 3, palette::danger);
}
void cheese(cairo_t* cr) {
    poly(cr, {{12, 70}, {88, 46}, {88, 80}, {12, 84}}, palette::brassLight);
    poly(cr, {{12, 70}, {60, 26}, {88, 46}}, palette::brassGlow);
    disc(cr, 40, 76, 4, palette::brass);
    disc(cr, 70, 66, 5, palette::brass);
}
void net(cairo_t* cr) {
    disc(cr, 50, 50, 28, palette::signal);
    segment(cr, 22, 50, 78, 50, 4, palette::white);
    segment(cr, 50, 22, 50, 4, 3);
}
void clockHand(cairo_t* cr) {
    cairo_save(cr);
    cairo_translate(cr, 50, 50);
    cairo_rotate(cr, 0.7);
    poly(cr, {{-5, 38}, {5, 38}, {3, -20}, {10, -26}, {0, -44}, {-10, -26}, {-3, -20}}, palette::ink);
    disc(cr, 0, 26, 7, palette::brass);
    cairo_restore(cr);
}
void oilCan(cairo_t* cr) {
    segment(cr, 60, 40, 92, 14, 5, steel);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 46, 64, 26, 0, 2 * M_PI);
    fillInk(cr, palette::found);
    box(cr, 40, 32, 12, 10, 2, steel);
}
void evidenceTag(cairo_t* cr, const std::string& name) {
    tag(cr, palette::paper);
    std::string initial = name.empty() ? "?" : std::string(1, static_cast<char>(std::toupper(name[0])));
    drawText(cr, initial, 50, 48, {Face::SerifBold, 30, palette::ink});
}

// Keyword to drawing, most specific first.
using Draw = std::function<void(cairo_t*)>;
const std::vector<std::pair<std::string, Draw>>& drawings() {
    static const std::vector<std::pair<std::string, Draw>> list = {
        {"typewriter key", keycap},
        {"room key", key},
        {"key", key},
        {"letter", [](cairo_t* c) { envelope(c); }},
        {"receipt", [](cairo_t* c) { paper(c, palette::white, true, false); }},
        {"script", [](cairo_t* c) { paper(c, palette::paper, true, true); }},
        {"postcard", [](cairo_t* c) { ticket(c, palette::sky); }},
        {"boarding pass", [](cairo_t* c) { ticket(c, palette::sky); }},
        {"ticket", [](cairo_t* c) { ticket(c, palette::brassLight); }},
        {"bookmark", [](cairo_t* c) { tag(c, rose); }},
        {"luggage tag", [](cairo_t* c) { tag(c, palette::brassLight); }},
        {"frame tag", [](cairo_t* c) { tag(c, palette::paper); }},
        {"price sign", [](cairo_t* c) { tag(c, palette::found); }},
        {"bench plaque", [](cairo_t* c) { box(c, 14, 30, 72, 40, 4, palette::brass); segment(c, 26, 50, 74, 50, 3, palette::brassDark); }},
        {"seed packet", [](cairo_t* c) { paper(c, palette::brassLight, false, false); flower(c, rose, 1); }},
        {"passport", [](cairo_t* c) { book(c, palette::navyMid); }},
        {"case file", folder},
        {"fingerprint", fingerprint},
        {"press badge", badge},
        {"newspaper", newspaper},
        {"book", [](cairo_t* c) { book(c, palette::dangerDark); }},
        {"teacup", [](cairo_t* c) { cup(c, palette::white, true); }},
        {"coffee cup", [](cairo_t* c) { cup(c, palette::brassLight, true); }},
        {"sugar bowl", [](cairo_t* c) { jar(c, palette::white, palette::sky); }},
        {"jam jar", [](cairo_t* c) { jar(c, rose, palette::paperShade); }},
        {"ink bottle", [](cairo_t* c) { jar(c, palette::navyDeep, palette::ink); }},
        {"mug", [](cairo_t* c) { mug(c, palette::signal); }},
        {"bottle", [](cairo_t* c) { bottle(c, palette::found); }},
        {"flower pot", [](cairo_t* c) { pot(c, palette::signalDark, true); }},
        {"potted palm", [](cairo_t* c) { pot(c, woodLight, true); }},
        {"vase", vase},
        {"watering can", [](cairo_t* c) { bucket(c, palette::found, true); }},
        {"bucket", [](cairo_t* c) { bucket(c, steel, false); }},
        {"kettle", kettle},
        {"oil can", oilCan},
        {"pocket watch", watch},
        {"compass", compass},
        {"coin", coin},
        {"safe dial", dialFace},
        {"clock hand", clockHand},
        {"gear", [](cairo_t* c) { gear(c, palette::brass); }},
        {"spring", spring},
        {"ball", [](cairo_t* c) { ball(c, palette::signal, palette::white); }},
        {"net float", net},
        {"apple", apple},
        {"mitten", [](cairo_t* c) { glove(c, palette::danger, true); }},
        {"glove", [](cairo_t* c) { glove(c, palette::brassDark, false); }},
        {"photo frame", frame},
        {"umbrella", umbrella},
        {"scarf", [](cairo_t* c) { scarf(c, palette::danger); }},
        {"anchor", anchor},
        {"rope post", ropePost},
        {"rope", rope},
        {"lantern", lantern},
        {"crate", [](cairo_t* c) { crate(c, woodLight); }},
        {"suitcase", [](cairo_t* c) { suitcase(c, palette::signalDark); }},
        {"music box", musicBox},
        {"quill", [](cairo_t* c) { feather(c, palette::white, true); }},
        {"feather", [](cairo_t* c) { feather(c, palette::fog, false); }},
        {"magnifier", magnifier},
        {"spyglass", spyglass},
        {"candle", candle},
        {"sailor cap", cap},
        {"costume hat", [](cairo_t* c) { hat(c, palette::dangerDark, palette::brass, true); }},
        {"hat", [](cairo_t* c) { hat(c, palette::navyMid, palette::ink, false); }},
        {"trowel", trowel},
        {"wrench", wrench},
        {"paint brush", [](cairo_t* c) { brush(c, palette::sky); }},
        {"rolling pin", [](cairo_t* c) { stick(c, woodLight, false); }},
        {"oar", [](cairo_t* c) { stick(c, woodLight, true); }},
        {"ladle", ladle},
        {"butterfly", [](cairo_t* c) { butterfly(c, palette::signal); }},
        {"bird", bird},
        {"fish", fish},
        {"rose", [](cairo_t* c) { flower(c, rose, 1); }},
        {"flower", [](cairo_t* c) { flower(c, palette::signalLight, 3); }},
        {"mask", mask},
        {"spotlight", spotlight},
        {"headphones", headphones},
        {"sunglasses", sunglasses},
        {"camera", camera},
        {"telephone", telephone},
        {"gramophone", gramophone},
        {"bell", bell},
        {"kite", kite},
        {"ice cream", iceCream},
        {"pipe", pipe},
        {"jewel", jewel},
        {"statue", bust},
        {"firewood", firewood},
        {"boot", boot},
        {"pillow", pillow},
        {"weight", weight},
        {"basket", basket},
        {"palette", palette_},
        {"snow globe", globe},
        {"lens", lens},
        {"map", map},
        {"cheese", cheese},
    };
    return list;
}

const Draw* find(const std::string& name) {
    for (const auto& [word, draw] : drawings())
        if (name.find(word) != std::string::npos) return &draw;
    return nullptr;
}

} // namespace

void drawClue(cairo_t* cr, const std::string& name, double cx, double cy, double size,
              bool silhouette) {
    cairo_save(cr);
    cairo_translate(cr, cx - size / 2, cy - size / 2);
    cairo_scale(cr, size / 100.0, size / 100.0);
    if (silhouette) cairo_push_group(cr);
    if (const Draw* d = find(name)) (*d)(cr);
    else evidenceTag(cr, name);
    if (silhouette) {
        cairo_pattern_t* shape = cairo_pop_group(cr);
        setColor(cr, palette::navyLight, 0.9);
        cairo_mask(cr, shape);
        cairo_pattern_destroy(shape);
    }
    cairo_restore(cr);
}

} // namespace content::clues

// The shared UI pictures: backgrounds, bars, counters, cards, ribbons, text lines,
// switches and every button in its three states.

#include "content/common/Buttons.h"
#include "content/common/Icons.h"
#include "content/common/Shapes.h"
#include "content/common/Style.h"
#include "content/screens/Art.h"
#include "content/screens/Assets.h"
#include "content/screens/Generator.h"
#include "content/screens/UiText.h"

#include <cmath>

namespace content {
namespace {

// Queues a single job that renders all three states together and writes them as stem_normal,
// stem_pressed and stem_disabled. The order of the results from renderButton must match these
// names. The lambda captures by value, because the job is stored in the list and must not depend
// on this call's arguments.
void buttonSet(Jobs& jobs, const Output& out, const layout::ButtonLook& look, int w, int h,
               ButtonColors colors, bool round, ButtonLabel label)
{
    jobs.push_back({look.stem, [=] {
                        auto pngs = renderButton(w, h, colors, round, label);
                        out.bytes(look.stem + "_normal.png", pngs[0]);
                        out.bytes(look.stem + "_pressed.png", pngs[1]);
                        out.bytes(look.stem + "_disabled.png", pngs[2]);
                    }});
}

// Label helpers; the body of a w x h button has its face centre at (w/2, (h-8)/2).
ButtonLabel iconLabel(Icon icon, double size, Rgb glyph = palette::paper)
{
    // The size is read back from the surface being drawn on, so one label works for every button
    // size. This needs an image surface with exactly the size of the button. On a 112 x 120 button
    // the icon lands at (56, 56), moved down by dy so that it travels with the face.
    return [=](cairo_t* cr, ButtonState s, double dy) {
        double w = cairo_image_surface_get_width(cairo_get_target(cr));
        double h = cairo_image_surface_get_height(cairo_get_target(cr));
        Rgb g = s == ButtonState::Disabled ? disabledTone(glyph) : glyph;
        drawIcon(cr, icon, w / 2, (h - 8) / 2 + dy, size, g);
    };
}

ButtonLabel textLabel(const std::string& text, double size, Icon icon, bool withIcon,
                      Rgb colour = palette::paper)
{
    return [=](cairo_t* cr, ButtonState s, double dy) {
        double w = cairo_image_surface_get_width(cairo_get_target(cr));
        double h = cairo_image_surface_get_height(cairo_get_target(cr));
        double cy = (h - 8) / 2 + dy;
        Rgb c = s == ButtonState::Disabled ? disabledTone(colour) : colour;
        // The outline is 2.5 wide whatever the type size, so it weighs more on small labels.
        TextStyle t{Face::SansBold, size, c, 1.0, 2.5, palette::navyDeep, false};
        if (s == ButtonState::Disabled) t.outlineColor = palette::navyMid;
        // Without an icon both its width and the gap become zero, so the text alone is centred and
        // the icon argument has no effect.
        double iconSize = withIcon ? size * 1.35 : 0;
        double gap = withIcon ? 12 : 0;
        double tw = textWidth(cr, text, t);
        // Leaves 22 at each side of the group. For the 380 wide PLAY button at size 56 the icon
        // takes 75.6 and the gap 12, which leaves 248.4 for the text.
        double room = w - 44 - iconSize - gap;
        // Text width grows in proportion to type size, so one scaling makes it fit without a loop.
        // The icon keeps its size, and tw is set to the room so that the centring below uses the
        // shrunken width.
        if (tw > room) {
            t.size *= room / tw;
            tw = room;
        }
        // Centres icon, gap and text as one group. With a text width of 200 on the PLAY button the
        // group is 287.6 wide and starts at 46.2.
        double left = w / 2 - (tw + iconSize + gap) / 2;
        if (withIcon) drawIcon(cr, icon, left + iconSize / 2, cy, iconSize, c);
        drawText(cr, text, left + iconSize + gap, cy, t, Align::Left);
    };
}

// A manila case file with its tab and a magnifier on the cover, centred on (cx, cy).
void caseFile(cairo_t* cr, double cx, double cy, double size)
{
    // The shift of 0.06 makes up for the tab above the cover: the tab's top is then 0.45 * size
    // above cy and the cover's bottom 0.45 * size below it, so the whole folder is centred.
    const double w = size, h = size * 0.78, x = cx - w / 2, y = cy - h / 2 + size * 0.06;
    // The tab is drawn before the cover, which hides its lower part: of its 0.2 * size height,
    // 0.12 stands out above the edge.
    roundedRectPath(cr, x + 4, y - size * 0.12, w * 0.42, size * 0.2, 5); // the tab
    setColor(cr, palette::brassDark);
    cairo_fill(cr);
    // The shadow goes over the tab but under the cover, which makes the cover look like the nearer
    // sheet.
    softShadow(cr, x, y, w, h, 6, 3, 3, 0.3);
    fillRoundedGradient(cr, x, y, w, h, 6, palette::brassLight, palette::brass);
    strokeRounded(cr, x, y, w, h, 6, palette::brassDark, 2.5);
    cairo_move_to(cr, x + 8, y + h * 0.3);
    cairo_line_to(cr, x + w - 8, y + h * 0.3);
    setColor(cr, palette::brassDark, 0.6);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    drawIcon(cr, Icon::Magnifier, cx + size * 0.04, y + h * 0.64, size * 0.5, palette::navyDeep);
}

// Draws the plate of a counter with its icon over the left end. The plate starts at 0.42 * h,
// while the icon is centred at h / 2 and almost as high as the picture. At h = 76 the plate begins
// near x = 32 and the icon spans about 3 to 73, so it has to be drawn last to cover the rounded
// end.
void counterPill(cairo_t* cr, double w, double h, Icon icon)
{
    double bodyX = h * 0.42;
    softShadow(cr, bodyX, 8, w - bodyX - 6, h - 16, (h - 16) / 2, 3, 4, 0.3);
    fillRoundedGradient(cr, bodyX, 8, w - bodyX - 6, h - 16, (h - 16) / 2, palette::navyDeep, palette::navy);
    // The path is inset by half the line width, so the outer edge of the 3 wide stroke meets the
    // edge of the plate instead of spilling over it.
    strokeRounded(cr, bodyX + 1.5, 9.5, w - bodyX - 9, h - 19, (h - 19) / 2, palette::brassDark, 3);
    drawIcon(cr, icon, h / 2, h / 2, h * 0.92);
}

// Paints from back to front: sky, far skyline, near skyline, street, lamps, reflections, rain and
// at last the vignette. Each layer covers part of the one before, so the order of the calls is
// what gives the depth.
void backgroundNight(cairo_t* cr, double w, double h)
{
    art::nightSky(cr, w, h, 7);
    // The street starts at 86% of the height, and the skylines, lamps and reflections are all
    // placed from this line, so the scene keeps together when the picture height changes.
    double ground = h * 0.86;
    // The far row stands 60 higher than the near one, so its roofs remain visible behind it.
    art::skyline(cr, w, ground - 60, 300, 11, mix(palette::navyDeep, palette::navy, 0.6), 0.12);
    art::skyline(cr, w, ground, 230, 23, palette::navyDeep, 0.2);
    cairo_rectangle(cr, 0, ground, w, h - ground);
    setColor(cr, mix(palette::navyDeep, palette::black, 0.3));
    cairo_fill(cr);
    art::streetLamp(cr, 120, ground + 4, 210);
    art::streetLamp(cr, 610, ground + 4, 170);
    // Wet street reflections.
    for (int i = 0; i < 6; ++i) {
        // Six bars below the left lamp, each 20 lower. They move 3 to the right but lose 4 in
        // width per step, so the centre drifts just from 120 to 125 while the width falls from 24
        // to 4 and the opacity from 0.18 to 0.055.
        cairo_rectangle(cr, 108 + i * 3, ground + 14 + i * 20, 24 - i * 4, 10);
        setColor(cr, palette::brassGlow, 0.18 - i * 0.025);
        cairo_fill(cr);
    }
    art::Random r(5);
    cairo_set_line_width(cr, 1.2);
    for (int i = 0; i < 140; ++i) {
        // Streaks may start anywhere on the picture and run past its lower or left edge, where
        // cairo clips them.
        double x = r.range(0, w), y = r.range(0, h), l = r.range(14, 30);
        cairo_move_to(cr, x, y);
        // The slant is proportional to the length, so all the rain falls at the same angle: a
        // streak of 30 leans 5.4 to the left.
        cairo_line_to(cr, x - l * 0.18, y + l);
        setColor(cr, palette::fog, r.range(0.05, 0.16));
        cairo_stroke(cr);
    }
    // Comes last so that the rain and the lamps darken towards the corners as well.
    art::vignette(cr, w, h, 0.55);
}

// Fills the picture with navy, then lays curved streets and blocks over it and darkens the edges
// with a vignette.
void backgroundMap(cairo_t* cr, double w, double h)
{
    // A detective's desk: dark wood-navy with a street-map pattern.
    cairo_rectangle(cr, 0, 0, w, h);
    setColor(cr, palette::navy);
    cairo_fill(cr);
    art::Random r(31);
    cairo_set_line_width(cr, 2);
    for (int i = 0; i < 26; ++i) {
        // The streets end 820 to the right of their start. As the leftmost start is -100, on the
        // 720 wide picture even that one reaches the right edge, and no street stops in the middle
        // of the map.
        double x = r.range(-100, w), y = r.range(0, h);
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, x + 200, y + r.range(-160, 160), x + 400, y + r.range(-160, 160), x + 820,
                       y + r.range(-200, 200));
        setColor(cr, palette::navyLight, 0.35);
        cairo_stroke(cr);
    }
    // The blocks are half transparent and come after the streets, so a street stays faintly
    // visible where a block lies on it.
    for (int i = 0; i < 40; ++i) {
        cairo_rectangle(cr, r.range(0, w), r.range(0, h), r.range(20, 70), r.range(20, 60));
        setColor(cr, palette::navyMid, 0.5);
        cairo_fill(cr);
    }
    art::vignette(cr, w, h, 0.6);
}

// Draws the paper card for the large, medium and small dialogs. The margins are fixed and only the
// number of ruled lines follows the height, so the line spacing is the same on all three.
void dialogCard(cairo_t* cr, double w, double h)
{
    drawPanel(cr, 10, 10, w - 20, h - 24, paperCard());
    // Ruled lines like a case file, and a paper clip at the top right.
    for (double y = 150; y < h - 60; y += 44) {
        cairo_move_to(cr, 44, y);
        cairo_line_to(cr, w - 44, y);
        setColor(cr, palette::paperEdge, 0.25);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
    cairo_set_line_width(cr, 5);
    setColor(cr, palette::fog);
    // The radius is half the width of 34, so both ends of the clip are half circles. It starts at
    // y = 8, just above the panel's edge at 10, and is stroked without a fill so that the paper
    // shows through.
    roundedRectPath(cr, w - 110, -2 + 10, 34, 78, 17);
    cairo_stroke(cr);
}

} // namespace

// Adds the jobs for all the shared pictures to the list: pictureJob for single images and
// buttonSet for buttons with three states. The drawing itself sits in the callbacks. Those made in
// a loop capture their loop variable by value, since it is gone by the time a stored callback
// runs.
void addUiPictureJobs(Jobs& jobs, const Output& out)
{
    using namespace assets;
    pictureJob(jobs, out, bgNight, 720, bgHeight, backgroundNight);
    pictureJob(jobs, out, bgMap, 720, bgHeight, backgroundMap);

    pictureJob(jobs, out, topBar, 720, 320, [](cairo_t* cr, double w, double h) {
        // A vertical fade: nearly solid at the top, still 85% at four fifths of the height, then
        // down to nothing at the bottom edge, so the bar melts into the scene below.
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
        cairo_pattern_add_color_stop_rgba(g, 0, palette::navyDeep.rf(), palette::navyDeep.gf(),
                                          palette::navyDeep.bf(), 0.95);
        cairo_pattern_add_color_stop_rgba(g, 0.8, palette::navyDeep.rf(), palette::navyDeep.gf(),
                                          palette::navyDeep.bf(), 0.85);
        cairo_pattern_add_color_stop_rgba(g, 1, palette::navyDeep.rf(), palette::navyDeep.gf(),
                                          palette::navyDeep.bf(), 0.0);
        cairo_rectangle(cr, 0, 0, w, h);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        // The context holds its own reference to the pattern, so ours has to be released here or
        // the pattern would leak.
        cairo_pattern_destroy(g);
        // At the picture height of 320 this line covers 253 to 256, ending exactly where the fast
        // part of the fade begins. The factor 0.8 must stay equal to the gradient stop above.
        cairo_rectangle(cr, 0, h * 0.8 - 3, w, 3);
        setColor(cr, palette::brassDark, 0.8);
        cairo_fill(cr);
    });
    pictureJob(jobs, out, counterCoin, 220, 76,
               [](cairo_t* cr, double w, double h) { counterPill(cr, w, h, Icon::Coin); });
    pictureJob(jobs, out, counterLife, 260, 76,
               [](cairo_t* cr, double w, double h) { counterPill(cr, w, h, Icon::Heart); });
    pictureJob(jobs, out, tagFull, 84, 40, [](cairo_t* cr, double w, double h) {
        fillRoundedGradient(cr, 2, 2, w - 4, h - 4, 12, palette::found, palette::foundDark);
        drawText(cr, "FULL", w / 2, h / 2, {Face::SansBold, 20, palette::paper, 1, 1.5, palette::foundDark});
    });
    pictureJob(jobs, out, badgeVideo, 84, 64, [](cairo_t* cr, double w, double h) {
        drawPanel(cr, 4, 4, w - 8, h - 12, {palette::paper, palette::paperShade, palette::sky, 14, 3, false});
        drawIcon(cr, Icon::Video, w / 2, h / 2 - 3, 44);
    });
    struct IconPic {
        const char* path;
        Icon icon;
        int size;
    };
    // The icons are square and drawn at 96% of the picture, which leaves a thin margin: 61.44 in a
    // picture of 64.
    for (IconPic p : {IconPic{iconCoin, Icon::Coin, 64}, IconPic{iconHeart, Icon::Heart, 64},
                      IconPic{iconClock, Icon::Clock, 64}, IconPic{iconMagnifier, Icon::Magnifier, 80},
                      IconPic{iconVideo, Icon::Video, 64}})
        pictureJob(jobs, out, p.path, p.size, p.size,
                   [p](cairo_t* cr, double w, double h) { drawIcon(cr, p.icon, w / 2, h / 2, w * 0.96); });
    pictureJob(jobs, out, promoIconFrame, 114, 114, [](cairo_t* cr, double w, double h) {
        fillRoundedGradient(cr, 4, 4, w - 8, h - 8, 24, palette::brassLight, palette::brass);
        drawIcon(cr, Icon::Magnifier, w / 2, h / 2, 70);
    });

    // Play scene top bar.
    pictureJob(jobs, out, playBar, 720, 320, [](cairo_t* cr, double w, double h) {
        // The lower 200 are the bar; the upper part reaches above the screen top on tall screens.
        fillRoundedGradient(cr, -40, -40, w + 80, h + 40 - 8, 36, palette::navyDeep, palette::navy);
        // The body above is drawn 40 beyond the left, top and right edges with a radius of 36, so
        // its rounded corners fall outside the picture and the visible edges are straight. It ends
        // at h - 8, and this trim lies near its lower end.
        cairo_rectangle(cr, 0, h - 14, w, 4);
        setColor(cr, palette::brass);
        cairo_fill(cr);
        // A translucent strip over the last 10 rows, which reads as the shadow of the bar. It
        // overlaps the body by 2, so there is no gap between them.
        cairo_rectangle(cr, 0, h - 10, w, 10);
        setColor(cr, palette::black, 0.25);
        cairo_fill(cr);
        // The slot rail.
        fillRoundedGradient(cr, 210, h - 100, 490, 76, 38, palette::navyDeep,
                            mix(palette::navyDeep, palette::black, 0.3));
        // Same rail as above, inset by 1.5 at every side for the 3 wide stroke.
        strokeRounded(cr, 211.5, h - 98.5, 487, 73, 36, palette::brassDark, 3);
    });
    pictureJob(jobs, out, slotOff, 76, 76, [](cairo_t* cr, double w, double h) {
        // The radius is 32 in a picture of 76, which leaves room for the half of the stroke that
        // falls outside the path.
        cairo_arc(cr, w / 2, h / 2, w / 2 - 6, 0, 2 * M_PI);
        setColor(cr, palette::navyLight, 0.6);
        cairo_set_line_width(cr, 4);
        double dash[] = {6, 6};
        cairo_set_dash(cr, dash, 2, 0);
        cairo_stroke(cr);
        drawText(cr, "?", w / 2, h / 2, {Face::SerifBold, 32, palette::navyLight});
    });
    pictureJob(jobs, out, slotOn, 76, 76, [](cairo_t* cr, double w, double h) {
        // The glow fills the picture to its edge and has to come first, so that the ring of radius
        // 30 stays crisp on top of it.
        radialGlow(cr, w / 2, h / 2, w / 2, palette::brassGlow, 0.6);
        cairo_arc(cr, w / 2, h / 2, w / 2 - 8, 0, 2 * M_PI);
        setColor(cr, palette::brass);
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
    });
    pictureJob(jobs, out, slotClue, 60, 60, [](cairo_t* cr, double w, double h) {
        fillCircle(cr, w / 2, h / 2, w / 2 - 4, palette::found);
        drawIcon(cr, Icon::Check, w / 2, h / 2, w * 0.6, palette::paper);
    });
    pictureJob(jobs, out, timeGlow, 240, 110, [](cairo_t* cr, double w, double h) {
        cairo_save(cr);
        // radialGlow draws circles, so the y axis is squeezed by 110 / 240 to get an ellipse that
        // fills the picture. The centre is given as w / 2 in both directions because the scale
        // turns 120 into 55, the middle of the height.
        cairo_scale(cr, 1, h / w);
        radialGlow(cr, w / 2, w / 2, w / 2, palette::danger, 0.8);
        cairo_restore(cr);
    });
    pictureJob(jobs, out, timePlate, 250, 84, [](cairo_t* cr, double w, double h) {
        // Both gradient colours are the same on purpose of a flat plate; the helper is used for
        // its rounded shape.
        fillRoundedGradient(cr, 4, 4, w - 8, h - 8, 20, palette::navyDeep, palette::navyDeep);
        strokeRounded(cr, 5.5, 5.5, w - 11, h - 11, 19, palette::brassDark, 3);
    });

    // Level map.
    pictureJob(jobs, out, levelWon, 64, 64, [](cairo_t* cr, double w, double h) {
        // A larger dark star, set 2 lower, is drawn first and shows around the bright one as a rim
        // that is heavier at the bottom.
        starPath(cr, w / 2, h / 2 + 2, w / 2 - 2, w / 4.6, 5);
        setColor(cr, palette::brassDark);
        cairo_fill(cr);
        starPath(cr, w / 2, h / 2, w / 2 - 4, w / 5, 5);
        setColor(cr, palette::brassLight);
        // Keeps the path after filling, so that the outline can be stroked along the same star.
        cairo_fill_preserve(cr);
        setColor(cr, palette::brassDark);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    });
    pictureJob(jobs, out, mapPath, 720, 860, [](cairo_t* cr, double, double) {
        // The dotted trail joining the ten level stops of a page (see the map layout).
        const auto& pts = levelStops;
        cairo_set_line_width(cr, 8);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        // With round caps on a line of width 8, each dash of 2 grows by 4 at both ends into a dot
        // about 10 long, and 14 of the gap of 22 stay empty.
        double dash[] = {2, 22};
        cairo_set_dash(cr, dash, 2, 0);
        // The stops are measured from the bottom while cairo counts down from the top, hence 860 -
        // y. The 860 has to equal the picture height given to pictureJob.
        cairo_move_to(cr, pts[0][0], 860 - pts[0][1]);
        for (int i = 1; i < 10; ++i) {
            // Both control points are the midpoint of two stops raised by 30, so every stretch
            // bows upward. Stops at (100, 100) and (300, 200) give the control point (200, 680).
            double mx = (pts[i - 1][0] + pts[i][0]) / 2, my = 860 - (pts[i - 1][1] + pts[i][1]) / 2 - 30;
            cairo_curve_to(cr, mx, my, mx, my, pts[i][0], 860 - pts[i][1]);
        }
        setColor(cr, palette::brassLight, 0.75);
        cairo_stroke(cr);
    });

    // Cards, slots and bars.
    pictureJob(jobs, out, boardRow, 580, 52, [](cairo_t* cr, double w, double h) {
        fillRoundedGradient(cr, 2, 2, w - 4, h - 4, 10, palette::paperShade, palette::paperShade, 0.7);
    });
    pictureJob(jobs, out, boardRowMe, 600, 64, [](cairo_t* cr, double w, double h) {
        // The shadow needs free space, so the row itself ends 6 above the lower edge of the
        // picture.
        softShadow(cr, 4, 6, w - 8, h - 12, 14, 3, 3, 0.25);
        fillRoundedGradient(cr, 4, 4, w - 8, h - 10, 14, palette::brassLight, palette::brass);
        strokeRounded(cr, 5.5, 5.5, w - 11, h - 13, 13, palette::brassDark, 3);
    });
    pictureJob(jobs, out, boardNamePlate, 560, 96, [](cairo_t* cr, double w, double h) {
        drawPanel(cr, 6, 6, w - 12, h - 14,
                  {palette::paper, palette::paperShade, palette::brassDark, 20, 4, true});
    });
    // One painter serves the three card sizes; dialogCard works out its ruling from the height it
    // receives.
    pictureJob(jobs, out, cardLarge, 640, 900, dialogCard);
    pictureJob(jobs, out, cardMedium, 640, 700, dialogCard);
    pictureJob(jobs, out, cardSmall, 620, 520, dialogCard);
    pictureJob(jobs, out, clueSlotFrame, 120, 120, [](cairo_t* cr, double w, double h) {
        drawPanel(cr, 6, 6, w - 12, h - 16,
                  {palette::paperShade, palette::paperEdge, palette::brassDark, 18, 3, true});
    });
    pictureJob(jobs, out, loadingTrack, 540, 56, [](cairo_t* cr, double w, double h) {
        fillRoundedGradient(cr, 2, 2, w - 4, h - 4, (h - 4) / 2, palette::navyDeep, palette::navy);
        strokeRounded(cr, 3.5, 3.5, w - 7, h - 7, (h - 7) / 2, palette::brassDark, 3);
    });
    // Smaller than the loading track by 20 in both directions, so a centred bar shows 10 of the
    // track on every side.
    pictureJob(jobs, out, loadingBar, 520, 36, [](cairo_t* cr, double w, double h) {
        fillRoundedGradient(cr, 0, 0, w, h, h / 2, palette::signalLight, palette::signal);
        // A pale strip over the upper part of the bar gives it a glossy look. It starts 6 in from
        // the ends to stay within the rounded shape.
        roundedRectPath(cr, 6, 4, w - 12, h * 0.35, h * 0.2);
        setColor(cr, palette::white, 0.35);
        cairo_fill(cr);
    });
    pictureJob(jobs, out, starBurst, 420, 420, [](cairo_t* cr, double w, double h) {
        for (int i = 0; i < 16; ++i) {
            // Sixteen rays start 22.5 degrees apart and are 9 degrees wide, which leaves gaps of
            // 13.5 degrees.
            double a0 = i * M_PI / 8, a1 = a0 + M_PI / 20;
            // Starting each ray with a move to the centre makes it a separate wedge; without it
            // the arcs would be joined by lines across the gaps.
            cairo_move_to(cr, w / 2, h / 2);
            cairo_arc(cr, w / 2, h / 2, w / 2, a0, a1);
            cairo_close_path(cr);
        }
        // All the wedges are in one path and are filled once with a single gradient, transparent
        // at the rim, so the rays fade out before they reach the picture's edge.
        cairo_pattern_t* g = cairo_pattern_create_radial(w / 2, h / 2, 0, w / 2, h / 2, w / 2);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.93, 0.67, 0.8);
        cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.93, 0.67, 0);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    });
    pictureJob(jobs, out, shopCoins, 260, 180, [](cairo_t* cr, double, double) {
        // Centre x, centre y and size of each coin. The rows go from the bottom of the pile to the
        // top, so each higher coin is drawn over those that carry it.
        const double c[][3] = {{70, 120, 70}, {190, 120, 70}, {130, 110, 80},
                               {100, 70, 62}, {165, 68, 62},  {132, 40, 58}};
        for (auto& p : c) drawIcon(cr, Icon::Coin, p[0], p[1], p[2] * 1.2);
    });
    pictureJob(jobs, out, shopHearts, 260, 180, [](cairo_t* cr, double, double) {
        drawIcon(cr, Icon::Heart, 70, 100, 90);
        drawIcon(cr, Icon::Heart, 190, 100, 90);
        // The middle heart is larger and drawn last, so it stands in front of the other two.
        drawIcon(cr, Icon::Heart, 130, 84, 120);
    });
    pictureJob(jobs, out, adFullDefault, 560, 700, [](cairo_t* cr, double w, double h) {
        drawPanel(cr, 0, 0, w, h - 10, navyCard());
        art::skyline(cr, w, h - 60, 200, 3, palette::navyDeep, 0.25);
        drawText(cr, "MORE CASES", w / 2, 140,
                 {Face::SerifBold, 56, palette::brassLight, 1, 3, palette::navyDeep, true});
        drawText(cr, "from the makers of Diffcase", w / 2, 210, {Face::Serif, 28, palette::paper});
        drawIcon(cr, Icon::Magnifier, w / 2, 370, 180);
    });

    // Login calendar.
    pictureJob(jobs, out, loginDay, 150, 170, [](cairo_t* cr, double w, double h) {
        drawPanel(cr, 6, 6, w - 12, h - 18,
                  {palette::paper, palette::paperShade, palette::brass, 18, 3, true});
        drawIcon(cr, Icon::Coin, w / 2, h * 0.55, 64);
    });
    pictureJob(jobs, out, loginClaimed, 120, 120, [](cairo_t* cr, double w, double h) {
        fillCircle(cr, w / 2, h / 2, w / 2 - 6, palette::found, 0.9);
        cairo_arc(cr, w / 2, h / 2, w / 2 - 6, 0, 2 * M_PI);
        setColor(cr, palette::foundDark);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
        drawIcon(cr, Icon::Check, w / 2, h / 2, w * 0.55);
    });
    pictureJob(jobs, out, loginGlow, 190, 190, [](cairo_t* cr, double w, double h) {
        radialGlow(cr, w / 2, h / 2, w / 2, palette::brassGlow, 0.9);
        // A faint star with eight points over the glow, which adds rays to it without hiding its
        // bright centre.
        starPath(cr, w / 2, h / 2, w / 2 - 4, w / 6, 8);
        setColor(cr, palette::brassGlow, 0.35);
        cairo_fill(cr);
    });
    // One picture per day, with the file number running from 1 to 7 to match the text on it.
    for (int d = 1; d <= 7; ++d)
        pictureJob(
            jobs, out, std::string(loginDayLabel) + std::to_string(d) + ".png", 130, 40,
            [d](cairo_t* cr, double w, double h) {
                drawText(cr, "DAY " + std::to_string(d), w / 2, h / 2, {Face::SansBold, 26, palette::ink});
            });

    // Tutorial: the stencil hole and a pointing hand.
    pictureJob(jobs, out, teachHole, 150, 150, [](cairo_t* cr, double w, double h) {
        fillCircle(cr, w / 2, h / 2, w / 2 - 2, palette::white);
    });
    pictureJob(jobs, out, teachHand, 110, 130, [](cairo_t* cr, double w, double) {
        // A gloved finger pointing up.
        cairo_save(cr);
        // Moves the origin to the fingertip, at the middle of the width and 10 from the top, so
        // both shapes can be given symmetrically around x = 0.
        cairo_translate(cr, w / 2, 10);
        roundedRectPath(cr, -12, 0, 24, 70, 12);
        setColor(cr, palette::paper);
        cairo_fill_preserve(cr);
        setColor(cr, palette::ink);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
        // The fist overlaps the finger by 20 and is drawn after it, so its fill hides the finger's
        // lower outline and the two read as one hand. The line width of 4 set above still applies
        // to its stroke.
        roundedRectPath(cr, -36, 50, 72, 64, 24);
        setColor(cr, palette::paper);
        cairo_fill_preserve(cr);
        setColor(cr, palette::ink);
        cairo_stroke(cr);
        cairo_restore(cr);
    });

    // Sound switches (shared by the music and the sound buttons).
    for (bool on : {true, false})
        pictureJob(jobs, out, on ? switchOn : switchOff, 170, 84, [on](cairo_t* cr, double w, double h) {
            // The body colour is the main difference between the two pictures; the darker shades
            // of the track and the text outline are mixed from it.
            Rgb body = on ? palette::found : palette::fog;
            softShadow(cr, 6, 8, w - 12, h - 20, (h - 20) / 2, 3, 3, 0.3);
            fillRoundedGradient(cr, 6, 8, w - 12, h - 20, (h - 20) / 2, mix(body, palette::black, 0.2), body);
            // The knob touches the right end when on and the left end when off: x is 132 or 38 in
            // the 170 wide picture.
            double knobX = on ? w - 6 - (h - 20) / 2 : 6 + (h - 20) / 2;
            // A dark disc, 2 lower and 2 larger than the knob, is drawn first and serves as its
            // shadow.
            fillCircle(cr, knobX, 8 + (h - 20) / 2 + 2, (h - 20) / 2 - 2, palette::black, 0.25);
            fillCircle(cr, knobX, 8 + (h - 20) / 2, (h - 20) / 2 - 4, palette::paper);
            // The word sits on the side that the knob leaves free, at x = 54 for ON and 116 for
            // OFF.
            drawText(cr, on ? "ON" : "OFF", on ? 54 : w - 54, 8 + (h - 20) / 2,
                     {Face::SansBold, 24, palette::paper, 1, 1.5, mix(body, palette::black, 0.5)});
        });

    // Ribbons and baked text lines.
    for (const UiText& r : ribbonTexts())
        pictureJob(
            jobs, out, std::string(ribbon) + r.key + ".png", 600, 120, [r](cairo_t* cr, double w, double h) {
                // The key "fail" selects the red ribbon, and all other keys get the signal
                // colours. The std::string makes this a comparison of characters, even where a key
                // is a plain char pointer.
                art::ribbonBanner(cr, w, h, r.text,
                                  r.key == std::string("fail") ? palette::danger : palette::signal,
                                  r.key == std::string("fail") ? palette::dangerDark : palette::signalDark);
            });
    for (const UiText& t : bodyTexts())
        pictureJob(jobs, out, std::string(textLine) + t.key + ".png", t.width, t.height,
                   [t](cairo_t* cr, double w, double h) {
                       TextStyle s{t.serif ? Face::Serif : Face::SansBold, t.size,
                                   t.onDark ? palette::paper : palette::ink};
                       // Light text gets an outline and a shadow to stay readable on a dark scene.
                       // They are set before the fitting loop, so the text is measured in the
                       // style it is drawn in.
                       if (t.onDark) {
                           s.outline = 2;
                           s.outlineColor = palette::navyDeep;
                           s.shadow = true;
                       }
                       // Shrink the type until the wrapped lines fit the picture's height.
                       while (s.size > 12 && wrapText(cr, t.text, w - 20, s).size() * s.size * 1.3 > h)
                           s.size *= 0.95;
                       // The wrap width and the line height of 1.3 must be the same here as in the
                       // loop above, or the fit no longer holds. Three lines at size 30 need 117;
                       // for a height of 100 the size drops in steps of 5% to about 24.4, where
                       // three lines need 95. The loop gives up once the size is 12 or less.
                       drawParagraph(cr, t.text, w / 2, h / 2, w - 20, s.size * 1.3, s);
                   });

    // Buttons.
    const ButtonColors navy = navyButton(), brass = brassButton(), signal = signalButton(), sky = skyButton();
    // The round buttons are 8 higher than wide. The label helpers subtract the same 8, so their
    // icons sit in the middle of a square face.
    buttonSet(jobs, out, btnSettings, 112, 120, navy, true, iconLabel(Icon::Settings, 58));
    buttonSet(jobs, out, btnHome, 112, 120, navy, true, iconLabel(Icon::Home, 56));
    buttonSet(jobs, out, btnPrev, 100, 108, brass, true, iconLabel(Icon::Previous, 46, palette::navyDeep));
    buttonSet(jobs, out, btnNext, 100, 108, brass, true, iconLabel(Icon::Next, 46, palette::navyDeep));
    buttonSet(jobs, out, btnPause, 104, 112, navy, true, iconLabel(Icon::Pause, 50));
    buttonSet(jobs, out, btnClose, 92, 100, navy, true, iconLabel(Icon::Close, 40));
    buttonSet(jobs, out, btnAddCoin, 64, 72, signal, true, iconLabel(Icon::Plus, 30));
    buttonSet(jobs, out, btnAddLife, 64, 72, signal, true, iconLabel(Icon::Plus, 30));
    // This label uses fixed positions for a 124 x 132 button, so a new size needs new numbers
    // here. The magnifier is drawn without a colour argument, and the disabled state is shown by a
    // translucent dark disc over it instead of a toned glyph.
    buttonSet(jobs, out, btnHint, 124, 132, brass, true, [](cairo_t* cr, ButtonState s, double dy) {
        drawIcon(cr, Icon::Magnifier, 62, 56 + dy, 70);
        if (s == ButtonState::Disabled) {
            fillCircle(cr, 62, 59 + dy, 52, palette::navyDeep, 0.45);
        }
    });
    // The state is ignored, so the three pictures share the same content and differ in dy and in
    // the button beneath. The text comes after the clock because it overlaps its lower right part.
    buttonSet(jobs, out, btnAddTime, 124, 132, signal, true, [](cairo_t* cr, ButtonState, double dy) {
        drawIcon(cr, Icon::Clock, 54, 52 + dy, 60);
        drawText(cr, "+60", 74, 86 + dy, {Face::SansBold, 26, palette::paper, 1, 2.5, palette::signalDark});
    });
    buttonSet(jobs, out, btnPlay, 380, 150, signal, false, textLabel("PLAY", 56, Icon::Play, true));
    // No label painter is given, so the face carries no icon or text from here.
    buttonSet(jobs, out, btnPromo, 140, 148, brass, true, nullptr);
    // The normal and pressed faces are left blank, and only the disabled one gets a lock.
    buttonSet(jobs, out, btnLevel, 132, 140, {palette::paper, palette::paperShade, palette::brassDark}, true,
              [](cairo_t* cr, ButtonState s, double dy) {
                  if (s == ButtonState::Disabled) drawIcon(cr, Icon::Lock, 66, 62 + dy, 56, palette::navyMid);
              });
    buttonSet(jobs, out, btnMap, 300, 112, brass, false,
              textLabel("MAP", 34, Icon::Map, true, palette::navyDeep));
    buttonSet(jobs, out, btnRetry, 300, 112, signal, false, textLabel("RETRY", 34, Icon::Retry, true));
    buttonSet(jobs, out, btnShowMe, 300, 100, sky, false, textLabel("SHOW ME", 30, Icon::Magnifier, true));
    buttonSet(jobs, out, btnNextLevel, 300, 112, signal, false, textLabel("NEXT", 34, Icon::Next, true));
    // The amount is part of the picture. A change to the reward in the game has to be repeated in
    // this text, and the same goes for the other buttons that show a number.
    buttonSet(jobs, out, btnVideoCoins, 420, 112, sky, false,
              textLabel("WATCH  +200", 32, Icon::Video, true));
    buttonSet(jobs, out, btnVideoLife, 420, 112, sky, false, textLabel("WATCH  +1", 32, Icon::Video, true));
    buttonSet(jobs, out, btnBuyLives, 420, 112, signal, false,
              textLabel("REFILL  1000", 32, Icon::Coin, true));
    // Information, not an action: a flat note on the card, the same in every state,
    // with no raised face that would invite a tap.
    for (const char* state : {"_normal.png", "_pressed.png", "_disabled.png"})
        pictureJob(jobs, out, btnCoinsInfo.stem + state, 420, 84, [](cairo_t* cr, double w, double h) {
            // The three files have the same endings that buttonSet writes, so this note can be
            // loaded like any other button.
            roundedRectPath(cr, 4, 4, w - 8, h - 8, 14);
            setColor(cr, palette::paperShade, 0.55);
            cairo_fill_preserve(cr);
            double dash[] = {10, 7};
            cairo_set_dash(cr, dash, 2, 0);
            setColor(cr, palette::inkSoft, 0.7);
            cairo_set_line_width(cr, 2.5);
            cairo_stroke(cr);
            // Switches back to solid lines, so that nothing stroked after this point inherits the
            // dashes.
            cairo_set_dash(cr, nullptr, 0, 0);
            TextStyle t{Face::SansBold, 26, palette::ink};
            const std::string text = "Each level you win pays 25";
            // Leaves 24 at each side: 420 - 48 - 40 - 12 gives 320 for the text. The shrinking and
            // centring below work as in textLabel.
            const double iconSize = 40, gap = 12, room = w - 48 - iconSize - gap;
            double tw = textWidth(cr, text, t);
            if (tw > room) {
                t.size *= room / tw;
                tw = room;
            }
            const double left = w / 2 - (tw + iconSize + gap) / 2;
            drawIcon(cr, Icon::Coin, left + iconSize / 2, h / 2, iconSize);
            drawText(cr, text, left + iconSize + gap, h / 2, t, Align::Left);
        });
    buttonSet(jobs, out, btnContinue, 340, 112, signal, false, textLabel("CONTINUE", 34, Icon::Next, true));
    buttonSet(jobs, out, btnStart, 340, 112, signal, false, textLabel("START", 36, Icon::Magnifier, true));
    buttonSet(jobs, out, btnResume, 420, 112, signal, false, textLabel("RESUME", 34, Icon::Play, true));
    buttonSet(jobs, out, btnQuitMap, 420, 112, brass, false,
              textLabel("LEVEL MAP", 32, Icon::Map, true, palette::navyDeep));
    buttonSet(jobs, out, btnQuitMenu, 420, 112, brass, false,
              textLabel("MAIN MENU", 32, Icon::Home, true, palette::navyDeep));
    // The colours are put together here because none of the four ready sets is red.
    buttonSet(jobs, out, btnExit, 260, 112,
              {palette::danger, palette::dangerDark, mix(palette::dangerDark, palette::black, 0.4)}, false,
              textLabel("LEAVE", 34, Icon::Exit, true));
    // The icon passed here is not drawn, since withIcon is false; the parameter merely has to be
    // filled. The same holds for the other labels without an icon.
    buttonSet(jobs, out, btnCancel, 260, 112, navy, false, textLabel("STAY", 34, Icon::Close, false));
    buttonSet(jobs, out, btnStay, 260, 112, navy, false, textLabel("BACK", 34, Icon::Close, false));
    buttonSet(jobs, out, btnRate, 260, 112, signal, false, textLabel("RATE", 34, Icon::Star, true));
    buttonSet(jobs, out, btnLater, 260, 112, navy, false, textLabel("LATER", 34, Icon::Close, false));
    buttonSet(jobs, out, btnRateSmall, 112, 120, brass, true, iconLabel(Icon::Star, 56, palette::paper));
    buttonSet(jobs, out, btnShare, 112, 120, brass, true, iconLabel(Icon::Share, 52, palette::paper));
    buttonSet(jobs, out, btnClaim, 340, 112, signal, false, textLabel("CLAIM", 36, Icon::Check, true));
    buttonSet(jobs, out, btnGetIt, 300, 112, signal, false, textLabel("GET IT", 34, Icon::Play, true));
    buttonSet(jobs, out, btnMoreGames, 300, 112, brass, false,
              textLabel("MORE GAMES", 28, Icon::Plus, false, palette::navyDeep));
    buttonSet(jobs, out, btnIconSlot, 128, 136, {palette::paper, palette::paperShade, palette::brassDark},
              false, nullptr);
    buttonSet(jobs, out, btnBoard, 140, 148, brass, true, [](cairo_t* cr, ButtonState s, double dy) {
        // A winners' stand of three steps with a star over the highest.
        const Rgb step = s == ButtonState::Disabled ? disabledTone(palette::paper) : palette::paper;
        // The floor on which all three steps stand. The steps and the star are placed from it, so
        // adding dy once moves the whole drawing with the face.
        const double base = 96 + dy;
        const double steps[3][3] = {{30, 26, 20}, {52, 36, 36}, {88, 22, 20}}; // x, height, width
        for (const auto& st : steps) {
            // The outer steps are 2 wider than the table says, so they meet the middle one without
            // a gap: 30 to 52, 52 to 88 and 88 to 110, which is centred on x = 70. The middle step
            // is recognised by its x of 52, so moving it means changing this test too.
            roundedRectPath(cr, st[0], base - st[1], st[2] + (st[0] == 52 ? 0 : 2), st[1], 3);
            setColor(cr, step);
            cairo_fill_preserve(cr);
            cairo_set_line_width(cr, 2.5);
            setColor(cr, palette::navyDeep);
            cairo_stroke(cr);
        }
        // The star's centre is 58 above the floor and the highest step is 36 high, so a star of
        // size 40 ends about 2 above it.
        drawIcon(cr, Icon::Star, 70, base - 58, 40, palette::paper);
    });
    buttonSet(jobs, out, btnTakePart, 380, 112, signal, false, textLabel("TAKE PART", 34, Icon::Check, true));
    buttonSet(jobs, out, btnNotNow, 300, 100, navy, false, textLabel("NOT NOW", 30, Icon::Close, false));
    buttonSet(jobs, out, btnOtherName, 380, 100, brass, false,
              textLabel("ANOTHER NAME", 30, Icon::Retry, true, palette::navyDeep));
    buttonSet(jobs, out, btnUseName, 380, 112, signal, false,
              textLabel("USE THIS NAME", 32, Icon::Check, true));
    buttonSet(jobs, out, btnChangeName, 300, 92, navy, false,
              textLabel("CHANGE NAME", 26, Icon::Retry, false));
    // A day's present is a case file (the clue card shown after the claim), not coins.
    buttonSet(jobs, out, btnDay, 150, 170, {palette::paper, palette::paperShade, palette::brass}, false,
              [](cairo_t* cr, ButtonState, double dy) { caseFile(cr, 75, 92 + dy, 64); });
}

} // namespace content

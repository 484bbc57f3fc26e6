// Per chapter: the five clue pictures (found, not yet found, the clue card) and, for the
// chapters that open with one, the story animation of illustrated panels.

#include "content/common/Icons.h"
#include "content/common/Shapes.h"
#include "content/screens/Art.h"
#include "content/screens/ClueArt.h"
#include "content/screens/LayoutJobs.h"
#include "game/app/LayoutNodes.h"

#include <cctype>
#include <cmath>

namespace content {
namespace {

using namespace layout;

// Queues each chapter's pictures and, where the chapter has a story, the panels and the animation
// that shows them. addStoryJobs goes through the chapters and wraps the drawing functions in jobs
// that carry their own copies of the data. The drawing functions share the sizes below with the
// jobs that create their canvases, so a size changes in both places at once. Many positions inside
// the cards and panels are still fixed numbers and need checking after such a change. The
// animation refers to the panels by file name, so storyLayout and addStoryJobs must build the same
// names.
constexpr int clueSize = 84;            // task_club_*.png and task_club_off_*.png
constexpr int cardW = 380, cardH = 440; // show_clue_*.png
constexpr int panelW = 600, panelH = 800;

// Raises the first letter after the start or a space; other separators do not count, so "old-town
// map" becomes "Old-town Map". The casts are needed because the character functions are undefined
// for negative values.
std::string capitalised(std::string s)
{
    bool start = true;
    for (char& ch : s) {
        if (start && std::isalpha(static_cast<unsigned char>(ch)))
            ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        start = ch == ' ';
    }
    return s;
}

void foundClue(cairo_t* cr, const std::string& name)
{
    radialGlow(cr, clueSize / 2.0, clueSize / 2.0, clueSize / 2.0, palette::brassGlow, 0.35);
    cairo_save(cr);
    cairo_translate(cr, 0, 3);
    // Draws the clue into a group only to get its outline, then uses that as a mask for thin
    // black: a shadow in the clue's exact shape, 3 lower because of the translation. The clue
    // itself follows after the restore, in its normal place.
    cairo_push_group(cr);
    clues::drawClue(cr, name, clueSize / 2.0, clueSize / 2.0, clueSize - 10, false);
    cairo_pattern_t* shape = cairo_pop_group(cr);
    setColor(cr, palette::black, 0.3);
    cairo_mask(cr, shape);
    // Popping the group hands over ownership of the pattern, so it has to be released here.
    cairo_pattern_destroy(shape);
    cairo_restore(cr);
    clues::drawClue(cr, name, clueSize / 2.0, clueSize / 2.0, clueSize - 10, false);
}

void hiddenClue(cairo_t* cr, const std::string& name)
{
    // Same centre and size as in foundClue, so the picture does not shift when one replaces the
    // other.
    clues::drawClue(cr, name, clueSize / 2.0, clueSize / 2.0, clueSize - 10, true);
    drawText(cr, "?", clueSize / 2.0, clueSize / 2.0 + 2,
             {Face::SerifBold, 34, palette::paper, 0.85, 3, palette::navyDeep});
}

void clueCard(cairo_t* cr, const Chapter& chapter, int number)
{
    // The number runs from 1 to 5 as printed on the card, the list from 0. The chapter must have
    // at least that many clues.
    const std::string& name = chapter.clues[static_cast<size_t>(number - 1)];
    drawPanel(cr, 12, 10, cardW - 24, cardH - 26, paperCard());
    drawText(cr, "CLUE " + std::to_string(number) + " OF 5", cardW / 2.0, 44,
             {Face::SansBold, 20, palette::inkSoft});
    // A photo pinned to the card.
    double px = 50, py = 66, pw = cardW - 100, ph = 250;
    softShadow(cr, px, py, pw, ph, 4, 4, 6, 0.3);
    cairo_rectangle(cr, px, py, pw, ph);
    setColor(cr, palette::white);
    cairo_fill(cr);
    cairo_rectangle(cr, px + 10, py + 10, pw - 20, ph - 20);
    cairo_pattern_t* g =
        cairo_pattern_create_radial(cardW / 2.0, py + ph / 2, 20, cardW / 2.0, py + ph / 2, pw * 0.7);
    cairo_pattern_add_color_stop_rgb(g, 0, palette::paper.rf(), palette::paper.gf(), palette::paper.bf());
    cairo_pattern_add_color_stop_rgb(g, 1, palette::paperShade.rf(), palette::paperShade.gf(),
                                     palette::paperShade.bf());
    cairo_set_source(cr, g);
    cairo_fill(cr);
    // Safe to release only after the fill; the context holds its own reference while the gradient
    // is its source.
    cairo_pattern_destroy(g);
    clues::drawClue(cr, name, cardW / 2.0, py + ph / 2, 190, false);
    fillCircle(cr, cardW / 2.0, py + 4, 9, palette::danger);
    fillCircle(cr, cardW / 2.0 - 3, py + 1, 3, palette::white, 0.6);
    TextStyle title{Face::SerifBold, 34, palette::ink};
    std::string label = capitalised(name);
    double width = textWidth(cr, label, title);
    // Long names are set smaller to stay within 310: one that measures 400 drops from 34 to 34 *
    // 310 / 400, about 26.
    if (width > cardW - 70) title.size *= (cardW - 70) / width;
    drawText(cr, label, cardW / 2.0, 358, title);
    drawText(cr, chapter.title, cardW / 2.0, 392, {Face::SerifItalic, 20, palette::inkSoft});
}

// One illustrated story panel: a framed picture above, its line of text below.
void storyPanel(cairo_t* cr, const Chapter& chapter, size_t index)
{
    // The index counts from 0 and must be below the number of panels in the chapter's story.
    const StoryPanel& p = chapter.story[index];
    drawPanel(cr, 10, 10, panelW - 20, panelH - 24, paperCard());
    const double ix = 40, iy = 40, iw = panelW - 80, ih = 470;
    cairo_save(cr);
    // The clip keeps everything up to the restore inside the rounded frame, so the scenery may be
    // drawn past its edges. After the translation, coordinates run from 0 to iw (520) and 0 to ih
    // (470).
    roundedRectPath(cr, ix, iy, iw, ih, 12);
    cairo_clip(cr);
    cairo_translate(cr, ix, iy);
    // Gives each panel its own sky and skyline, yet the same ones on every run: chapter id 2 with
    // index 1 gives 2 * 7 + 1 + 1 = 16. Panels of neighbouring chapters stay distinct as long as a
    // story has no more than seven.
    uint32_t seed = static_cast<uint32_t>(chapter.id * 7 + index + 1);
    art::nightSky(cr, iw, ih, seed);
    double ground = ih * 0.8;
    if (p.art == "sea") {
        // The sea starts at 336, which is 40 above the ground line, and is far taller than needed;
        // the clip cuts it at the frame.
        cairo_rectangle(cr, 0, ground - 40, iw, ih);
        setColor(cr, palette::navyDeep);
        cairo_fill(cr);
        // Six rows from 356 to 466, their opacity falling from 0.5 to 0.2 towards the lower edge.
        for (int i = 0; i < 6; ++i) art::waves(cr, iw, ground - 20 + i * 22, 6, palette::sky, 0.5 - i * 0.06);
        art::skyline(cr, iw * 0.5, ground - 40, 110, seed, palette::navyMid, 0.2);
        art::streetLamp(cr, iw * 0.7, ground - 40, 150);
    } else {
        // Every art name other than "sea" gets this street with rain, so a name that matches none
        // of the cases below still yields a complete picture. Only "city" has the taller skyline.
        art::skyline(cr, iw, ground, p.art == "city" ? 260 : 170, seed, palette::navyMid, 0.35);
        cairo_rectangle(cr, 0, ground, iw, ih - ground);
        setColor(cr, palette::navyDeep);
        cairo_fill(cr);
        // The drops are collected in one path and stroked once below, so places where they cross
        // do not become more opaque.
        for (int i = 0; i < 40; ++i) { // rain
            art::Random r(seed * 31 + static_cast<uint32_t>(i));
            double x = r.range(0, iw), y = r.range(0, ih);
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x - 6, y + 22);
        }
        setColor(cr, palette::fog, 0.35);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
    if (p.art == "city") art::streetLamp(cr, iw * 0.22, ground, 200);
    if (p.art == "inspector") {
        art::streetLamp(cr, iw * 0.72, ground, 220);
        // The glow goes down before the figure, so the dark inspector stands out against it.
        radialGlow(cr, iw * 0.45, ground - 60, 140, palette::brassGlow, 0.25);
        art::inspector(cr, iw * 0.45, ground + 4, 230, palette::ink);
    }
    if (p.art == "feather") {
        radialGlow(cr, iw / 2, ih * 0.5, 200, palette::brassGlow, 0.35);
        art::feather(cr, iw / 2, ih * 0.5, 300, -0.45, palette::fog);
    }
    if (p.art == "footprints")
        art::footprints(cr, iw * 0.15, ih * 0.95, iw * 0.85, ground - 10, palette::paperShade);
    if (p.art == "sign") {
        // The chains reach down to 130 while the board starts at 120; drawn first, their ends
        // disappear behind it.
        for (double x : {iw / 2 - 110, iw / 2 + 110}) { // the chains of a hanging sign
            cairo_move_to(cr, x, 0);
            cairo_line_to(cr, x, 130);
        }
        setColor(cr, palette::navyDeep);
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
        radialGlow(cr, iw / 2, 190, 220, palette::brassGlow, 0.3);
        drawPanel(cr, iw / 2 - 190, 120, 380, 140,
                  {palette::brassLight, palette::brass, palette::brassDark, 14, 5, true});
        TextStyle t{Face::SerifBold, 44, palette::navyDeep};
        double w = textWidth(cr, chapter.title, t);
        // The board is 380 wide, so 330 keeps at least 25 free on each side of the title.
        if (w > 330) t.size *= 330 / w;
        drawText(cr, chapter.title, iw / 2, 190, t);
    }
    // Comes after all the scenery so that it darkens the edges of everything, but still inside the
    // clip.
    art::vignette(cr, iw, ih, 0.5);
    cairo_restore(cr);
    // Stroked after the restore: under the clip, the outer half of the 4-wide line would be lost.
    // Coordinates count from the panel's corner again.
    strokeRounded(cr, ix, iy, iw, ih, 12, palette::brassDark, 4);
    if (index == 0) {
        // Chapter ids count from 0, the printed chapters from 1.
        drawText(cr, "CHAPTER " + std::to_string(chapter.id + 1), panelW / 2.0, 550,
                 {Face::SansBold, 22, palette::inkSoft});
        drawText(cr, chapter.title, panelW / 2.0, 586, {Face::SerifBold, 36, palette::ink});
    }
    // The first panel carries a chapter heading at 550 and 586, so its text starts 40 lower than
    // on the others.
    drawParagraph(cr, p.text, panelW / 2.0, index == 0 ? 670 : 630, panelW - 100, 40,
                  {Face::Serif, 28, palette::ink});
}

// The daily reward's present, shown by the clue popup as "clue 0": a wrapped
// box on the same pinned photo as a clue card.
void presentCard(cairo_t* cr, const Chapter& chapter)
{
    drawPanel(cr, 12, 10, cardW - 24, cardH - 26, paperCard());
    drawText(cr, "DAILY REWARD", cardW / 2.0, 44, {Face::SansBold, 20, palette::inkSoft});
    // The same numbers as in clueCard, as are the pin and the lines of text below; a change to one
    // card has to be made in the other to keep them alike.
    double px = 50, py = 66, pw = cardW - 100, ph = 250;
    softShadow(cr, px, py, pw, ph, 4, 4, 6, 0.3);
    cairo_rectangle(cr, px, py, pw, ph);
    setColor(cr, palette::white);
    cairo_fill(cr);
    radialGlow(cr, cardW / 2.0, py + ph / 2, pw * 0.5, palette::brassGlow, 0.6);
    // The box, its lid and a ribbon crossing both.
    const double bx = cardW / 2.0 - 70, by = py + 100, bw = 140, bh = 110;
    softShadow(cr, bx, by, bw, bh, 3, 5, 6, 0.3);
    roundedRectPath(cr, bx, by, bw, bh, 6);
    setColor(cr, palette::signal);
    cairo_fill(cr);
    // The lid ends at 170 and the box begins at 166, so the overlap of 4 leaves no gap between
    // them.
    roundedRectPath(cr, bx - 10, by - 30, bw + 20, 34, 6);
    setColor(cr, palette::signalDark);
    cairo_fill(cr);
    cairo_rectangle(cr, cardW / 2.0 - 12, by - 30, 24, bh + 30);
    setColor(cr, palette::brassLight);
    cairo_fill(cr);
    for (int side : {-1, 1}) {
        cairo_save(cr);
        cairo_translate(cr, cardW / 2.0 + side * 26, by - 44);
        // The scale turns the circle of radius 24 into a loop 24 by 14.4. It is undone before the
        // stroke because cairo also scales the pen; the path keeps its shape, and the line is 10
        // wide all round.
        cairo_scale(cr, 1.0, 0.6);
        cairo_arc(cr, 0, 0, 24, 0, 2 * 3.14159265358979);
        cairo_restore(cr);
        cairo_set_line_width(cr, 10);
        setColor(cr, palette::brass);
        cairo_stroke(cr);
    }
    // The knot is drawn last so that it covers the place where the two loops meet.
    fillCircle(cr, cardW / 2.0, by - 40, 10, palette::brassDark);
    fillCircle(cr, cardW / 2.0, py + 4, 9, palette::danger);
    fillCircle(cr, cardW / 2.0 - 3, py + 1, 3, palette::white, 0.6);
    drawText(cr, "Welcome back", cardW / 2.0, 358, {Face::SerifBold, 34, palette::ink});
    drawText(cr, chapter.title, cardW / 2.0, 392, {Face::SerifItalic, 20, palette::inkSoft});
}

// The panels come in one after another, each held for about two and a half seconds;
// the whole file plays for eight seconds and ends on an empty dimmer.
std::string storyLayout(const Chapter& chapter)
{
    std::string folder = "res/dfstory_" + std::to_string(chapter.id) + "/";
    Json root = screenRoot("Scene_Stroy_Ani");
    add(root, dimmer(225));
    const int hold = 150, fade = 18;
    // Each panel takes 168, and the two extra fades are for the last panel leaving and then the
    // dimmer. Three panels give 3 * 168 + 36 = 540.
    const int length = static_cast<int>(chapter.story.size()) * (hold + fade) + 2 * fade;
    Timeline t(length);
    for (size_t i = 0; i < chapter.story.size(); ++i) {
        std::string name = "Sprite_panel_" + std::to_string(i + 1);
        add(root, sprite(name, folder + "story_" + std::to_string(i + 1) + ".png", 360, 640));
        // A panel starts to leave exactly when the next one enters: the first fades out from 168
        // to 186 while the second fades in over the same time.
        int in = static_cast<int>(i) * (hold + fade);
        int out = in + fade + hold;
        double tilt = (i % 2 ? 1.5 : -1.5);
        // The first panel enters at 0, so the key that keeps later panels invisible until their
        // turn would be a second key at the same time.
        if (in == 0) {
            t.track(name, "opacity", {{0, 0}, {fade, 255}, {out, 255}, {out + fade, 0}});
        } else {
            t.track(name, "opacity", {{0, 0}, {in, 0}, {in + fade, 255}, {out, 255}, {out + fade, 0}});
        }
        // Panels come in alternately from the right (420) and the left (300), drift up by 10 while
        // held, and rise faster as they fade.
        t.track(name, "position",
                {{in, Json::pair(360 + (i % 2 ? -60 : 60), 640), "sineOut"},
                 {in + fade, Json::pair(360, 640)},
                 {out, Json::pair(360, 650), "sineIn"},
                 {out + fade, Json::pair(360, 700)}});
        // Enters at twice its tilt, settles to 1.5 degrees one way or the other, and straightens
        // until it is gone.
        t.track(name, "rotation", {{in, tilt * 2, "sineOut"}, {in + fade, tilt}, {out + fade, 0}});
        t.track(name, "scale", {{in, 0.92, "sineOut"}, {in + fade, 1.0}, {out, 1.03}});
    }
    // The dimmer starts to fade when the last panel has vanished: with three panels, that one
    // leaves from 504 to 522 and the dimmer from 522 to 540.
    t.track(layout_nodes::kDimmer, "opacity", {{0, 255}, {length - fade, 255}, {length, 0}});
    return document(root, t);
}

} // namespace

// Each chapter yields 16 pictures, three for each of five clues plus the present. A story of two
// panels adds two pictures and one layout.
void addStoryJobs(Jobs& jobs, const Output& out, const Sources& sources)
{
    for (const Chapter& c : sources.chapters) {
        std::string folder = "res/dfstory_" + std::to_string(c.id) + "/";
        for (int k = 1; k <= 5; ++k) {
            std::string n = std::to_string(k);
            // Copied, like the chapter in the other jobs, so that no job refers back to the
            // sources after this function returns.
            const std::string name = c.clues[static_cast<size_t>(k - 1)];
            pictureJob(jobs, out, folder + "task_club_" + n + ".png", clueSize, clueSize,
                       [name](cairo_t* cr, double, double) { foundClue(cr, name); });
            pictureJob(jobs, out, folder + "task_club_off_" + n + ".png", clueSize, clueSize,
                       [name](cairo_t* cr, double, double) { hiddenClue(cr, name); });
            pictureJob(jobs, out, folder + "show_clue_" + n + ".png", cardW, cardH,
                       [c, k](cairo_t* cr, double, double) { clueCard(cr, c, k); });
        }
        pictureJob(jobs, out, folder + "show_clue_0.png", cardW, cardH,
                   [c](cairo_t* cr, double, double) { presentCard(cr, c); });
        // Without a story there are no panels to show, so the layout is left out as well.
        if (c.story.empty()) continue;
        for (size_t i = 0; i < c.story.size(); ++i) {
            pictureJob(jobs, out, folder + "story_" + std::to_string(i + 1) + ".png", panelW, panelH,
                       [c, i](cairo_t* cr, double, double) { storyPanel(cr, c, i); });
        }
        layoutJob(jobs, out, folder + "Scene_Stroy_Ani.csb", [c] { return storyLayout(c); });
    }
}

} // namespace content

// Chapter pictures: the title card of the loading screen ("storyname.png"), the smaller
// title of the task and pass cards ("task_storyname.png") and the map page plates.

#include "content/common/Icons.h"
#include "content/common/Shapes.h"
#include "content/screens/Art.h"
#include "content/screens/Assets.h"
#include "content/screens/Generator.h"

#include <cmath>

namespace content {
namespace {

// Draws chapter names as pictures and queues three picture jobs per chapter. titleCard() serves
// both the large card with a note and the small one without, deriving its measures from the
// picture's size; mapPlate() uses fixed font sizes, so it suits only plates of about the queued
// height. Both measure the title first and shrink it when it is too wide. Ids count from 0 in
// folder names but from 1 in the printed number, so id 0 reads "CHAPTER 1".
std::string chapterNumber(int id) { return "CHAPTER " + std::to_string(id + 1); }

// The case-file tab: a manila folder with the chapter's number stamped on its tab.
void titleCard(cairo_t* cr, double w, double h, const Chapter& c, bool withNote)
{
    double tabW = w * 0.36, tabH = h * 0.16;
    softShadow(cr, 14, 14 + tabH, w - 28, h - tabH - 32, 18, 6, 10, 0.4);
    // The tab is 30 taller than its visible part; the panel drawn next covers that surplus
    // together with the tab's lower rounded corners, so the tab has to come first.
    fillRoundedGradient(cr, 40, 10, tabW, tabH + 30, 14, palette::brassLight, palette::brass);
    drawText(cr, chapterNumber(c.id), 40 + tabW / 2, 10 + tabH / 2 + 2,
             {Face::SansBold, tabH * 0.45, palette::navyDeep});
    drawPanel(cr, 14, 10 + tabH, w - 28, h - tabH - 32,
              {palette::paper, palette::paperShade, palette::brassDark, 18, 4, false});
    double bodyTop = 10 + tabH, bodyH = h - tabH - 32;
    TextStyle title{Face::SerifBold, bodyH * (withNote ? 0.26 : 0.36), palette::ink};
    double tw = textWidth(cr, c.title, title);
    // Shrinks only, in proportion: on the 620 wide card the limit is 520, so a title measuring 650
    // gets 0.8 of its size.
    if (tw > w - 100) title.size *= (w - 100) / tw;
    double titleY = bodyTop + bodyH * (withNote ? 0.34 : 0.48);
    drawText(cr, c.title, w / 2, titleY, title);
    // Placed from the fitted size, so the rule moves closer under a shrunken title; it must follow
    // the fitting step.
    cairo_rectangle(cr, w * 0.2, titleY + title.size * 0.55, w * 0.6, 3);
    setColor(cr, palette::brass);
    cairo_fill(cr);
    if (withNote)
        drawParagraph(cr, c.note, w / 2, bodyTop + bodyH * 0.72, w - 120, bodyH * 0.15,
                      {Face::SerifItalic, bodyH * 0.11, palette::inkSoft});
    art::feather(cr, w - 70, bodyTop + 36, 60, -0.5, palette::fog);
}

void mapPlate(cairo_t* cr, double w, double h, const Chapter& c)
{
    drawPanel(cr, 8, 8, w - 16, h - 20, navyCard());
    drawText(cr, chapterNumber(c.id), w / 2, h * 0.32, {Face::SansBold, 24, palette::brassLight});
    TextStyle title{Face::SerifBold, 44, palette::paper, 1, 2, palette::navyDeep, true};
    double tw = textWidth(cr, c.title, title);
    if (tw > w - 80) title.size *= (w - 80) / tw;
    drawText(cr, c.title, w / 2, h * 0.64, title);
}

} // namespace

void addChapterJobs(Jobs& jobs, const Output& out, const Sources& sources)
{
    for (const Chapter& c : sources.chapters) {
        std::string folder = "res/dfstory_" + std::to_string(c.id) + "/";
        // The chapter is captured by value, so the drawing does not depend on the loop's reference
        // when the job runs.
        pictureJob(jobs, out, folder + "storyname.png", 620, 320,
                   [c](cairo_t* cr, double w, double h) { titleCard(cr, w, h, c, true); });
        pictureJob(jobs, out, folder + "task_storyname.png", 520, 170,
                   [c](cairo_t* cr, double w, double h) { titleCard(cr, w, h, c, false); });
        pictureJob(jobs, out, std::string(assets::chapterPlateStem) + std::to_string(c.id) + ".png", 600, 130,
                   [c](cairo_t* cr, double w, double h) { mapPlate(cr, w, h, c); });
    }
}

} // namespace content

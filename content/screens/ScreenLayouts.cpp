// Full screens: logo, main menu, level map, loading screen and the play scene's top bar,
// plus the pictures only they use.

#include "content/common/Icons.h"
#include "content/common/Shapes.h"
#include "content/screens/Art.h"
#include "content/screens/LayoutJobs.h"
#include "game/ads/PromotionNodes.h"
#include "game/play/LayerFindNodes.h"
#include "game/screens/CounterNodes.h"
#include "game/screens/LayerBigMapNodes.h"
#include "game/screens/LayerLoadingNodes.h"
#include "game/screens/LayerLogoNodes.h"
#include "game/screens/LayerMainUINodes.h"

#include <cmath>

namespace content {
namespace {

using namespace layout;
using namespace assets;

// Queues the jobs that draw the four pictures and write the five layouts of these screens. A
// layout function builds a tree of Json nodes under a screen root, adds a Timeline where something
// moves by itself, and returns the finished text; the picture constants given to pictureJob are
// the same ones the sprites use, so file and reference agree. Node names mostly come from the
// game's own headers, which keeps its lookups in step with the tree. Heights grow upwards in the
// layouts but downwards in the cairo drawings. A group must have its children before it is moved
// into its parent.
void logoPictures(Jobs& jobs, const Output& out)
{
    pictureJob(jobs, out, logoEmblem, 360, 360, [](cairo_t* cr, double, double) {
        radialGlow(cr, 180, 180, 180, palette::brassGlow, 0.35);
        fillCircle(cr, 180, 186, 130, palette::black, 0.3);
        fillCircle(cr, 180, 180, 130, palette::brassDark);
        fillCircle(cr, 180, 180, 120, palette::brass);
        fillCircle(cr, 180, 180, 104, palette::navyDeep);
        art::skyline(cr, 360, 250, 90, 41, palette::navyMid, 0.3);
        // Stroked after the skyline: 6 wide on radius 104, the rim covers 101 to 107 and so hides
        // the seam between the navy disc and the brass ring.
        cairo_arc(cr, 180, 180, 104, 0, 2 * M_PI);
        cairo_set_line_width(cr, 6);
        setColor(cr, palette::brassLight);
        cairo_stroke(cr);
        drawIcon(cr, Icon::Magnifier, 196, 170, 150);
        art::feather(cr, 120, 120, 80, -0.7, palette::fog);
    });
    pictureJob(jobs, out, logoTitle, 620, 170, [](cairo_t* cr, double, double) {
        drawText(cr, "DIFFCASE", 310, 80,
                 {Face::SerifBold, 110, palette::brassLight, 1, 5, palette::navyDeep, true});
    });
    pictureJob(jobs, out, mainTitle, 640, 260, [](cairo_t* cr, double, double) {
        TextStyle title{Face::SerifBold, 118, palette::brassLight, 1, 6, palette::navyDeep, true};
        double width = textWidth(cr, "DIFFCASE", title);
        // Shrinks the type only when the measured title is too wide: a width of 700 would give 118
        // * 600 / 700, about 101. The picture is 640 wide, so 600 leaves 20 on each side.
        if (width > 600) title.size *= 600 / width;
        drawText(cr, "DIFFCASE", 320, 100, title);
        cairo_rectangle(cr, 120, 178, 400, 4);
        setColor(cr, palette::brass);
        cairo_fill(cr);
        drawText(cr, "THE MAGPIE FILES", 320, 214,
                 {Face::SansBold, 34, palette::paper, 1, 2, palette::navyDeep});
    });
    // A case board: pinned photos joined by red thread.
    pictureJob(jobs, out, mainCase, 620, 420, [](cairo_t* cr, double, double) {
        drawPanel(cr, 10, 10, 600, 390,
                  {mix(palette::brassDark, palette::navyDeep, 0.45),
                   mix(palette::brassDark, palette::navyDeep, 0.6), palette::brassDark, 18, 6, true});
        const double pins[5][2] = {{110, 110}, {300, 80}, {500, 130}, {200, 290}, {420, 290}};
        cairo_set_line_width(cr, 3);
        setColor(cr, palette::danger, 0.9);
        cairo_move_to(cr, pins[0][0], pins[0][1]);
        // Pin 4 comes before pin 3 so that the thread runs round the outside of the board; in
        // numeric order it would cross itself on the way from the top right to the bottom left.
        // Drawn before the photos, which then cover part of it.
        for (int i : {1, 2, 4, 3, 0}) cairo_line_to(cr, pins[i][0], pins[i][1]);
        cairo_stroke(cr);
        // The fixed seed gives the photos the same small tilts each time the picture is drawn.
        art::Random r(9);
        for (int i = 0; i < 5; ++i) {
            cairo_save(cr);
            // The photo's centre lies 40 below its pin and its paper is 100 high, so the pin ends
            // up 10 below the upper edge. From here to the restore, coordinates count from that
            // centre, which is also the point the photo turns about.
            cairo_translate(cr, pins[i][0], pins[i][1] + 40);
            cairo_rotate(cr, r.range(-0.15, 0.15));
            drawPanel(cr, -60, -50, 120, 100,
                      {palette::paper, palette::paperShade, palette::paperEdge, 4, 2, true});
            cairo_rectangle(cr, -50, -40, 100, 66);
            setColor(cr, palette::navyMid);
            // The preserve variant keeps the rectangle as the current path, which the clip on the
            // next line needs.
            cairo_fill_preserve(cr);
            cairo_clip(cr); // the photo's picture stays inside its white border
            if (i == 0) art::inspector(cr, 0, 24, 60, palette::navyDeep);
            if (i == 1) art::feather(cr, 0, -8, 70, -0.5, palette::fog);
            if (i == 2) drawIcon(cr, Icon::Clock, 0, -8, 54);
            if (i == 3) art::skyline(cr, 40, 26, 50, 4, palette::navyDeep, 0.3);
            if (i == 4) drawIcon(cr, Icon::Map, 0, -8, 54, palette::paperShade);
            cairo_restore(cr);
            // Drawn after the restore, so the pin is neither tilted nor cut by the photo's clip
            // and sits exactly where the thread bends.
            fillCircle(cr, pins[i][0], pins[i][1], 9, palette::danger);
            fillCircle(cr, pins[i][0] - 3, pins[i][1] - 3, 3, palette::white, 0.6);
        }
    });
}

// The coin and life counters with their shop buttons (0 to 2 of `buttons`), as on the menu and the map.
void addBar(Json& top, const ButtonLook& leftButton, const layout_nodes::NodeSeries& buttons)
{
    // Heights here count from the group the caller passes in. Both callers put it at 1160, so the
    // counters at 52 end up at 1212 on the screen.
    add(top, sprite("Sprite_bar", topBar, 360, 96)); // its brass edge runs under the counters
    add(top, button(buttons.name(0), leftButton, 66, 52));
    add(top, sprite("Sprite_coin_bg", counterCoin, 246, 52));
    add(top, atlas(counter_nodes::kCoins, fontCounter, "0", 268, 52));
    add(top, button(buttons.name(1), btnAddCoin, 352, 52));
    add(top, sprite("Sprite_life_bg", counterLife, 516, 52));
    add(top, atlas(counter_nodes::kLives, fontCounter, "5", 468, 52));
    // The screens show the refill countdown or the FULL tag, never both; full lives first.
    add(top, hidden(atlas(counter_nodes::kLifeCountdown, fontLifeTime, "05/00", 560, 52)));
    add(top, sprite(counter_nodes::kLivesFull, tagFull, 560, 52));
    add(top, button(buttons.name(2), btnAddLife, 662, 52));
}

std::string logo()
{
    Json root = screenRoot("Scene_Logo");
    add(root, backdrop(bgNight));
    add(root, sprite("Sprite_emblem", logoEmblem, 360, 760));
    add(root, sprite("Sprite_title", logoTitle, 360, 520));
    add(root, sprite("Sprite_studio", textPicture("studio"), 360, 200));
    // The three parts arrive in turn: emblem from 0 to 40, title from 30 to 70, studio line from
    // 70 to 110. The rest of the 180 holds the finished picture.
    Timeline t(180);
    t.track("Sprite_emblem", "scale", {{0, 0.6, "backOut"}, {40, 1.0}});
    t.track("Sprite_emblem", "opacity", {{0, 0}, {30, 255}});
    // The second zero at 30 keeps the title invisible until its turn; without it the fade would
    // already begin at 0.
    t.track("Sprite_title", "opacity", {{0, 0}, {30, 0}, {70, 255}});
    // Ends at 520, the height the sprite was placed at above, so the animation leaves the title
    // where the layout has it.
    t.track("Sprite_title", "position", {{30, Json::pair(360, 490), "sineOut"}, {70, Json::pair(360, 520)}});
    t.track("Sprite_studio", "opacity", {{0, 0}, {70, 0}, {110, 255}});
    return document(root, t);
}

std::string mainMenu()
{
    Json root = screenRoot("Scene_Main");
    add(root, backdrop(bgNight));
    add(root, sprite("Sprite_case_board", mainCase, 360, 640));
    add(root, sprite("Sprite_title", mainTitle, 360, 950));
    add(root, sprite("Sprite_tagline", textPicture("tagline"), 360, 400));
    Json top = group(main_ui_nodes::kTop, 0, 1160);
    addBar(top, btnSettings, main_ui_nodes::kBarButtons);
    add(root, std::move(top));
    Json down = group(main_ui_nodes::kDown, 0, 0);
    Json play = button(main_ui_nodes::kPlayName, btnPlay, 360, 250);
    // Placed relative to the play button, not to the screen, as it is the button's child. It has
    // to be added before the button is moved into its group.
    add(play, hidden(sprite(main_ui_nodes::kVideoBadge.name, badgeVideo, 350, 120)));
    add(down, std::move(play));
    add(root, std::move(down));
    Json promo = button(main_ui_nodes::kPromotionName, btnPromo, 628, 250); // beside the play button
    add(promo, sprite(promotion_nodes::kAppIcon, promoIconFrame, 70, 78));
    // The promotion and the board button hang on the root rather than on the lower group, so
    // moving or hiding that group leaves them where they are.
    add(root, std::move(promo));
    // The weekly case board, across from the promotion.
    add(root, button(main_ui_nodes::kBoard.name, btnBoard, 92, 250));
    // Both tracks end on the value they start with, so the animation can repeat without a jump:
    // the title rises 12 and sinks back while the board sways one degree to either side.
    Timeline t(240);
    t.track("Sprite_title", "position",
            {{0, Json::pair(360, 950), "sineInOut"},
             {120, Json::pair(360, 962), "sineInOut"},
             {240, Json::pair(360, 950)}});
    t.track("Sprite_case_board", "rotation", {{0, -1.0, "sineInOut"}, {120, 1.0, "sineInOut"}, {240, -1.0}});
    return document(root, t);
}

std::string bigMap()
{
    Json root = screenRoot("Scene_Big_Map");
    add(root, backdrop(bgMap));
    Json pages = node("PageView", big_map_nodes::kPages);
    // The pages cover heights 130 to 1030, which leaves the strip below for the arrows and the
    // space above for the bar at 1160.
    at(pages, 0, 130);
    pages.set("size", Json::pair(720, 900));
    for (int p = 1; p <= 20; ++p) {
        // Page names count from 1, while the chapter plate pictures below count from 0: page 3
        // shows plate 2.
        Json page = panel(big_map_nodes::kChapterPages.name(p), 0, 0, 720, 900);
        add(page, sprite("Sprite_path", mapPath, 360, 430));
        add(page, sprite("Sprite_chapter", std::string(chapterPlateStem) + std::to_string(p - 1) + ".png",
                         360, 830));
        // The ten button names repeat on every page, so a level is identified by its page and
        // button together. Each page also uses the same ten positions from levelStops, which must
        // therefore hold at least ten entries.
        for (int i = 0; i < 10; ++i) {
            Json b =
                button(big_map_nodes::kLevelButtons.name(i), btnLevel, levelStops[i][0], levelStops[i][1]);
            // Meant for the number and the won mark, which are children of the button and should
            // follow its press effect.
            b.set("scaleChildrenOnPress", true);
            // Levels are numbered through all pages: page 3, button index 4 gives 2 * 10 + 4 + 1 =
            // 25, and the last button of page 20 gives 200.
            add(b,
                atlas(big_map_nodes::kLevelNumber, fontLevel, std::to_string((p - 1) * 10 + i + 1), 66, 72));
            add(b, hidden(image(big_map_nodes::kLevelWon, levelWon, 112, 118)));
            add(page, std::move(b));
        }
        add(pages, std::move(page));
    }
    add(root, std::move(pages));
    // Added after the pages and directly to the root, so the arrows stay in place while the pages
    // scroll. They take indexes 3 and 4; addBar uses 0 to 2 for its own buttons.
    add(root, button(big_map_nodes::kPageButtons.name(3), btnPrev, 56, 110));
    add(root, button(big_map_nodes::kPageButtons.name(4), btnNext, 664, 110));
    Json top = group(big_map_nodes::kTop, 0, 1160);
    addBar(top, btnHome, big_map_nodes::kBarButtons);
    add(top, hidden(sprite(big_map_nodes::kVideoBadge.name, badgeVideo, 516, -10)));
    add(root, std::move(top));
    return document(root);
}

std::string loading()
{
    Json root = screenRoot("Scene_Loading");
    add(root, backdrop(bgNight));
    // The layout names the picture of chapter 0, as it needs some file to refer to; the number
    // below likewise starts as 1/1.
    add(root, image(loading_nodes::kStoryName.name, "res/dfstory_0/storyname.png", 360, 860));
    add(root, sprite("Sprite_chapter_word", textPicture("chapter"), 360, 640));
    add(root, atlas(loading_nodes::kLevelNumber.name, fontBig, "1/1", 360, 580));
    add(root, sprite("Sprite_magnifier", iconMagnifier, 360, 440));
    add(root, sprite("Sprite_track", loadingTrack, 360, 320));
    // Both names are qualified because the layout and assets namespaces are both opened above and
    // each has a loadingBar; unqualified, the name would be ambiguous. The bar shares its centre
    // with the track added just before it, so it lies on top.
    add(root, layout::loadingBar(loading_nodes::kBar.name, assets::loadingBar, 360, 320));
    add(root, sprite("Sprite_text", textPicture("loading"), 360, 250));
    // Position and rotation share their key times, so the magnifier leans to -14 at the left end,
    // 330, and to 14 at the right end, 390. Start and end are equal, which lets the swing repeat
    // smoothly.
    Timeline t(60);
    t.track("Sprite_magnifier", "rotation", {{0, -14, "sineInOut"}, {30, 14, "sineInOut"}, {60, -14}});
    t.track("Sprite_magnifier", "position",
            {{0, Json::pair(330, 440), "sineInOut"},
             {30, Json::pair(390, 440), "sineInOut"},
             {60, Json::pair(330, 440)}});
    return document(root, t);
}

std::string playTopBar()
{
    Json root = screenRoot("Scene_FindDifferent_ui_top");
    // Stays put while a tall screen lifts the bar: fills the band that opens below it.
    add(root, colorPanel("Panel_band", 0, 1080, 720, 440, palette::navyDeep.r, palette::navyDeep.g,
                         palette::navyDeep.b, 255));
    Json top = group(find_nodes::kBar, 0, 1080);
    add(top, sprite("Sprite_bar", playBar, 360, 160));
    add(top, button(find_nodes::kButtons.name(0), btnPause, 62, 134));
    add(top, sprite("Sprite_time_plate", timePlate, 300, 134));
    add(top, hidden(sprite(find_nodes::kTimeRunningOut.name, timeGlow, 300, 134)));
    add(top, withScale(sprite("Sprite_clock", iconClock, 207, 134), 0.85));
    // Three counters share this spot: the normal one is visible at first, the two red ones start
    // hidden. They need the same position so that switching between them does not make the time
    // jump.
    add(top, atlas(find_nodes::kTime.name, fontTime, "02.00", 334, 134));
    add(top, hidden(atlas(find_nodes::kTimeRed.name, fontTimeRed, "00.59", 334, 134)));
    add(top, hidden(atlas(find_nodes::kTimeRedUp.name, fontTimeRed, "00.15", 334, 134)));
    add(top, button(find_nodes::kButtons.name(1), btnHint, 548, 134));
    add(top, button(find_nodes::kButtons.name(2), btnAddTime, 662, 134));
    add(top, withScale(sprite("Sprite_task_icon", iconMagnifier, 50, 52), 0.6));
    add(top, atlas(find_nodes::kTaskNumber.name, fontSmall, "0/5", 130, 52));
    for (int j = 0; j < 5; ++j) {
        // Five slots 98 apart, at 260, 358, 456, 554 and 652. Each stacks three sprites on one
        // point: the empty slot is visible, while the filled one and the clue above it start
        // hidden.
        double x = 260 + j * 98;
        add(top, sprite(find_nodes::kSlotsOff.name(j), slotOff, x, 50));
        add(top, hidden(sprite(find_nodes::kSlotsOn.name(j), slotOn, x, 50)));
        add(top, hidden(sprite(find_nodes::kSlotClues.name(j), slotClue, x, 50)));
    }
    add(root, std::move(top));
    Timeline t(60);
    // The glow lies inside the bar group, so its track needs the path from the root, group name
    // first. The tracks of the other screens name direct children of the root and do without one.
    const std::string runningOut = std::string(find_nodes::kBar) + "/" + find_nodes::kTimeRunningOut.name;
    t.track(runningOut, "opacity", {{0, 255, "sineInOut"}, {30, 110, "sineInOut"}, {60, 255}});
    t.track(runningOut, "scale", {{0, 1.0, "sineInOut"}, {30, 1.12, "sineInOut"}, {60, 1.0}});
    return document(root, t);
}

} // namespace

void addScreenLayoutJobs(Jobs& jobs, const Output& out)
{
    // The order of these calls does not matter for the layouts: they refer to pictures by name and
    // do not read them.
    logoPictures(jobs, out);
    layoutJob(jobs, out, inResFolder(logo_nodes::kLayout.file), logo);
    layoutJob(jobs, out, inResFolder(main_ui_nodes::kLayout.file), mainMenu);
    layoutJob(jobs, out, inResFolder(big_map_nodes::kLayout.file), bigMap);
    layoutJob(jobs, out, inResFolder(loading_nodes::kLayout.file), loading);
    layoutJob(jobs, out, inResFolder(find_nodes::kTopBar.file), playTopBar);
}

} // namespace content

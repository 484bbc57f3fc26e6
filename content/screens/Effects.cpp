// Effect nodes (touch ripple, found mark, markers, miss, fly-ins, result stamps,
// login marks, animated promotion icons) and the pictures they show.

#include "content/common/Icons.h"
#include "content/common/Shapes.h"
#include "content/screens/Art.h"
#include "content/screens/LayoutJobs.h"
#include "game/screens/LayerLoginNodes.h"

#include <cmath>

namespace content {
namespace {

using namespace layout;

// Each path below is used twice: pictures() writes the file under it, and a layout builder further
// down puts the same path in a sprite. Sharing the constant keeps the two together; a path changed
// in only one place would leave a layout pointing at a picture that no job draws.
constexpr const char* ripple = "res/effects/ripple.png";
constexpr const char* foundRing = "res/effects/found_ring.png";
constexpr const char* hintRing = "res/effects/hint_ring.png";
constexpr const char* missedRing = "res/effects/missed_ring.png";
constexpr const char* teachRing = "res/effects/teach_ring.png";
constexpr const char* missCross = "res/effects/miss_cross.png";
constexpr const char* missCost = "res/effects/miss_minus30.png";
constexpr const char* bubbleHint = "res/effects/bubble_hint.png";
constexpr const char* bubbleNoVideo = "res/ui_ad_loading/bubble_no_video.png";
constexpr const char* bubbleFewCoins = "res/effects/bubble_few_coins.png";
constexpr const char* flyAdd60 = "res/effects/fly_add60.png";
constexpr const char* glow = "res/effects/glow.png";
constexpr const char* stampTimeUp = "res/effects/stamp_time_up.png";
constexpr const char* brokenClock = "res/effects/broken_clock.png";
constexpr const char* stampClosed = "res/effects/stamp_case_closed.png";
constexpr const char* stampClaimed = "res/effects/stamp_claimed.png";
constexpr const char* badgeNew = "res/qmadscpi/badge_new.png";
constexpr const char* badgeHot = "res/qmadscpi/badge_hot.png";
constexpr const char* sparkle = "res/qmadscpi/sparkle.png";
constexpr const char* iconRing = "res/qmadscpi/icon_ring.png";

// A notice's bubble, or its variant with the tail on top ("..._under.png").
std::string noticePicture(const char* picture, bool under)
{
    std::string path = picture;
    // The marker goes in front of the last four characters, so the path must end in a dot and
    // three letters. For example "bubble_few_coins.png" becomes "bubble_few_coins_under.png".
    if (under) path.insert(path.size() - 4, "_under");
    return path;
}

// Strokes the same circle twice: first translucent black 4 wider than the ring, then the colour,
// which leaves a dark rim 2 wide on either side. The radius is w / 2 - width so that the rim stays
// inside the picture: for w 130 and width 9 the rim ends at 56 + 6.5 = 62.5 of 65. A width below 4
// would push the rim over the edge.
void ring(cairo_t* cr, double w, Rgb c, double width, bool dashed)
{
    cairo_arc(cr, w / 2, w / 2, w / 2 - width, 0, 2 * M_PI);
    setColor(cr, palette::black, 0.35);
    cairo_set_line_width(cr, width + 4);
    cairo_stroke(cr);
    // The dash is set only after the dark stroke, so the rim stays an unbroken band behind the
    // coloured dashes. Stroking has used up the path, which is why the arc is laid again below.
    if (dashed) {
        double dash[] = {14, 9};
        cairo_set_dash(cr, dash, 2, 0);
    }
    cairo_arc(cr, w / 2, w / 2, w / 2 - width, 0, 2 * M_PI);
    setColor(cr, c);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
    // A dash count of zero turns dashing off again, so later strokes on this context are solid.
    cairo_set_dash(cr, nullptr, 0, 0);
}

// Draws a tilted double frame with the text in its middle. The origin is moved to the centre of
// the picture first, so the turn happens about that centre and the frames and text are placed
// around (0, 0). The save and restore keep the tilt from reaching whatever is drawn next.
void stamp(cairo_t* cr, double w, double h, const std::string& text, Rgb c)
{
    cairo_save(cr);
    cairo_translate(cr, w / 2, h / 2);
    // The y axis points down here, so a negative angle lifts the right end; 0.16 radians is about
    // 9 degrees.
    cairo_rotate(cr, -0.16);
    double bw = w * 0.86, bh = h * 0.56;
    strokeRounded(cr, -bw / 2, -bh / 2, bw, bh, 14, c, 7, 0.92);
    // The inner frame starts 11 further in on each side, so its width and height shrink by twice
    // that, 22.
    strokeRounded(cr, -bw / 2 + 11, -bh / 2 + 11, bw - 22, bh - 22, 8, c, 3, 0.92);
    TextStyle t{Face::SerifBold, bh * 0.42, c, 0.92};
    double tw = textWidth(cr, text, t);
    // Long text is scaled down to leave 25 free on each side of the frame; short text keeps its
    // size. In a picture 420 wide the frame is 361.2 and the text may take 311.2, while in one 170
    // wide the frame is 146.2 and only 96.2 is left.
    if (tw > bw - 50) t.size *= (bw - 50) / tw;
    drawText(cr, text, 0, 0, t);
    cairo_restore(cr);
}

// A speech bubble whose tail points down at what it speaks of, or up when it hangs below it.
void bubble(cairo_t* cr, double w, double h, const std::string& text, bool tailUp = false)
{
    // The body is h - 30 tall either way and only shifts to make room for the tail. With h 120 it
    // spans 6 to 96 when the tail points down and 24 to 114 when it points up.
    const double top = tailUp ? 24 : 6;
    drawPanel(cr, 6, top, w - 12, h - 30, {palette::paper, palette::paperShade, palette::brass, 20, 3, true});
    // The base of the tail lies 3 inside the body, and the tail is filled after the panel, so it
    // covers the panel's edge and the two read as one shape. With h 120 the downward tail runs
    // from 93 to 114, the upward one from 27 to 6.
    const double base = tailUp ? 27 : h - 27, tip = tailUp ? 6 : h - 6;
    cairo_move_to(cr, w / 2 - 16, base);
    cairo_line_to(cr, w / 2, tip);
    cairo_line_to(cr, w / 2 + 16, base);
    // The tail takes the panel's first colour at the top and its second at the bottom, to match
    // the end it grows from.
    setColor(cr, tailUp ? palette::paper : palette::paperShade);
    cairo_fill(cr);
    // The text is centred on the body alone, not on the whole picture, so it moves along with the
    // body when the tail changes sides.
    drawParagraph(cr, text, w / 2, top + (h - 30) / 2 - 1, w - 40, 30, {Face::SansBold, 24, palette::ink});
}

// Only queues jobs; each drawing function runs later, when its job does. The functions therefore
// take everything from their arguments and constants, and the one loop variable they need is
// captured by value. The sizes given here are the sizes of the files, and several drawings use
// fixed coordinates that fit only those sizes.
void pictures(Jobs& jobs, const Output& out)
{
    pictureJob(jobs, out, ripple, 120, 120,
               [](cairo_t* cr, double w, double) { ring(cr, w, palette::brassLight, 6, false); });
    pictureJob(jobs, out, foundRing, 130, 130, [](cairo_t* cr, double w, double) {
        radialGlow(cr, w / 2, w / 2, w / 2, palette::found, 0.25);
        ring(cr, w, palette::found, 9, false);
    });
    pictureJob(jobs, out, hintRing, 150, 150, [](cairo_t* cr, double w, double) {
        radialGlow(cr, w / 2, w / 2, w / 2, palette::brassGlow, 0.35);
        ring(cr, w, palette::brassLight, 7, true);
    });
    // A difference left unfound when the time ran out: red and dashed, unlike the
    // solid green ring of a find.
    pictureJob(jobs, out, missedRing, 140, 140, [](cairo_t* cr, double w, double) {
        radialGlow(cr, w / 2, w / 2, w / 2, palette::danger, 0.22);
        ring(cr, w, palette::danger, 8, true);
    });
    pictureJob(jobs, out, teachRing, 150, 150, [](cairo_t* cr, double w, double) {
        radialGlow(cr, w / 2, w / 2, w / 2, palette::signalLight, 0.3);
        ring(cr, w, palette::signal, 8, true);
    });
    pictureJob(jobs, out, missCross, 100, 100, [](cairo_t* cr, double w, double) {
        // The black cross is a shadow, shifted by 2 and 3, and has to be drawn before the red one
        // to lie beneath it.
        drawIcon(cr, Icon::Close, w / 2 + 2, w / 2 + 3, w * 0.9, palette::black);
        drawIcon(cr, Icon::Close, w / 2, w / 2, w * 0.9, palette::danger);
    });
    // What a miss costs, drawn as the +60 shows what extra time gives.
    pictureJob(jobs, out, missCost, 150, 90, [](cairo_t* cr, double, double) {
        drawIcon(cr, Icon::Clock, 40, 45, 70);
        // The escape is U+2212, the true minus sign and not a hyphen. Position, size and outline
        // equal those of the +60 picture, so the two must be changed together.
        drawText(cr, "\u221230", 106, 45, {Face::SansBold, 38, palette::danger, 1, 3, palette::navyDeep});
    });
    pictureJob(jobs, out, bubbleHint, 240, 110,
               [](cairo_t* cr, double w, double h) { bubble(cr, w, h, "Look here!"); });
    // notice() puts both variants into one layout, so both files are needed for each notice. They
    // have the same size, and only the body and tail trade places.
    for (bool under : {false, true}) {
        pictureJob(jobs, out, noticePicture(bubbleNoVideo, under), 380, 120,
                   [under](cairo_t* cr, double w, double h) {
                       bubble(cr, w, h, "No video right now. Try again soon.", under);
                   });
        pictureJob(jobs, out, noticePicture(bubbleFewCoins, under), 380, 120,
                   [under](cairo_t* cr, double w, double h) {
                       bubble(cr, w, h, "A refill costs 1000 coins. Win levels to earn more.", under);
                   });
    }
    pictureJob(jobs, out, flyAdd60, 150, 90, [](cairo_t* cr, double, double) {
        drawIcon(cr, Icon::Clock, 40, 45, 70);
        drawText(cr, "+60", 106, 45, {Face::SansBold, 38, palette::brassLight, 1, 3, palette::navyDeep});
    });
    pictureJob(jobs, out, glow, 128, 128, [](cairo_t* cr, double w, double) {
        radialGlow(cr, w / 2, w / 2, w / 2, palette::brassGlow, 0.9);
    });
    pictureJob(jobs, out, stampTimeUp, 420, 200,
               [](cairo_t* cr, double w, double h) { stamp(cr, w, h, "TIME'S UP", palette::danger); });
    pictureJob(jobs, out, brokenClock, 170, 170, [](cairo_t* cr, double w, double) {
        drawIcon(cr, Icon::Clock, w / 2, w / 2, w * 0.9);
        // The crack is a zigzag in fixed coordinates for a picture 170 wide. The clock scales with
        // w but the crack does not, so a new size needs new points.
        cairo_move_to(cr, 60, 30);
        cairo_line_to(cr, 80, 70);
        cairo_line_to(cr, 70, 90);
        cairo_line_to(cr, 95, 140);
        setColor(cr, palette::navyDeep);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    });
    pictureJob(jobs, out, stampClosed, 420, 200,
               [](cairo_t* cr, double w, double h) { stamp(cr, w, h, "CASE CLOSED", palette::found); });
    pictureJob(jobs, out, stampClaimed, 170, 110,
               [](cairo_t* cr, double w, double h) { stamp(cr, w, h, "CLAIMED", palette::signal); });
    pictureJob(jobs, out, badgeNew, 60, 36, [](cairo_t* cr, double w, double h) {
        fillRoundedGradient(cr, 2, 2, w - 4, h - 4, 12, palette::signalLight, palette::signal);
        drawText(cr, "NEW", w / 2, h / 2, {Face::SansBold, 20, palette::paper, 1, 1.5, palette::signalDark});
    });
    pictureJob(jobs, out, badgeHot, 60, 36, [](cairo_t* cr, double w, double h) {
        fillRoundedGradient(cr, 2, 2, w - 4, h - 4, 12, palette::danger, palette::dangerDark);
        drawText(cr, "HOT", w / 2, h / 2, {Face::SansBold, 20, palette::paper, 1, 1.5, palette::dangerDark});
    });
    pictureJob(jobs, out, sparkle, 48, 48, [](cairo_t* cr, double w, double) {
        radialGlow(cr, w / 2, w / 2, w / 2, palette::brassGlow, 0.7);
        starPath(cr, w / 2, w / 2, w / 2 - 2, 4, 4);
        setColor(cr, palette::white);
        cairo_fill(cr);
    });
    pictureJob(jobs, out, iconRing, 130, 130,
               [](cairo_t* cr, double w, double) { ring(cr, w, palette::brassLight, 5, false); });
}

// A Node root holding children centred on (0, 0), the way effects are placed.
Json effectRoot(const std::string& name) { return node("Node", name); }

// The ring grows and fades over 20 frames, a third of a second at 60 frames a second, and ends
// fully transparent, so nothing is left to see when the timeline stops. Here, as in the builders
// below, a track finds its sprite by name, so the string given to track() must equal the one given
// to sprite().
std::string touchRipple()
{
    Json root = effectRoot("Node_Touch_ID");
    add(root, sprite("Sprite_ring", ripple, 0, 0));
    Timeline t(20);
    t.track("Sprite_ring", "scale", {{0, 0.3, "sineOut"}, {20, 1.1}});
    t.track("Sprite_ring", "opacity", {{0, 255}, {8, 230}, {20, 0}});
    return document(root, t);
}

// The ring springs out to full size by frame 14 and has no opacity track, so it stays visible
// after the timeline ends. Only the glow behind the find swells and fades away, by frame 24.
std::string found()
{
    Json root = effectRoot("Node_Touch_Find");
    add(root, sprite("Sprite_ring", foundRing, 0, 0));
    add(root, additive(sprite("Sprite_flash", glow, 0, 0)));
    Timeline t(24);
    t.track("Sprite_ring", "scale", {{0, 0.2, "backOut"}, {14, 1.0}});
    t.track("Sprite_flash", "opacity", {{0, 255}, {24, 0}});
    t.track("Sprite_flash", "scale", {{0, 0.5, "sineOut"}, {24, 1.6}});
    return document(root, t);
}

// Builds both the teaching mark and the hint mark, which differ in the ring picture and in the
// hand. Both tracks of the ring, and that of the hand, end on the pose they began with, so the
// timeline can repeat without a jump.
std::string marker(const std::string& name, const char* ringPicture, bool hand)
{
    Json root = effectRoot(name);
    add(root, sprite("Sprite_ring", ringPicture, 0, 0));
    if (hand) add(root, sprite("Sprite_hand", assets::teachHand, 30, -80));
    // Four one-second pulses while the dashed ring makes one full turn.
    Timeline t(240);
    std::vector<Timeline::Key> pulse, tap;
    for (int f = 0; f <= 240; f += 30) {
        // Keys fall every 30 frames, nine in all. Those at 30, 90, 150 and 210 are the wide ones,
        // and those at 0, 60, 120, 180 and 240 the narrow ones, so the first and last key agree.
        bool out = f % 60 == 30;
        pulse.emplace_back();
        pulse.back().frame = f;
        pulse.back().value = Json(out ? 1.12 : 0.9);
        pulse.back().ease = "sineInOut";
        tap.emplace_back();
        tap.back().frame = f;
        // The hand dips towards the centre just as the ring is widest, which reads as a tap, and
        // returns to (30, -80), where the sprite was placed.
        tap.back().value = out ? Json::pair(24, -60) : Json::pair(30, -80);
        tap.back().ease = "sineInOut";
    }
    t.track("Sprite_ring", "scale", pulse);
    // A turn of 360 looks the same as 0, so the repeat shows no seam. The dashes are what make the
    // turning visible.
    t.track("Sprite_ring", "rotation", {{0, 0}, {240, 360}});
    // The tap keys are built either way, but the track is added only when the sprite it names
    // exists.
    if (hand) t.track("Sprite_hand", "position", tap);
    return document(root, t);
}

// Shown on each difference left unfound when the time runs out: the ring
// breathes while the fail screen is on its way.
std::string missed()
{
    Json root = effectRoot("Node_Touch_Find_Missed");
    add(root, sprite("Sprite_ring", missedRing, 0, 0));
    Timeline t(60);
    // Starts and ends at 1.0, so the breath of one second can be repeated for as long as the mark
    // is shown.
    t.track("Sprite_ring", "scale", {{0, 1.0, "sineInOut"}, {30, 1.12, "sineInOut"}, {60, 1.0}});
    return document(root, t);
}

std::string hintText()
{
    Json root = effectRoot("Node_Touch_Find_Hint_Text");
    add(root, sprite("Sprite_bubble", bubbleHint, 0, -110));
    Timeline t(120);
    t.track("Sprite_bubble", "scale", {{0, 0.3, "backOut"}, {16, 1.0}});
    // The bubble is opaque from frame 8 to frame 96, about a second and a half, then fades out
    // over the last 24 frames.
    t.track("Sprite_bubble", "opacity", {{0, 0}, {8, 255}, {96, 255}, {120, 0}});
    return document(root, t);
}

std::string miss()
{
    Json root = effectRoot("Node_Touch_Error");
    add(root, sprite("Sprite_cross", missCross, 0, 0));
    // The cost rises from the cross and stays readable a little longer.
    add(root, sprite("Sprite_penalty", missCost, 0, 70));
    // The cross and its cost run on separate clocks: the cross lands by frame 10, shakes, and is
    // gone at frame 36, while the cost stays opaque until 44 and fades until 60. The timeline must
    // be as long as the slower of the two.
    Timeline t(60);
    t.track("Sprite_cross", "scale", {{0, 1.6, "backOut"}, {10, 1.0}});
    // The shake begins at frame 10, the moment the shrinking cross reaches its full size, and dies
    // down from 12 degrees to 6 to none at frame 26, where the fade starts.
    t.track("Sprite_cross", "rotation", {{10, 0}, {14, -12}, {18, 12}, {22, -6}, {26, 0}});
    t.track("Sprite_cross", "opacity", {{0, 255}, {26, 255}, {36, 0}});
    // Positive y is up in layouts, so the cost climbs by 70. The track takes over from the 70
    // given when the sprite was placed.
    t.track("Sprite_penalty", "position", {{0, Json::pair(0, 50), "sineOut"}, {60, Json::pair(0, 120)}});
    t.track("Sprite_penalty", "scale", {{0, 0.5, "backOut"}, {10, 1.0}});
    t.track("Sprite_penalty", "opacity", {{0, 0}, {6, 255}, {44, 255}, {60, 0}});
    return document(root, t);
}

// A notice that rises above the button that was tapped, then fades. Its second picture
// hangs below the button instead, sinking; the game shows it where the first would leave
// the top of the screen.
std::string notice(const std::string& name, const char* picture)
{
    Json root = effectRoot(name);
    add(root, sprite("Sprite_bubble", noticePicture(picture, false), 0, 90));
    // The second bubble starts invisible but has its own tracks in the same timeline, so making it
    // visible is enough; it is already in step with the first.
    add(root, hidden(sprite("Sprite_bubble_under", noticePicture(picture, true), 0, -90)));
    Timeline t(110);
    // The sign mirrors the path about the button: the first bubble goes through y 70, 100 and 130,
    // the second through -70, -100 and -130. Both fade alike, opaque from frame 10 to 90.
    for (double side : {1.0, -1.0}) {
        const std::string sprite = side > 0 ? "Sprite_bubble" : "Sprite_bubble_under";
        t.track(sprite, "position",
                {{0, Json::pair(0, 70 * side), "sineOut"},
                 {20, Json::pair(0, 100 * side)},
                 {110, Json::pair(0, 130 * side)}});
        t.track(sprite, "opacity", {{0, 0}, {10, 255}, {90, 255}, {110, 0}});
    }
    return document(root, t);
}

// A flying reward: a glowing picture that pulses while it travels.
std::string flyer(const std::string& name, const char* picture, bool spin)
{
    // There is no position track: the travel itself has to come from whoever moves this node. The
    // timeline only pulses, over 30 frames that end as they began, so it can repeat for a flight
    // of any length.
    Json root = effectRoot(name);
    add(root, additive(sprite("Sprite_glow", glow, 0, 0)));
    add(root, sprite("Sprite_item", picture, 0, 0));
    Timeline t(30);
    t.track("Sprite_glow", "scale", {{0, 0.8, "sineInOut"}, {15, 1.1, "sineInOut"}, {30, 0.8}});
    // Squeezing only the width to a quarter and back makes a flat picture look like a coin turning
    // on its upright axis. Other rewards swell evenly instead.
    if (spin)
        t.track("Sprite_item", "scale",
                {{0, Json::pair(1.0, 1.0), "sineInOut"},
                 {15, Json::pair(0.25, 1.0), "sineInOut"},
                 {30, Json::pair(1.0, 1.0)}});
    else t.track("Sprite_item", "scale", {{0, 1.0, "sineInOut"}, {15, 1.15, "sineInOut"}, {30, 1.0}});
    return document(root, t);
}

// The clock rocks first, and the stamp comes down on it while it is still moving: it lands at
// frame 30 and the rocking ends at 34. Neither sprite fades out, so the finished picture stays.
std::string failEffect()
{
    Json root = effectRoot("Node_fail_eff");
    add(root, sprite("Sprite_clock", brokenClock, 0, 0));
    add(root, sprite("Sprite_stamp", stampTimeUp, 0, -10));
    Timeline t(50);
    t.track("Sprite_clock", "rotation", {{0, 0}, {12, -10}, {20, 8}, {28, -4}, {34, 0}});
    // The repeated 2.4 at frame 18 holds the stamp large until then; without that key it would
    // shrink from frame 0, while still invisible. It then speeds up towards 0.8, and the opacity
    // is full at 24, before it lands.
    t.track("Sprite_stamp", "scale", {{0, 2.4}, {18, 2.4, "quadIn"}, {30, 0.8}});
    t.track("Sprite_stamp", "opacity", {{0, 0}, {18, 0}, {24, 255}});
    return document(root, t);
}

// Works like failEffect, with a burst of light in place of the clock. The stamp waits until frame
// 20 and lands at 32, and the flash opens at 30 so that the blow seems to cause it.
std::string passEffect()
{
    Json root = effectRoot("Node_act_pass");
    add(root, additive(sprite("Sprite_flash", glow, 0, 0)));
    add(root, sprite("Sprite_stamp", stampClosed, 0, 0));
    Timeline t(60);
    t.track("Sprite_stamp", "scale", {{0, 2.6}, {20, 2.6, "quadIn"}, {32, 0.75}});
    t.track("Sprite_stamp", "opacity", {{0, 0}, {20, 0}, {26, 255}});
    // The glow is kept at a tenth of its size, about 13 of its 128, while its opacity climbs, so
    // it is hardly noticed until frame 30. It then grows to 4 times, 512, as it fades.
    t.track("Sprite_flash", "scale", {{0, 0.1}, {30, 0.1, "sineOut"}, {60, 4}});
    t.track("Sprite_flash", "opacity", {{0, 0}, {30, 255}, {60, 0}});
    return document(root, t);
}

std::string loginCurrent()
{
    // Played on the login layout's root, so its tracks name the current-day mark there:
    // the instanced mark pulses and its glow turns.
    Json root = effectRoot("Node_login_eff_cur");
    // This file's own glow sprite is not what the tracks below move: they use slash-separated
    // paths from the login layout's root. Renaming a node on that path there breaks the animation
    // here.
    add(root, additive(sprite("Sprite_glow", assets::loginGlow, 0, 0)));
    const std::string mark = "Panel_get/ProjectNode_eff_cur";
    Timeline t(240);
    t.track(mark + "/Sprite_glow", "rotation", {{0, 0}, {240, 360}});
    // Four pulses of 60 frames each. The glow's opacity below breathes at half that pace, twice in
    // 240 frames, and its turn takes the whole length; all three end where they began, so the loop
    // has no seam.
    t.track(mark, "scale",
            {{0, 1.0, "sineInOut"},
             {30, 1.1, "sineInOut"},
             {60, 1.0, "sineInOut"},
             {90, 1.1, "sineInOut"},
             {120, 1.0, "sineInOut"},
             {150, 1.1, "sineInOut"},
             {180, 1.0, "sineInOut"},
             {210, 1.1, "sineInOut"},
             {240, 1.0}});
    t.track(mark + "/Sprite_glow", "opacity",
            {{0, 200, "sineInOut"},
             {60, 255, "sineInOut"},
             {120, 200, "sineInOut"},
             {180, 255, "sineInOut"},
             {240, 200}});
    return document(root, t);
}

// Frame 22 ties everything together: the stamp reaches its final size, the glow starts to spread,
// and the event is sent. If the landing moves, all of these have to move with it.
std::string loginClaim()
{
    Json root = effectRoot("Node_login_eff_yilinqu");
    add(root, additive(sprite("Sprite_glow", glow, 0, 0)));
    add(root, sprite("Sprite_stamp", stampClaimed, 0, 0));
    Timeline t(50);
    t.track("Sprite_stamp", "scale", {{0, 2.5}, {10, 2.5, "quadIn"}, {22, 0.9}});
    t.track("Sprite_stamp", "opacity", {{0, 0}, {10, 0}, {16, 255}});
    t.track("Sprite_glow", "scale", {{0, 0.2}, {22, 0.2, "sineOut"}, {50, 2.5}});
    t.track("Sprite_glow", "opacity", {{0, 0}, {22, 255}, {50, 0}});
    // The event name comes from the game's own header, so the layout and the code that listens for
    // it cannot drift apart in spelling.
    t.event(22, login_nodes::kClaimOpened);
    return document(root, t);
}

// Each id gets its own small animation of 90 frames. In every case the last key of a track matches
// its first, or is a full turn, so the icons can loop.
std::string promoIcon(int id)
{
    Json root = effectRoot("Node_Icon_" + std::to_string(id));
    Timeline t(90);
    switch (id - 1000) {
    case 1: // 1001: a sparkle crossing the icon
        add(root, additive(sprite("Sprite_fx", sparkle, -40, 40)));
        t.track("Sprite_fx", "position",
                {{0, Json::pair(-40, 40), "sineInOut"},
                 {45, Json::pair(40, -40), "sineInOut"},
                 {90, Json::pair(-40, 40)}});
        t.track("Sprite_fx", "rotation", {{0, 0}, {90, 360}});
        break;
    case 2: // 1002: a NEW badge that nods
        add(root, sprite("Sprite_fx", badgeNew, 36, 44));
        t.track("Sprite_fx", "rotation", {{0, -10, "sineInOut"}, {45, 10, "sineInOut"}, {90, -10}});
        break;
    case 3: // 1003: a HOT badge that beats
        add(root, sprite("Sprite_fx", badgeHot, 36, 44));
        // One beat takes the first 30 frames; the equal keys at 30 and 90 make the badge rest for
        // the remaining second.
        t.track("Sprite_fx", "scale", {{0, 1.0, "sineInOut"}, {15, 1.2, "sineInOut"}, {30, 1.0}, {90, 1.0}});
        break;
    case 4: // 1004: a ring that breathes
        add(root, sprite("Sprite_fx", iconRing, 0, 0));
        t.track("Sprite_fx", "scale", {{0, 0.9, "sineInOut"}, {45, 1.05, "sineInOut"}, {90, 0.9}});
        t.track("Sprite_fx", "opacity", {{0, 255, "sineInOut"}, {45, 120, "sineInOut"}, {90, 255}});
        break;
    case 5: // 1005: two sparkles circling
        add(root, additive(sprite("Sprite_fx", sparkle, 50, 0)));
        add(root, additive(sprite("Sprite_fx2", sparkle, -50, 0)));
        // The keys are the quarter points of a circle of radius 50. A quarter of 90 frames is
        // 22.5, so the gaps alternate between 22 and 23 frames.
        t.track("Sprite_fx", "position",
                {{0, Json::pair(50, 0)},
                 {22, Json::pair(0, 50)},
                 {45, Json::pair(-50, 0)},
                 {67, Json::pair(0, -50)},
                 {90, Json::pair(50, 0)}});
        // Every key is the first sparkle's position negated, which keeps the two on opposite
        // sides.
        t.track("Sprite_fx2", "position",
                {{0, Json::pair(-50, 0)},
                 {22, Json::pair(0, -50)},
                 {45, Json::pair(50, 0)},
                 {67, Json::pair(0, 50)},
                 {90, Json::pair(-50, 0)}});
        break;
    default: // 6, 1006: a twinkle in the corner
        add(root, additive(sprite("Sprite_fx", sparkle, 38, 38)));
        // A quick twinkle in the first 40 frames, then a pause at a fifth of the size until frame
        // 90.
        t.track("Sprite_fx", "scale", {{0, 0.2, "sineOut"}, {20, 1.2, "sineIn"}, {40, 0.2}, {90, 0.2}});
        break;
    }
    return document(root, t);
}

} // namespace

// The order of the jobs does not matter, because a layout only names its pictures and never opens
// them. The shared builders are wrapped in small functions that supply the root name, which
// repeats the file name without its folder and ending; the two are kept equal by hand.
void addEffectJobs(Jobs& jobs, const Output& out)
{
    pictures(jobs, out);
    layoutJob(jobs, out, "res/Node_Touch_ID.csb", touchRipple);
    layoutJob(jobs, out, "res/Node_Touch_Find.csb", found);
    layoutJob(jobs, out, "res/Node_Touch_Find_Teach.csb",
              [] { return marker("Node_Touch_Find_Teach", teachRing, true); });
    layoutJob(jobs, out, "res/Node_Touch_Find_Hint.csb",
              [] { return marker("Node_Touch_Find_Hint", hintRing, false); });
    layoutJob(jobs, out, "res/Node_Touch_Find_Hint_Text.csb", hintText);
    layoutJob(jobs, out, "res/Node_Touch_Find_Missed.csb", missed);
    layoutJob(jobs, out, "res/Node_Touch_Error.csb", miss);
    layoutJob(jobs, out, "res/ui_ad_loading/Node_Ads_Load_Fail.csb",
              [] { return notice("Node_Ads_Load_Fail", bubbleNoVideo); });
    layoutJob(jobs, out, "res/Node_Coins_Short.csb",
              [] { return notice("Node_Coins_Short", bubbleFewCoins); });
    layoutJob(jobs, out, "res/Node_fly_hint.csb",
              [] { return flyer("Node_fly_hint", assets::iconMagnifier, false); });
    layoutJob(jobs, out, "res/Node_fly_add60s.csb", [] { return flyer("Node_fly_add60s", flyAdd60, false); });
    layoutJob(jobs, out, "res/Node_fly_coin.csb",
              [] { return flyer("Node_fly_coin", assets::iconCoin, true); });
    layoutJob(jobs, out, "res/Node_fly_life.csb",
              [] { return flyer("Node_fly_life", assets::iconHeart, false); });
    layoutJob(jobs, out, "res/Node_fail_eff.csb", failEffect);
    layoutJob(jobs, out, "res/Node_act_pass.csb", passEffect);
    layoutJob(jobs, out, "res/Node_login_eff_cur.csb", loginCurrent);
    layoutJob(jobs, out, "res/Node_login_eff_yilinqu.csb", loginClaim);
    // The id is captured by value, since the jobs run after the loop variable is gone.
    for (int id = 1001; id <= 1006; ++id)
        layoutJob(jobs, out, "res/qmadscpi/Node_Icon_" + std::to_string(id) + ".csb",
                  [id] { return promoIcon(id); });
}

} // namespace content

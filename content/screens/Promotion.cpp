// A sample cross-promotion catalogue for tests and the desktop demo: the configuration
// document "promo/config_1001.json" and the icon and full-screen pictures of a few invented
// apps of the same studio. Its addresses point at a local server on 127.0.0.1 that serves
// the asset root's promo/ folder (see docs/content.md).

#include "content/common/Icons.h"
#include "content/common/Shapes.h"
#include "content/common/Text.h"
#include "content/screens/Art.h"
#include "content/screens/Assets.h"
#include "content/screens/Generator.h"

#include <vector>

namespace content {
namespace {

struct App {
    int id;
    const char* name;
    const char* line;
    Rgb colour;
    Icon icon;
};

// The list is built once, on the first call, and C++ makes that safe across threads, which matters
// because document() calls this from inside a job. The reference stays valid for the whole run.
const std::vector<App>& apps()
{
    static const std::vector<App> list = {
        {1002, "Harbour Lights", "A puzzle of boats and beacons", {52, 120, 168}, Icon::Map},
        {1003, "Clockwork Alley", "Fix the city's clocks in time", {176, 120, 52}, Icon::Clock},
        {1004, "Paper Trail", "Hidden objects in old archives", {120, 84, 60}, Icon::Magnifier},
        {1005, "Night Garden", "Match the glowing flowers", {64, 140, 96}, Icon::Star},
        {1006, "Coin Cove", "Dive for sunken treasure", {184, 150, 52}, Icon::Coin},
    };
    return list;
}

// Ends with a slash because file names are appended directly.
const char* baseUrl = "http://127.0.0.1:18080/promo/";

// Nearly all measures are fractions of the size, so the same drawing serves the 114 icon and the
// 180 one on the full picture.
void iconPicture(cairo_t* cr, const App& a, double size)
{
    fillRoundedGradient(cr, 2, 2, size - 4, size - 4, size * 0.22, mix(a.colour, palette::white, 0.3),
                        a.colour);
    strokeRounded(cr, 4, 4, size - 8, size - 8, size * 0.2, palette::white, 2, 0.5);
    drawIcon(cr, a.icon, size / 2, size * 0.46, size * 0.56);
    // Takes the first byte of the name as its initial, so a name must not be empty and must begin
    // with a plain ASCII letter.
    drawText(cr, std::string(1, a.name[0]), size * 0.8, size * 0.8,
             {Face::SerifBold, size * 0.2, palette::white, 1, 2, palette::navyDeep});
}

void fullPicture(cairo_t* cr, const App& a, double w, double h)
{
    // The rounded clip trims the whole background, and the restore lifts it before the icon and
    // text are drawn.
    cairo_save(cr);
    roundedRectPath(cr, 0, 0, w, h, 24);
    cairo_clip(cr);
    art::nightSky(cr, w, h, static_cast<uint32_t>(a.id));
    cairo_rectangle(cr, 0, 0, w, h);
    setColor(cr, a.colour, 0.35);
    cairo_fill(cr);
    art::skyline(cr, w, h * 0.72, 200, static_cast<uint32_t>(a.id), palette::navyDeep, 0.3);
    // The ground starts at 504 of 700 and is given the full height, so it runs past the bottom;
    // the clip cuts it off.
    cairo_rectangle(cr, 0, h * 0.72, w, h);
    setColor(cr, palette::navyDeep);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_save(cr);
    cairo_translate(cr, w / 2 - 90, 90);
    iconPicture(cr, a, 180);
    cairo_restore(cr);
    TextStyle title{Face::SerifBold, 58, palette::paper, 1, 4, palette::navyDeep, true};
    drawText(cr, a.name, w / 2, 340, title);
    drawText(cr, a.line, w / 2, 400, {Face::SerifItalic, 28, palette::paper, 0.9});
    fillRoundedGradient(cr, w / 2 - 130, h - 150, 260, 70, 35, palette::signalLight, palette::signal);
    drawText(cr, "FREE", w / 2, h - 115, {Face::SansBold, 34, palette::white, 1, 2, palette::signalDark});
}

// Readers find entries by their place in the array, not by a key, so the order of the pushes is
// part of the format.
std::string document()
{
    Json doc = Json::array();
    doc.push("Sample catalogue of the Diffcase desktop demo and tests");
    doc.push(Json(Json::Array{3, 30, 1, 0, 0, 0})); // version, then the five switches
    // A leading 0 comes before the ids, giving 0, 1002, 1003 and so on to 1006.
    Json promoted = Json(Json::Array{0});
    for (const App& a : apps()) promoted.push(a.id);
    doc.push(std::move(promoted));
    doc.push(Json(Json::Array{0, 1004, 1002, 1006, 0, 0}));
    for (const App& a : apps()) {
        std::string id = std::to_string(a.id);
        // The picture names built here must match the files addPromotionJobs writes, such as
        // full_1002.png and icon_1002.png.
        doc.push(Json(Json::Array{a.id, 0, "https://store.example/apps/com.lanternrow.app" + id,
                                  std::string(baseUrl) + "full_" + id + ".png",
                                  std::string(baseUrl) + "icon_" + id + ".png", a.name}));
    }
    return doc.dump();
}

} // namespace

void addPromotionJobs(Jobs& jobs, const Output& out)
{
    jobs.push_back({"promo/config_1001.json", [out] { out.bytes("promo/config_1001.json", document()); }});
    // Each drawing function captures its own copy of the app, though the loop variable is a
    // reference.
    for (const App& a : apps()) {
        std::string id = std::to_string(a.id);
        pictureJob(jobs, out, "promo/icon_" + id + ".png", 114, 114,
                   [a](cairo_t* cr, double w, double) { iconPicture(cr, a, w); });
        pictureJob(jobs, out, "promo/full_" + id + ".png", 560, 700,
                   [a](cairo_t* cr, double w, double h) { fullPicture(cr, a, w, h); });
    }
}

} // namespace content

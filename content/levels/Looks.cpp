/*
 * Answers two questions about an object from fixed tables: which colours it keeps in any chapter,
 * and how its size compares with other props. Both functions look the object up by name, and each
 * keeps its own tables, built on the first call that needs them. An unlisted name is no error: for
 * colours it falls back on the object's kind, for size on 1.0.
 */
#include "content/levels/Looks.h"

#include <map>
#include <string>

namespace content::levels {

// The name decides before the kind, so a listed plant such as a rose would keep its own reds and
// pinks instead of the greens. The result points into a static table: it stays valid for the whole
// run and the caller must not delete it.
const std::vector<Rgb>* naturalColours(const objects::ObjectInfo& object)
{
    static const std::vector<Rgb> greens{{84, 150, 82}, {52, 110, 60},   {130, 178, 90},
                                         {40, 92, 70},  {170, 200, 110}, {30, 70, 50}};
    static const std::vector<Rgb> woods{
        {150, 102, 62}, {104, 68, 42}, {196, 150, 100}, {80, 56, 40}, {220, 186, 130}};
    static const std::vector<Rgb> iron{
        {60, 64, 72}, {30, 34, 40}, {120, 126, 136}, {40, 72, 60}, {170, 176, 186}};
    // The shared lists are copied in here, so they have to be declared above this map. A misspelt
    // name compiles and simply never matches. The transparent std::less<> lets find compare a name
    // that is not a std::string without building one.
    static const std::map<std::string, std::vector<Rgb>, std::less<>> byName{
        {"cat", {{214, 140, 70}, {50, 48, 52}, {140, 140, 146}, {236, 232, 224}, {120, 84, 60}}},
        {"dog", {{170, 120, 80}, {90, 64, 48}, {230, 214, 186}, {60, 56, 58}, {200, 170, 120}}},
        {"gull", {{240, 240, 236}, {176, 182, 190}, {110, 116, 126}}},
        {"duck", {{150, 110, 70}, {236, 232, 220}, {90, 120, 80}, {60, 52, 46}}},
        {"bird",
         {{170, 90, 60}, {80, 110, 170}, {200, 60, 50}, {120, 100, 80}, {230, 190, 60}, {50, 50, 60}}},
        {"bollard", iron},
        {"anchor", iron},
        {"street_lamp", iron},
        {"barrel", woods},
        {"crate", woods},
        {"firewood", woods},
        {"oar", woods},
        {"rolling_pin", woods},
        {"apple", {{200, 40, 40}, {120, 180, 60}, {236, 196, 70}}},
        {"cheese", {{240, 200, 90}, {250, 226, 150}, {220, 150, 60}}},
        {"fish", {{150, 170, 190}, {90, 120, 150}, {206, 150, 110}}},
        {"rose", {{200, 30, 50}, {244, 200, 210}, {250, 230, 120}, {120, 20, 40}}},
    };
    auto it = byName.find(object.name);
    if (it != byName.end()) return &it->second;
    // Reached only by names missing from the table, so a new plant gets greens without an entry of
    // its own.
    if (object.kind == objects::Kind::Plant) return &greens;
    return nullptr;
}

// The factors run from 0.55 for an old coin to 1.4 for a gramophone. An apple at 0.62 beside a
// table lamp at 1.35 makes the lamp's factor about 2.2 times the apple's.
double naturalSize(const objects::ObjectInfo& object)
{
    static const std::map<std::string, double, std::less<>> sizes{
        {"apple", 0.62},
        {"old_coin", 0.55},
        {"jewel", 0.6},
        {"key", 0.8},
        {"glove", 0.75},
        {"mitten", 0.75},
        {"teacup", 0.8},
        {"mug", 0.75},
        {"coffee_cup", 0.75},
        {"letter", 0.8},
        {"bookmark", 0.7},
        {"ticket", 0.8},
        {"receipt", 0.7},
        {"room_key", 0.7},
        {"luggage_tag", 0.7},
        {"typewriter_key", 0.6},
        {"press_badge", 0.75},
        {"passport", 0.75},
        {"boarding_pass", 0.85},
        {"sunglasses", 0.8},
        {"pocket_watch", 0.7},
        {"clock_hand", 0.8},
        {"spring", 0.7},
        {"gear", 0.8},
        {"ink_bottle", 0.7},
        {"jam_jar", 0.75},
        {"sugar_bowl", 0.8},
        {"seed_packet", 0.75},
        {"trowel", 0.8},
        {"paint_brush", 0.9},
        {"quill_pen", 0.85},
        {"safe_dial", 0.8},
        {"fingerprint_card", 0.85},
        {"ball", 0.8},
        {"butterfly", 0.7},
        {"snow_globe", 0.8},
        {"cheese", 0.85},
        {"bell", 0.8},
        {"rose", 0.9},
        {"ice_cream", 0.8},
        {"net_float", 0.8},
        {"bird", 0.75},
        {"pipe", 0.8},
        {"magnifier", 0.85},
        {"candle", 0.95},
        {"scale_weight", 0.8},
        {"headphones", 0.9},
        {"lamp_lens", 0.9},
        {"table_lamp", 1.35},
        {"vase", 1.15},
        {"gramophone", 1.4},
        {"candelabra", 1.3},
        {"statue_bust", 1.3},
        {"suitcase", 1.3},
        {"toolbox", 1.15},
        {"potted_plant", 1.25},
        {"basket", 1.1},
        {"bucket", 1.1},
        {"crate", 1.3},
        {"barrel", 1.3},
        {"watering_can", 1.1},
        {"flower_pot", 1.05},
        {"firewood", 1.1},
        {"rope_coil", 1.1},
        {"anchor", 1.2},
        {"spotlight", 1.2},
        {"telephone", 1.0},
        {"music_box", 1.0},
        {"book_row", 1.2},
        {"kettle", 1.05},
        {"teapot", 1.0},
        {"lantern", 1.1},
        {"cactus", 1.1},
        {"travel_pillow", 1.0},
        {"camera", 1.0},
        {"oar", 1.3},
    };
    auto it = sizes.find(object.name);
    // An entry of 1.0 in the table gives the same result as no entry.
    return it == sizes.end() ? 1.0 : it->second;
}

} // namespace content::levels

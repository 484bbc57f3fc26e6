/*
 * Holds the fixed looks of the twenty chapters and hands out one of them by chapter number. The
 * first call of themeOf has makeThemes build the whole table, and later calls read that same
 * table. Each entry is filled by one braced assignment, in the order of the fields, and some
 * entries then have single fields set by name. The colour lists at the top are copied into the
 * entries that name them, so editing one list changes several chapters at once.
 */
#include "content/levels/Theme.h"

#include <array>
#include <stdexcept>

namespace content::levels {

using backdrop::FloorPattern;
using backdrop::Sky;
using backdrop::WallPattern;

namespace {

// Prop colours mix light and dark shades, so that a recolour can always find a partner
// with a clearly different lightness.
const std::vector<Rgb> warmProps{{196, 64, 52}, {236, 180, 76}, {74, 110, 168}, {246, 236, 214},
                                 {60, 120, 88}, {150, 88, 150}, {232, 132, 96}, {52, 58, 84}};
// Shared by chapters 2, 4, 7, 11, 14, 16 and 17. Keep the spread when editing: by the usual luma
// weights (0.299, 0.587, 0.114), {244, 196, 92} comes to about 199 and {48, 70, 110} to about 68,
// a clear step. {64, 132, 196} and {92, 160, 120} come to about 119 and 135, so those two alone
// would not give a partner of clearly different lightness.
const std::vector<Rgb> coolProps{{64, 132, 196}, {232, 220, 190}, {178, 60, 64},   {92, 160, 120},
                                 {244, 196, 92}, {48, 70, 110},   {200, 120, 170}, {120, 84, 60}};
// Shared by chapters 1, 5, 9, 12 and 18. The light end is {240, 222, 180} and the dark end {64,
// 84, 110} and {128, 70, 50}; removing either end would take away the contrast that recolours rely
// on.
const std::vector<Rgb> earthProps{{170, 96, 58}, {222, 196, 140}, {88, 120, 70}, {196, 78, 60},
                                  {64, 84, 110}, {240, 222, 180}, {128, 70, 50}, {236, 160, 70}};
// All twenty chapters use this one list, so a change here shows through the whole game.
const std::vector<Rgb> brightAccents{
    {246, 214, 120}, {250, 246, 236}, {200, 70, 60}, {70, 120, 180}, {60, 50, 46}};
// Separate from the list of the same name in Looks.cpp, which belongs to wooden props: a change to
// one leaves the other as it is.
const std::vector<Rgb> woods{{150, 102, 62}, {118, 78, 50}, {186, 140, 94}, {96, 64, 46}};
// Two of these, {150, 102, 62} and {186, 140, 94}, are bare browns also found in `woods`; the
// other three are paint. An even pick would therefore give a painted piece three times in five.
const std::vector<Rgb> paintedWoods{
    {150, 102, 62}, {86, 112, 132}, {186, 140, 94}, {120, 60, 56}, {92, 120, 90}};

// The braces fill each entry by position: place kind, wall colours, wall patterns, floor colours,
// floor patterns, skies, then five lists of object names and three lists of colours. Neighbouring
// lists share a type, so two of them swapped by mistake would still compile and only show in the
// pictures. The names are plain strings, and a misspelt one compiles as well.
std::array<Theme, 20> makeThemes()
{
    // The index is the chapter number. A name or sky may stand twice in a list: under an even pick
    // such as Random::pick makes, the quay's Day, Dusk, Day gives day two times in three. Some
    // name lists are empty, as the seats are in every place that is not a room and in the gallery.
    // Code that draws from them must test for that first, because Random::pick takes a remainder
    // by the list's size.
    std::array<Theme, 20> t;

    // 0 The Quiet Flat: a living room.
    t[0] = {PlaceKind::Room,
            {{214, 190, 160}, {170, 196, 186}, {206, 170, 170}, {176, 186, 214}, {222, 206, 150}},
            {WallPattern::Stripes, WallPattern::Plain, WallPattern::Dots, WallPattern::Panels},
            {{160, 112, 74}, {132, 92, 64}},
            {FloorPattern::Planks, FloorPattern::Carpet},
            {Sky::Day, Sky::Dusk, Sky::Night},
            {"table", "side_table", "cabinet", "bookshelf", "fireplace", "desk"},
            {"armchair", "sofa", "chair"},
            {"floor_lamp", "potted_plant", "cat", "potted_palm", "grandfather_clock"},
            {"painting", "portrait", "wall_clock", "photo_frame"},
            {"key", "letter", "glove", "teacup", "photo_frame", "vase", "book", "candle", "table_lamp",
             "teapot", "book_stack", "apple", "mug", "flower_bunch"},
            warmProps,
            brightAccents,
            woods};

    // 1 Corner Café.
    t[1] = {PlaceKind::Room,
            {{236, 214, 176}, {190, 90, 74}, {120, 150, 130}, {226, 196, 130}},
            {WallPattern::Tiles, WallPattern::Bricks, WallPattern::Panels, WallPattern::Plain},
            {{120, 90, 70}, {190, 180, 170}},
            {FloorPattern::Checker, FloorPattern::Planks},
            {Sky::Day, Sky::Dusk},
            {"counter", "table", "side_table", "table"},
            {"chair", "stool"},
            {"potted_palm", "person", "potted_plant", "floor_lamp"},
            {"chalkboard", "wall_clock", "poster", "shop_sign"},
            {"coffee_cup", "receipt", "umbrella", "scarf", "sugar_bowl", "teacup", "teapot", "plate", "vase",
             "newspaper", "bottle", "apple", "mug", "cheese"},
            earthProps,
            brightAccents,
            paintedWoods};

    // 2 Harbour Quay.
    t[2] = {PlaceKind::Quay,
            {{150, 150, 150}, {176, 160, 134}, {120, 130, 140}},
            {WallPattern::Plain},
            {{150, 140, 126}, {128, 126, 122}},
            {FloorPattern::Stone, FloorPattern::Planks},
            {Sky::Day, Sky::Dusk, Sky::Day},
            {"crate", "barrel"},
            {},
            {"bollard", "person", "gull", "street_lamp", "cart", "dog"},
            {"lifebuoy"},
            {"anchor", "rope_coil", "lantern", "crate", "gull_feather", "bucket", "fish", "barrel",
             "net_float", "oar", "bottle", "boot"},
            coolProps,
            brightAccents,
            woods};

    // 3 The Old Library: a reading room.
    t[3] = {PlaceKind::Room,
            {{112, 70, 56}, {70, 92, 80}, {150, 120, 90}, {80, 80, 110}},
            {WallPattern::Panels, WallPattern::Planks, WallPattern::Stripes},
            {{104, 70, 48}, {140, 60, 58}},
            {FloorPattern::Carpet, FloorPattern::Planks},
            {Sky::Night, Sky::Dusk},
            {"desk", "bookshelf", "table", "bookshelf", "cabinet"},
            {"armchair", "chair"},
            {"floor_lamp", "grandfather_clock", "potted_palm", "cat"},
            {"portrait", "painting", "wall_clock", "notice_board"},
            {"book", "magnifier", "candle", "quill_pen", "bookmark", "book_stack", "book_row", "ink_bottle",
             "table_lamp", "letter", "map", "brass_compass"},
            warmProps,
            brightAccents,
            woods};

    // 4 Night Train Platform.
    t[4] = {PlaceKind::Platform,
            {{140, 84, 70}, {110, 110, 120}, {160, 120, 90}},
            {WallPattern::Bricks, WallPattern::Tiles},
            {{150, 146, 140}, {120, 120, 128}},
            {FloorPattern::Stone},
            {Sky::Night, Sky::Dusk},
            {"bench", "luggage_trolley"},
            {},
            {"person", "street_lamp", "person", "dog", "arrow_sign"},
            {"wall_clock", "poster", "shop_sign", "notice_board"},
            {"ticket", "suitcase", "pocket_watch", "hat", "newspaper", "umbrella", "book", "bottle", "scarf",
             "letter", "basket"},
            coolProps,
            brightAccents,
            paintedWoods};

    // 5 Greenhouse Garden.
    t[5] = {PlaceKind::Glasshouse,
            {{190, 222, 210}, {206, 228, 200}},
            {WallPattern::Plain},
            {{150, 130, 110}, {120, 110, 96}},
            {FloorPattern::Stone, FloorPattern::Planks},
            {Sky::Day, Sky::Dusk},
            {"workbench", "table", "bench"},
            {},
            {"potted_palm", "potted_plant", "fern", "cactus", "sunflower", "bush"},
            {},
            {"watering_can", "flower_pot", "trowel", "seed_packet", "butterfly", "cactus", "bucket", "basket",
             "flower_bunch", "rose", "potted_plant"},
            earthProps,
            brightAccents,
            woods};

    // 6 Antique Shop.
    t[6] = {PlaceKind::Room,
            {{120, 60, 64}, {64, 90, 96}, {180, 150, 100}, {90, 70, 110}},
            {WallPattern::Stripes, WallPattern::Panels, WallPattern::Dots},
            {{110, 74, 50}, {96, 60, 50}},
            {FloorPattern::Planks, FloorPattern::Carpet},
            {Sky::Dusk, Sky::Day},
            {"cabinet", "counter", "table", "bookshelf", "piano"},
            {"armchair", "chair"},
            {"grandfather_clock", "floor_lamp", "potted_palm"},
            {"portrait", "painting", "wall_clock"},
            {"vase", "gramophone", "music_box", "brass_compass", "old_coin", "candelabra", "teapot",
             "pocket_watch", "statue_bust", "book_stack", "candle", "jewel"},
            warmProps,
            brightAccents,
            woods};

    // Fields set by name have to follow the braces, because the braced assignment replaces the
    // whole entry and would wipe out anything set before it. Keep the minimum no higher than the
    // maximum: Random::between(3, 5), for one, takes a remainder by 5 - 3 + 1 = 3 and yields 3, 4
    // or 5.
    t[6].minWallItems = 3;
    // The wall list above has three names, so four or five items from it need repeats.
    t[6].maxWallItems = 5;

    // 7 Art Museum: a gallery hall.
    t[7] = {PlaceKind::Room,
            {{230, 226, 214}, {200, 80, 70}, {70, 96, 120}, {180, 196, 176}},
            {WallPattern::Plain, WallPattern::Panels},
            {{170, 130, 90}, {200, 196, 186}},
            {FloorPattern::Planks, FloorPattern::Checker},
            {Sky::Day},
            {"side_table", "bench", "cabinet"},
            {},
            {"velvet_rope_post", "person", "potted_palm", "statue_bust"},
            {"painting", "portrait", "painting", "frame_tag", "poster"},
            {"paint_brush", "palette", "statue_bust", "vase", "book", "jewel", "brass_compass", "candle",
             "flower_bunch"},
            coolProps,
            brightAccents,
            paintedWoods};

    // The sky list still has an entry although no window is allowed: an empty one would make
    // Random::pick divide by zero.
    t[7].maxWindows = 0;
    // Four to six is the highest range set by name in this table. The wall list names "painting"
    // twice in five entries, which under an even pick makes two items in five paintings.
    t[7].minWallItems = 4;
    t[7].maxWallItems = 6;
    // Scale and count draw on the same wall: six items side by side across 720 pixels have 120
    // each, so raising one figure leaves less room for the other.
    t[7].wallItemScale = 1.3;

    // 8 Hotel Lobby.
    t[8] = {PlaceKind::Room,
            {{210, 180, 120}, {120, 60, 60}, {90, 110, 100}, {226, 210, 180}},
            {WallPattern::Panels, WallPattern::Stripes, WallPattern::Plain},
            {{160, 60, 60}, {190, 170, 150}},
            {FloorPattern::Carpet, FloorPattern::Checker},
            {Sky::Night, Sky::Day},
            {"counter", "side_table", "table", "cabinet"},
            {"armchair", "sofa"},
            {"potted_palm", "luggage_trolley", "person", "floor_lamp"},
            {"wall_clock", "painting", "shop_sign", "portrait"},
            {"bell", "room_key", "luggage_tag", "postcard", "suitcase", "vase", "newspaper", "table_lamp",
             "hat", "umbrella", "teacup", "flower_bunch"},
            warmProps,
            brightAccents,
            woods};

    // 9 Market Street.
    t[9] = {PlaceKind::Street,
            {{224, 196, 150}, {180, 110, 90}, {150, 170, 186}, {226, 214, 190}},
            {WallPattern::Plain},
            {{160, 150, 140}, {130, 124, 120}},
            {FloorPattern::Stone},
            {Sky::Day, Sky::Dusk},
            {"market_stall", "market_stall", "table", "crate", "barrel"},
            {},
            {"person", "cart", "street_lamp", "bicycle", "dog", "child", "tree"},
            {"shop_sign"},
            {"apple", "basket", "price_sign", "scale_weight", "flower_bunch", "cheese", "fish", "bottle",
             "jam_jar", "bucket", "flower_pot"},
            earthProps,
            brightAccents,
            paintedWoods};

    // 10 Theatre Backstage.
    t[10] = {PlaceKind::Room,
             {{60, 50, 64}, {110, 40, 50}, {70, 66, 60}},
             {WallPattern::Planks, WallPattern::Bricks, WallPattern::Plain},
             {{110, 80, 56}, {80, 70, 66}},
             {FloorPattern::Planks},
             {Sky::Night},
             {"table", "cabinet", "desk", "counter"},
             {"chair", "stool"},
             {"floor_lamp", "person", "spotlight", "potted_plant"},
             {"poster", "portrait", "wall_clock"},
             {"mask", "rose", "spotlight", "costume_hat", "script", "candle", "hat", "vase", "bottle",
              "flower_bunch", "book", "glove"},
             warmProps,
             brightAccents,
             paintedWoods};

    t[10].maxWindows = 0;
    // No other entry sets this, so the rest keep the default from Theme.
    t[10].stageCurtains = true;
    // The maximum keeps its default here, so this figure must not rise above that default.
    t[10].minWallItems = 3;

    // 11 Fishing Village.
    t[11] = {PlaceKind::Village,
             {{236, 226, 206}, {170, 200, 220}, {230, 180, 150}, {200, 220, 190}},
             {WallPattern::Plain},
             {{170, 160, 140}, {140, 130, 116}},
             {FloorPattern::Stone, FloorPattern::Planks},
             {Sky::Day, Sky::Dusk},
             {"barrel", "crate", "bench"},
             {},
             {"person", "cat", "gull", "bollard", "street_lamp", "child"},
             {"lifebuoy"},
             {"fish", "net_float", "boot", "bucket", "oar", "rope_coil", "basket", "lantern", "anchor",
              "bottle", "crate"},
             coolProps,
             brightAccents,
             paintedWoods};

    // 12 Clock Tower Workshop.
    t[12] = {PlaceKind::Room,
             {{120, 110, 96}, {90, 100, 110}, {150, 120, 80}},
             {WallPattern::Bricks, WallPattern::Planks, WallPattern::Plain},
             {{110, 90, 70}, {100, 96, 90}},
             {FloorPattern::Planks, FloorPattern::Stone},
             {Sky::Day, Sky::Dusk, Sky::Night},
             {"workbench", "cabinet", "table", "workbench"},
             {"stool"},
             {"grandfather_clock", "floor_lamp", "cat"},
             {"wall_clock", "notice_board", "wall_clock"},
             {"gear", "wrench", "spring", "clock_hand", "oil_can", "hammer", "toolbox", "pocket_watch",
              "lantern", "magnifier", "bottle", "candle"},
             earthProps,
             brightAccents,
             woods};

    // Chapter 17 sets this as well. The flag is independent of the wall patterns: chapter 15 has
    // plank walls and leaves it at the default, so a new chapter with bare walls has to set it for
    // itself.
    t[12].wallpaper = false; // bare bricks and boards

    // 13 Manor Kitchen.
    t[13] = {PlaceKind::Room,
             {{236, 226, 200}, {190, 210, 200}, {220, 190, 150}},
             {WallPattern::Tiles, WallPattern::Bricks, WallPattern::Plain},
             {{170, 120, 90}, {150, 150, 150}},
             {FloorPattern::Checker, FloorPattern::Stone},
             {Sky::Day, Sky::Dusk},
             {"counter", "table", "cabinet", "fireplace"},
             {"chair", "stool"},
             {"cat", "potted_plant", "person"},
             {"wall_clock", "painting"},
             {"kettle", "rolling_pin", "cheese", "jam_jar", "ladle", "teapot", "plate", "apple", "bottle",
              "basket", "mug", "bucket", "sugar_bowl"},
             warmProps,
             brightAccents,
             paintedWoods};

    // 14 Airport Lounge.
    t[14] = {PlaceKind::Room,
             {{200, 210, 220}, {150, 170, 190}, {226, 220, 206}},
             {WallPattern::Panels, WallPattern::Plain, WallPattern::Tiles},
             {{110, 120, 140}, {180, 176, 170}},
             {FloorPattern::Carpet, FloorPattern::Checker},
             {Sky::Day, Sky::Dusk, Sky::Night},
             {"side_table", "counter", "table", "bench"},
             {"sofa", "armchair"},
             {"potted_palm", "person", "luggage_trolley", "arrow_sign"},
             {"shop_sign", "wall_clock", "poster"},
             {"passport", "boarding_pass", "headphones", "sunglasses", "travel_pillow", "suitcase",
              "coffee_cup", "newspaper", "camera", "hat", "bottle"},
             coolProps,
             brightAccents,
             paintedWoods};

    // Three chapters set a view of their own: this one, 15 and 17. The rest keep the default.
    t[14].view = backdrop::View::Airfield;
    // Applied to both width and height, 2.0 makes four times the area, which is why this goes
    // together with the limit of one window below.
    t[14].windowScale = 2.0;
    // This is an upper limit only and does not by itself promise a window.
    t[14].maxWindows = 1;

    // 15 Winter Cabin.
    t[15] = {PlaceKind::Room,
             {{150, 100, 66}, {170, 120, 80}, {130, 90, 60}},
             {WallPattern::Planks},
             {{120, 84, 56}, {100, 70, 50}},
             {FloorPattern::Planks, FloorPattern::Carpet},
             {Sky::Night, Sky::Day, Sky::Dusk},
             {"fireplace", "table", "cabinet", "side_table"},
             {"armchair", "chair"},
             {"dog", "floor_lamp", "potted_plant"},
             {"painting", "wall_clock", "portrait"},
             {"mitten", "snow_globe", "firewood", "mug", "lantern", "teapot", "candle", "book", "scarf",
              "kettle", "boot", "apple"},
             warmProps,
             brightAccents,
             woods};

    // The number of windows stays at its default here, unlike in chapters 14 and 17, which also
    // change the view but allow one at most.
    t[15].view = backdrop::View::Snow;

    // 16 Newspaper Office.
    t[16] = {PlaceKind::Room,
             {{200, 196, 180}, {140, 150, 140}, {180, 170, 150}},
             {WallPattern::Panels, WallPattern::Plain, WallPattern::Bricks},
             {{120, 100, 80}, {90, 90, 96}},
             {FloorPattern::Planks, FloorPattern::Checker},
             {Sky::Day, Sky::Dusk},
             {"desk", "desk", "cabinet", "table"},
             {"chair"},
             {"person", "floor_lamp", "potted_plant"},
             {"notice_board", "wall_clock", "poster"},
             {"typewriter_key", "camera", "ink_bottle", "press_badge", "telephone", "newspaper", "letter",
              "coffee_cup", "book_stack", "table_lamp", "case_file", "magnifier"},
             coolProps,
             brightAccents,
             woods};

    // 17 Lighthouse room.
    t[17] = {PlaceKind::Room,
             {{200, 206, 200}, {170, 190, 200}, {220, 200, 170}},
             {WallPattern::Planks, WallPattern::Plain, WallPattern::Bricks},
             {{130, 100, 76}, {110, 110, 110}},
             {FloorPattern::Planks, FloorPattern::Stone},
             {Sky::Night, Sky::Dusk, Sky::Day},
             {"table", "cabinet", "desk", "side_table", "bookshelf"},
             {"chair", "stool"},
             {"cat", "floor_lamp", "barrel", "potted_plant"},
             {"lifebuoy", "painting", "wall_clock", "portrait"},
             {"lamp_lens", "spyglass", "map", "bottle", "sailor_cap", "lantern", "brass_compass", "book",
              "rope_coil", "anchor", "mug", "candle"},
             coolProps,
             brightAccents,
             paintedWoods};

    t[17].view = backdrop::View::Sea;
    t[17].maxWindows = 1;
    t[17].wallpaper = false; // whitewashed boards and bricks
    // The wall list has four different names, so three items can be had without a repeat.
    t[17].minWallItems = 3;

    // 18 City Park.
    t[18] = {PlaceKind::Park,
             {{120, 170, 90}, {100, 150, 80}},
             {WallPattern::Plain},
             {{200, 184, 150}, {176, 164, 140}},
             {FloorPattern::Stone},
             {Sky::Day, Sky::Dusk},
             {"bench", "market_stall", "bench", "table"},
             {},
             {"tree", "person", "child", "dog", "duck", "street_lamp", "bush", "bicycle", "sunflower",
              "flower_bed"},
             {"bench_plaque"},
             {"kite", "ball", "ice_cream", "bird", "basket", "flower_bunch", "book", "umbrella", "hat",
              "apple", "newspaper"},
             earthProps,
             brightAccents,
             paintedWoods};

    // 19 The Detective's Office.
    t[19] = {PlaceKind::Room,
             {{90, 100, 90}, {120, 96, 80}, {70, 80, 100}, {180, 160, 120}},
             {WallPattern::Panels, WallPattern::Stripes, WallPattern::Plain},
             {{100, 70, 50}, {120, 50, 50}},
             {FloorPattern::Planks, FloorPattern::Carpet},
             {Sky::Night, Sky::Dusk},
             {"desk", "cabinet", "bookshelf", "side_table"},
             {"armchair", "chair"},
             {"floor_lamp", "potted_palm", "grandfather_clock", "cat"},
             {"notice_board", "portrait", "wall_clock", "painting"},
             {"fingerprint_card", "pipe", "case_file", "safe_dial", "jewel", "magnifier", "telephone",
              "table_lamp", "book_stack", "letter", "hat", "mug", "ink_bottle"},
             warmProps,
             brightAccents,
             woods};
    // Nothing checks that every index was assigned. If the array grew without a new block above,
    // the extra entry would go out with empty lists and no error.
    return t;
}

} // namespace

// Chapters count from 0 to 19. The reference leads into a table that lives until the program ends,
// so callers may keep it, and two calls for the same chapter give the same object.
const Theme& themeOf(int chapter)
{
    // Built once, on the first call, even if that call has a bad chapter number. The colour lists
    // above are ordinary globals and must exist by then, so do not call this from the initialiser
    // of a global in another source file.
    static const std::array<Theme, 20> themes = makeThemes();
    // The 20 here, the array sizes in this file and `chapterCount` in LevelGeometry.h have to
    // change together. Both -1 and 20 throw, with the number in the message.
    if (chapter < 0 || chapter >= 20) throw std::out_of_range("no chapter " + std::to_string(chapter));
    // operator[] makes no range check of its own, so the test above has to come first.
    return themes[chapter];
}

} // namespace content::levels

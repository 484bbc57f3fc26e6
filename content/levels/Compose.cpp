/*
 * Turns a scene request into a picture plan: a backdrop function plus lists of items, surfaces and
 * wallpaper motifs. The chapter's theme supplies colours and object names, one method per kind of
 * place sets the backdrop and lays out the things, then the clue is put down and the surfaces are
 * filled. Choices come from one shared Random, so the order of draws is part of the result: a draw
 * added or moved changes what comes after it. Backdrop functions run later, so they carry copies
 * and, where they scatter things, a seed of their own.
 */
#include "content/levels/Compose.h"

#include "content/checker/PictureDiff.h"
#include "content/levels/LevelGeometry.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace content::levels {

namespace bd = backdrop;

namespace {

constexpr double W = pictureWidth;
constexpr double H = pictureHeight;

// Where props stand on a piece of furniture: the top at `topAt` of its height, spanning
// `topWidth` of its width.
struct Top {
    double at;
    double width;
};

// Pieces listed here offer their top as a surface; a piece that is missing is just put down. A
// bench 150 high holds props at 75, half its height, over 80 percent of its width.
const std::map<std::string, Top, std::less<>>& tops()
{
    static const std::map<std::string, Top, std::less<>> t{
        {"table", {0.98, 0.9}},   {"side_table", {0.98, 0.85}},    {"desk", {0.98, 0.92}},
        {"cabinet", {0.99, 0.9}}, {"counter", {0.98, 0.94}},       {"workbench", {0.98, 0.9}},
        {"piano", {0.98, 0.9}},   {"fireplace", {0.98, 0.9}},      {"market_stall", {0.42, 0.9}},
        {"bench", {0.5, 0.8}},    {"bookshelf", {0.98, 0.9}},      {"crate", {0.98, 0.9}},
        {"barrel", {0.98, 0.7}},  {"luggage_trolley", {0.2, 0.6}},
    };
    return t;
}

// Builds one scene. The constructor settles the look of the place; compose() does the rest and
// moves the scene out, so an object is good for one call.
class Composer {
public:
    Composer(const SceneRequest& request, Random& random)
        : req_(request), theme_(themeOf(request.chapter)), r_(random), b_(scene_, random, request.sizeScale)
    {
        scene_.props = theme_.props;
        scene_.colours = theme_.colours;
        scene_.accents = theme_.accents;
        // The level and a draw of 0 to 7 are added and wrapped to the list, which must not be
        // empty. With five walls, level 4 and a draw of 6, 18 % 5 picks index 3.
        wall_ = theme_.walls[(request.level * 3 + r_.between(0, 7)) % theme_.walls.size()];
        floorColour_ = r_.pick(theme_.floors);
        wallPattern_ = r_.pick(theme_.wallPatterns);
        floorPattern_ = r_.pick(theme_.floorPatterns);
        sky_ = theme_.skies[(request.level + r_.between(0, 3)) % theme_.skies.size()];
        wood_ = r_.pick(theme_.woods);
        busy_ = request.busy;
        scene_.busy = busy_;
        // Busy scenes lay tiles on many floors.
        if (busy_ > 0.3 && r_.chance(busy_ * 0.6)) floorPattern_ = bd::FloorPattern::Mosaic;
    }

    // clueItem receives the clue's index in the scene's items, or -1 when the request names no
    // clue.
    ComposedScene compose(int& clueItem)
    {
        switch (theme_.kind) {
        case PlaceKind::Room: room(); break;
        case PlaceKind::Quay: quay(); break;
        case PlaceKind::Village: village(); break;
        case PlaceKind::Street: street(); break;
        case PlaceKind::Platform: platform(); break;
        case PlaceKind::Glasshouse: glasshouse(); break;
        case PlaceKind::Park: park(); break;
        }
        // The clue goes down before the ordinary props, while the surfaces are not yet filled.
        clueItem = placeClue();
        b_.fillSurfaces(0.8 + 0.17 * busy_, busy_);
        if (!shelves_.empty()) {
            // The boards must be painted over the finished wall, so the place's backdrop is
            // wrapped: the new function calls the old one and then adds the boards.
            auto base = std::move(scene_.backdrop);
            auto shelves = shelves_;
            Rgb board = shade(wood_, 0.1);
            scene_.backdrop = [base, shelves, board](cairo_t* cr) {
                base(cr);
                for (const auto& s : shelves) bd::shelfBoard(cr, s[0], s[1], s[2], board);
            };
        }
        // scene_ is a member, so without the explicit move it would be copied.
        return std::move(scene_);
    }

private:
    double propSize() const { return 58 * req_.sizeScale; }
    // 0 up to the middle chapters, rising to 1 in the last: crowds of small things.
    double crowd() const { return std::clamp((busy_ - 0.7) / 0.3, 0.0, 1.0); }

    // At least seven times in ten the scene's own wood, which ties the furniture together;
    // otherwise a pick from the theme's woods, which may be the same one.
    Look woodLook()
    {
        Look l = b_.randomLook();
        l.main = r_.chance(0.7) ? wood_ : r_.pick(theme_.woods);
        return l;
    }

    // A piece of furniture of the given height with its top as a surface.
    void furniture(const std::string& name, double x, double base, double height)
    {
        // A piece without an entry gets no surface, and the false marks it as not changeable.
        auto t = tops().find(name);
        if (t == tops().end()) {
            b_.put(name, x, base, height, woodLook(), false);
            return;
        }
        b_.furniture(name, x, base, height, woodLook(), t->second.at, t->second.width, propSize());
    }

    // Lays a row of big things along a floor line from x0 to x1: furniture with seats and
    // standing things between them.
    void floorRow(double x0, double x1, double base, double furnitureHeight)
    {
        // Remembers where the lists end, so that just what packRow adds is moved.
        const size_t firstItem = scene_.items.size(), firstSurface = scene_.surfaces.size();
        packRow(x0, x1, base, furnitureHeight);
        // The row was packed from the left: spread what is left over on both sides.
        double right = x0;
        for (size_t i = firstItem; i < scene_.items.size(); ++i)
            right = std::max(right, scene_.items[i].placement.bounds().right());
        // The row moves by 20 to 80 percent of the space left over: with 100 free, by 20 to 80.
        // The max stops a row that already reaches x1 from moving left.
        double shift = std::max(0.0, x1 - right) * r_.range(0.2, 0.8);
        for (size_t i = firstItem; i < scene_.items.size(); ++i) scene_.items[i].placement.x += shift;
        // Surfaces move by the same amount as their furniture, or the props placed on them later
        // would stand beside it.
        for (size_t i = firstSurface; i < scene_.surfaces.size(); ++i) {
            scene_.surfaces[i].x0 += shift;
            scene_.surfaces[i].x1 += shift;
        }
    }

    // Walks x from left to right and puts down at most one thing a pass. While pieces of furniture
    // are left, a seat or standing thing is followed by furniture, because since is then 1. Every
    // pass moves x or next forward, so the loop ends.
    void packRow(double x0, double x1, double base, double furnitureHeight)
    {
        std::vector<std::string> pieces = theme_.furniture;
        r_.shuffle(pieces);
        double x = x0 + r_.range(0, 30);
        size_t next = 0;
        int since = 0;
        while (x < x1 - 40) {
            // One roll serves two tests. With furniture left and since at 0, below 0.55 means
            // furniture, from there to 0.8 a seat, and above that a standing thing. Once the
            // furniture is used up, seats take everything below 0.8, if the theme has them.
            double roll = r_.unit();
            if (next < pieces.size() && (since >= 1 || roll < 0.55)) {
                const auto& o = objects::objectNamed(pieces[next]);
                double h = furnitureHeight * r_.range(0.9, 1.08);
                // Tall and low pieces are scaled from the common height: 160 gives a bookshelf of
                // 200 and a crate of 88.
                if (pieces[next] == "bookshelf" || pieces[next] == "cabinet") h *= 1.25;
                if (pieces[next] == "crate" || pieces[next] == "barrel") h *= 0.55;
                double w = o.aspect * h;
                if (x + w > x1) {
                    ++next; // too wide for what is left; something smaller may fit
                    continue;
                }
                furniture(pieces[next], x + w / 2, base, h);
                ++next;
                since = 0;
                // Busy scenes close the gaps: 14 to 40 shrinks to 5.6 to 16 at busy 1.
                x += w + r_.range(14, 40) * (1 - 0.6 * busy_);
            } else if (!theme_.seats.empty() && roll < 0.8) {
                const auto& o = objects::objectNamed(r_.pick(theme_.seats));
                // The aspect is width over height, so drawing a wide seat at 0.85 of the height
                // also makes it take less of the row.
                double h = furnitureHeight * (o.aspect > 1.5 ? 0.85 : 1.0) * r_.range(0.9, 1.05);
                double w = o.aspect * h;
                if (x + w > x1) {
                    // The next pass rolls again and may pick something narrower, until 40 or less
                    // is left.
                    x += 20;
                    continue;
                }
                auto [flip, look] = mirrorAndLook(o);
                b_.put(o.name, x + w / 2, base + 4, h, look, true, flip);
                since++;
                x += w + r_.range(10, 30);
            } else if (!theme_.standing.empty()) {
                const auto& o = objects::objectNamed(r_.pick(theme_.standing));
                double h = standingHeight(o, furnitureHeight);
                double w = o.aspect * h;
                if (x + w > x1) {
                    x += 20;
                    continue;
                }
                auto [flip, look] = mirrorAndLook(o);
                // Lower in the picture means nearer, so these stand 2 to 10 in front of the
                // furniture.
                double y = base + r_.range(2, 10);
                b_.put(o.name, x + w / 2, y, h, look, true, flip);
                since++;
                x += w + r_.range(12, 34);
            } else {
                // Nothing was on offer for this roll. Without this step a theme with neither seats
                // nor standing things would loop forever.
                x += 40;
            }
        }
    }

    // Whether a thing of the row is mirrored, and its look: drawn in this order.
    std::pair<bool, Look> mirrorAndLook(const objects::ObjectInfo& o)
    {
        // Symmetrical objects take no number here, so the kind of object picked also changes the
        // draws that follow.
        bool flip = o.asymmetric && r_.chance(0.5);
        Look look = b_.randomLook();
        return {flip, look};
    }

    // Standing things further back, drawn smaller, before the main row. Things too far
    // back to carry a fair change are drawn but not `changeable`.
    void backRow(double base, double furnitureHeight, double scale, bool changeable = true)
    {
        if (theme_.standing.empty()) return;
        double x = r_.range(20, 120);
        while (x < W - 40) {
            const auto& o = objects::objectNamed(r_.pick(theme_.standing));
            double h = standingHeight(o, furnitureHeight) * scale;
            double w = o.aspect * h;
            // Ends at the first thing that does not fit, where packRow would go on and try a
            // narrower one.
            if (x + w > W - 16) break;
            bool flip = o.asymmetric && r_.chance(0.5);
            Look look = b_.randomLook();
            b_.put(o.name, x + w / 2, base, h, look, changeable, flip);
            // At busy 1 the gaps shrink to a quarter, 17.5 to 47.5.
            x += w + r_.range(70, 190) * (1 - 0.75 * busy_);
        }
    }

    // Sizes things against the furniture beside them: at a furniture height of 150 a person is
    // 217.5 to 240 high, an animal 57 to 72 and a tree 255 to 300.
    double standingHeight(const objects::ObjectInfo& o, double furnitureHeight)
    {
        switch (o.kind) {
        case objects::Kind::Person: return furnitureHeight * r_.range(1.45, 1.6);
        case objects::Kind::Animal: return furnitureHeight * r_.range(0.38, 0.48);
        case objects::Kind::Lamp: return furnitureHeight * r_.range(1.3, 1.5);
        case objects::Kind::Vehicle: return furnitureHeight * r_.range(0.8, 0.95);
        case objects::Kind::Plant:
            return furnitureHeight * (o.name == "tree" ? r_.range(1.7, 2.0) : r_.range(0.75, 1.1));
        case objects::Kind::Furniture: return furnitureHeight * (o.name == "grandfather_clock" ? 1.6 : 1.0);
        default: return furnitureHeight * r_.range(0.6, 0.8);
        }
    }

    // Things hung on a wall between y0 and y1, kept clear of the given x spans.
    void wallItems(double y0, double y1, const std::vector<std::pair<double, double>>& busy, int count,
                   const std::vector<Box>& blocked = {})
    {
        if (theme_.wallItems.empty()) return;
        // At most 80 tries, so a crowded wall ends up with fewer than count things instead of
        // being searched forever.
        for (int tries = 0, placed = 0; tries < 80 && placed < count; ++tries) {
            const auto& o = objects::objectNamed(r_.pick(theme_.wallItems));
            // The square root makes wall things grow more slowly than props: a sizeScale of 1.44
            // enlarges them 1.2 times. The cap at y1 - y0 keeps the range for base from turning
            // upside down.
            double h = std::min(y1 - y0, r_.range(70, 100) * std::sqrt(req_.sizeScale) *
                                             theme_.wallItemScale * (1 - 0.3 * busy_));
            double w = o.aspect * h;
            double x = r_.range(30 + w / 2, W - 30 - w / 2);
            double base = r_.range(y0 + h, y1);
            // The thing with 14 clear on every side.
            Box bx{x - w / 2 - 14, base - h - 14, w + 28, h + 28};
            // Spans in busy block the whole height of the wall, boxes in blocked just their own
            // area, and things already in the scene block as well.
            bool clear = std::none_of(busy.begin(), busy.end(),
                                      [&](auto s) { return bx.x < s.second && s.first < bx.right(); });
            for (const Box& b : blocked) clear = clear && !b.intersects(bx);
            for (const Item& it : scene_.items)
                if (it.placement.bounds().intersects(bx)) clear = false;
            if (!clear) continue;
            bool flip = o.asymmetric && r_.chance(0.5);
            Look look = b_.randomLook();
            int i = b_.put(o.name, x, base, h, look, true, flip);
            scene_.items[i].placement.shadow = false;
            ++placed;
        }
    }

    // A grid of wallpaper motifs between y0 and y1, denser in busier scenes. Motifs clear of
    // `keepOut` are offered to pattern differences; the others are printed all the same.
    std::vector<Placement> wallpaper(double y0, double y1, const std::vector<Box>& keepOut)
    {
        std::vector<Placement> all;
        const objects::ObjectInfo& motif = objects::objectNamed("wall_motif");
        // 74 apart in a quiet scene, 48 at busy 1. Rows are 0.8 of that apart.
        double step = std::round(74 - 26 * busy_);
        double size = std::round(r_.range(30, 34));
        double wallL = checker::lightness(wall_.r, wall_.g, wall_.b);
        Look look;
        // Light walls get a darker motif and dark walls a lighter one, so that it shows on either.
        look.main = wallL > 55 ? shade(wall_, 0.32) : objects::tint(wall_, 0.4);
        look.accent = wallL > 55 ? objects::tint(wall_, 0.35) : shade(wall_, 0.3);
        look.variant = (req_.chapter + r_.between(0, 1)) % 4;
        // Stops before a row whose foot would reach y1. Odd rows are moved sideways by half a
        // step.
        for (int row = 0; y0 + row * step * 0.8 + size < y1; ++row) {
            double base = y0 + row * step * 0.8 + size;
            for (double x = (row % 2 ? step / 2 : 0) + step / 2; x < W; x += step) {
                Placement p{&motif, x, base, size, look, false, false};
                all.push_back(p);
                // With this margin of 4, motifs near an opening, a shelf or the picture's edge
                // stay out of scene_.motifs; they remain in the returned list, which the backdrop
                // prints.
                Box b = p.bounds().grown(4);
                bool clear = b.x > 0 && b.right() < W &&
                             std::none_of(keepOut.begin(), keepOut.end(),
                                          [&](const Box& k) { return k.intersects(b); });
                if (clear) scene_.motifs.push_back(p);
            }
        }
        return all;
    }

    // A wall shelf (drawn with the backdrop) that props stand on.
    void shelf(double x0, double x1, double y)
    {
        // The board is just noted here; compose() paints it at the end. The surface stops 6 short
        // of either end, so props stay off the tips.
        shelves_.push_back({x0, x1, y});
        b_.surface(x0 + 6, x1 - 6, y, propSize() * 0.85);
    }

    static Rgb shade(Rgb c, double t) { return objects::shade(c, t); }

    // Openings are settled first, then shelves, wallpaper, lamp and wall things, which keep clear
    // of them through busy and shelfRoom. Those lists must therefore be filled before they are
    // used; the floor things come last.
    void room()
    {
        double floorY = std::round(r_.range(340, 380));
        int windows = r_.between(0, theme_.maxWindows);
        bool door = r_.chance(0.4);
        // Spans of x that are taken at full wall height: drapes, windows, the door and later the
        // lamp.
        std::vector<std::pair<double, double>> busy;
        const bool drapes = theme_.stageCurtains;
        const Rgb velvet = r_.pick(std::vector<Rgb>{{150, 30, 40}, {120, 24, 60}, {40, 60, 120}});
        if (drapes) {
            busy.push_back({0, 100});
            busy.push_back({W - 100, W});
        }
        struct Opening {
            double x, y, w, h;
            bool isDoor;
        };
        std::vector<Opening> openings;
        // One slot more than there are openings, so the centres fall on multiples of it: two
        // windows and a door on a width of 720 give 180, 360 and 540, moved by up to 20.
        double slotW = W / (windows + (door ? 1 : 0) + 1);
        int slot = 0;
        // Every call moves on to the next slot, so call it once for each opening.
        auto slotX = [&](double w) {
            return slotW * (slot++ + 0.5) + r_.range(-20, 20) - w / 2 + slotW * 0.5;
        };
        for (int i = 0; i < windows; ++i) {
            double w = r_.range(110, 150) * theme_.windowScale, h = r_.range(130, 170);
            double x = std::clamp(slotX(w), 20.0, W - w - 20);
            openings.push_back({x, r_.range(50, 80), w, h, false});
            // 40 at either side leaves room for the curtain rod, which sticks out by 30.
            busy.push_back({x - 40, x + w + 40});
        }
        if (door) {
            // Whatever the floor line is, this height puts the top of the door at 110.
            double w = 110, h = floorY - 110;
            double x = std::clamp(slotX(w), 20.0, W - w - 20);
            // A door that would come too close to a window or drape is left out, and its slot
            // stays empty.
            bool free = std::none_of(busy.begin(), busy.end(),
                                     [&](auto s) { return x - 10 < s.second && s.first < x + w + 10; });
            if (free) {
                openings.push_back({x, floorY - h, w, h, true});
                busy.push_back({x - 10, x + w + 10});
            }
        }
        Rgb curtain = r_.pick(theme_.colours);
        Rgb frame = objects::tint(wood_, 0.4);
        bool curtains = r_.chance(0.6);
        // If the chance allows, there are one or two shelves to place at busy 0, two or three at
        // 0.5, and four or five at 1.
        int shelves = r_.chance(0.8 + 0.2 * busy_)
                          ? r_.between(1, 2) + static_cast<int>(std::lround(busy_ * 2 + crowd()))
                          : 0;
        std::vector<Box> shelfRoom;
        // A place that is taken costs a try but adds no shelf; after 40 tries the room makes do
        // with what it has.
        for (int k = 0, tries = 0; k < shelves && tries < 40; ++tries) {
            // A wall shelf where no window is.
            double w = r_.range(160, 240), x = r_.range(24, W - 24 - w);
            bool free = std::none_of(busy.begin(), busy.end(),
                                     [&](auto s) { return x < s.second && s.first < x + w; });
            // Compared along x alone, so separate shelves never stand one above the other; a
            // second board over the same span is added below.
            for (const Box& b : shelfRoom) free = free && !(x - 20 < b.right() && b.x < x + w + 20);
            if (!free) continue;
            double y = std::round(r_.range(140, 200));
            shelf(x, x + w, y);
            double top = y - propSize() * 1.7;
            // Busy rooms stack a second board above the first.
            double upper = std::round(y - propSize() * 1.45 - 10);
            // Needs room under the ceiling. With a prop size of 58, a board at 200 puts the upper
            // one at 106, and 106 - 69.6 leaves 36.4, which is enough; a board at 180 leaves 16.4
            // and gets none.
            if (r_.chance(busy_) && upper - propSize() * 1.2 > 30) {
                shelf(x, x + w, upper);
                top = upper - propSize() * 1.5;
            }
            // Room above the board for what will stand on it.
            shelfRoom.push_back({x - 10, top, w + 20, y - top + 34});
            ++k;
        }
        bool dado = wallPattern_ == bd::WallPattern::Plain || wallPattern_ == bd::WallPattern::Dots ||
                    wallPattern_ == bd::WallPattern::Stripes;
        // Drawn whether or not there is a dado, so the wall pattern does not shift the draws that
        // follow.
        double dadoY = floorY - std::round(r_.range(90, 120));
        // Copies of the members for the backdrop. Naming a member inside the [=] function would
        // capture this, and the Composer no longer exists when the function runs.
        Rgb wall = wall_;
        auto wallPattern = wallPattern_;
        Rgb floorColour = floorColour_;
        auto floorPattern = floorPattern_;
        auto sky = sky_;
        Rgb skirt = shade(wood_, 0.15);
        Rgb doorColour = wood_;
        auto view = theme_.view;
        std::vector<Placement> printed;
        // The chance is tested before the theme's flag, so it takes a number in any scene with
        // busy above 0, even where the theme has no wallpaper.
        if (busy_ > 0 && r_.chance(0.35 + 0.65 * busy_) && theme_.wallpaper) {
            std::vector<Box> keepOut;
            for (const auto& o : openings) keepOut.push_back(Box{o.x, o.y, o.w, o.h}.grown(26));
            for (const Box& b : shelfRoom) keepOut.push_back(b);
            if (drapes) {
                keepOut.push_back({0, 0, 110, floorY});
                keepOut.push_back({W - 110, 0, 110, floorY});
            }
            // From below the cornice down to the dado rail or, without a dado, to the skirting.
            printed = wallpaper(30, dado ? dadoY - 8 : floorY - 14, keepOut);
        }
        // Painted back to front: motifs over the wall, openings over the dado, and the floor over
        // any pattern row that ran past the floor line. The drapes end 20 below that line, so they
        // must follow the floor.
        scene_.backdrop = [=](cairo_t* cr) {
            bd::wall(cr, 0, floorY, wall, wallPattern);
            for (const Placement& m : printed) objects::draw(cr, m);
            if (dado) {
                bd::rectFill(cr, 0, dadoY, W, floorY - dadoY, objects::shade(wall, 0.12));
                bd::rectFill(cr, 0, dadoY - 4, W, 8, objects::shade(skirt, 0.05));
                bd::rectFill(cr, 0, dadoY - 4, W, 2, objects::tint(skirt, 0.3));
            }
            // The cornice under the ceiling.
            bd::rectFill(cr, 0, 0, W, 14, objects::shade(wall, 0.25));
            bd::rectFill(cr, 0, 14, W, 4, objects::tint(wall, 0.25));
            for (const auto& o : openings) {
                if (o.isDoor) bd::door(cr, o.x, o.y, o.w, o.h, doorColour);
                else bd::window(cr, o.x, o.y, o.w, o.h, sky, frame, curtain, curtains, view);
            }
            bd::skirting(cr, floorY, skirt);
            bd::floor(cr, floorY, H, floorColour, floorPattern);
            if (drapes) {
                bd::drape(cr, 0, 92, floorY + 20, velvet, true);
                bd::drape(cr, W - 92, W, floorY + 20, velvet, false);
            }
        };
        // A hanging lamp where nothing hangs.
        if (r_.chance(0.5)) {
            double x = r_.range(120, W - 120);
            double h = r_.range(90, 130);
            bool free = std::none_of(busy.begin(), busy.end(),
                                     [&](auto s) { return x - 30 < s.second && s.first < x + 30; });
            for (const Box& b : shelfRoom) free = free && !(x - 40 < b.right() && b.x < x + 40);
            if (free) {
                // Foot line and height are both h, which puts the top at 0: the lamp hangs from
                // the ceiling.
                int i = b_.put("hanging_lamp", x, h, h, b_.lookOf(r_.pick(theme_.colours)), true);
                scene_.items[i].placement.shadow = false;
                busy.push_back({x - 40, x + 40});
            }
        }
        // Wall things end 170 above the floor line. At busy 1 the theme's own count grows by 6.
        wallItems(30, floorY - 170, busy,
                  r_.between(theme_.minWallItems, theme_.maxWallItems) +
                      static_cast<int>(std::lround(busy_ * 4 + crowd() * 2)),
                  shelfRoom);
        if (r_.chance(0.4)) {
            Look look = b_.randomLook();
            b_.put("rug", W / 2 + r_.range(-80, 80), floorY + 120, 40, look, false);
        }
        double base = floorY + std::round(r_.range(60, 90));
        floorRow(16, W - 16, base, r_.range(150, 170));
        floorFront(base + 40);
    }

    // A few things on the ground in front of the row: animals, and props that sit on a floor.
    // `packed` (0..1) adds more of them, closer together.
    void floorFront(double base, double packed = 0)
    {
        // Too close to the bottom edge of the picture to put anything in front of the row.
        if (base > H - 12) return;
        static const std::vector<std::string_view> floorProps{
            "basket",    "bucket",     "suitcase",     "boot",    "crate",        "barrel",
            "firewood",  "book_stack", "ball",         "toolbox", "watering_can", "flower_pot",
            "rope_coil", "anchor",     "potted_plant", "cat",     "dog",          "duck",
            "gull",      "net_float",  "umbrella",     "kettle",  "fern",         "cactus"};
        std::vector<std::string> choices;
        // Keeps the floor props that the theme also names among its props or standing things; with
        // none in common the front stays empty.
        for (const auto& name : floorProps) {
            bool inTheme =
                std::find(theme_.props.begin(), theme_.props.end(), name) != theme_.props.end() ||
                std::find(theme_.standing.begin(), theme_.standing.end(), name) != theme_.standing.end();
            if (inTheme) choices.emplace_back(name);
        }
        if (choices.empty()) return;
        const double crowded = std::max(packed, crowd());
        // n counts places tried, not things put down: 1 to 3 in a quiet scene, 10 to 12 with busy_
        // and crowded at 1.
        int n = r_.between(1, 3) + static_cast<int>(std::lround(busy_ * 5 + crowded * 4));
        double x = r_.range(50, 160 - 100 * std::max(busy_, packed));
        for (int i = 0; i < n && x < W - 80; ++i) {
            const auto& o = objects::objectNamed(r_.pick(choices));
            double size = propSize() * (o.kind == objects::Kind::Animal ? 1.3 : 1.1) * r_.range(0.95, 1.15);
            double h = heightForSize(o, size);
            double w = o.aspect * h;
            // In front of the given line by 10 to 40, but no lower than 14 above the picture's
            // bottom edge.
            double y = std::min(H - 14, base + r_.range(10, 40));
            bool clear = true;
            Box bx{x - w / 2 - 8, y - h - 8, w + 16, h + 16};
            // Just items with a surface index of 0 or more block a place; overlap with the others
            // is accepted.
            for (const Item& it : scene_.items)
                if (it.placement.bounds().intersects(bx) && it.surface >= 0) clear = false;
            if (clear && x + w / 2 < W - 16) {
                bool flip = o.asymmetric && r_.chance(0.5);
                Look look = b_.randomLook();
                b_.put(o.name, x, y, h, look, true, flip);
            }
            // Moves on even when nothing was put down. With both factors at their strongest the
            // gap shrinks from 120 to 240 down to 15 to 30.
            x += w + r_.range(120, 240) * (1 - 0.75 * busy_) * (1 - 0.5 * crowded);
        }
    }

    // Draws a seed now and builds a fresh Random from it on every paint, so clouds and waves come
    // out the same each time. ground_ is copied here, so it has to be set before the call.
    void skyAndSea(double horizon, double seaBottom, Rgb seaColour)
    {
        uint64_t seed = r_.next();
        auto sky = sky_;
        auto ground = ground_;
        scene_.backdrop = [=](cairo_t* cr) {
            Random local(seed);
            bd::sky(cr, horizon, sky, local);
            bd::sea(cr, horizon, seaBottom, seaColour, local);
            if (ground) ground(cr, local);
        };
    }

    // What lies in front of the sea, painted over it. quay() sets it; an empty function is
    // skipped.
    std::function<void(cairo_t*, Random&)> ground_;

    void boats(double seaTop, double seaBottom)
    {
        int n = r_.between(1, 3);
        double x = r_.range(40, 200);
        for (int i = 0; i < n && x < W - 80; ++i) {
            bool sail = r_.chance(0.6);
            const auto& o = objects::objectNamed(sail ? "sailboat" : "rowboat");
            double base = r_.range(seaTop + 30, seaBottom - 6);
            // 0 at the horizon and 1 at the near edge, so nearer boats are larger: a sailboat
            // halfway is 110 * 0.95, or 104.5, high.
            double depth = (base - seaTop) / (seaBottom - seaTop);
            double h = (sail ? 110 : 46) * (0.7 + 0.5 * depth);
            double w = o.aspect * h;
            // A boat may hang over the right edge, but its middle has to stay at least 20 inside.
            if (x + w / 2 > W - 20) break;
            bool flip = o.asymmetric && r_.chance(0.5);
            Look look = b_.lookOf(r_.pick(theme_.colours));
            int boat = b_.put(o.name, x + w / 2, base, h, look, true, flip);
            scene_.items[boat].placement.shadow = false; // afloat
            x += w + r_.range(60, 180);
        }
    }

    // Each of the n gets a single try: a place that touches something already there is given up,
    // so fewer may appear.
    void flyers(std::string_view name, double y0, double y1, int n, double size)
    {
        for (int i = 0; i < n; ++i) {
            const auto& o = objects::objectNamed(name);
            double h = size * r_.range(0.8, 1.1);
            double x = r_.range(60, W - 60);
            double base = r_.range(y0 + h, y1);
            Box bx = Placement{&o, x, base, h}.bounds().grown(10);
            bool clear = true;
            for (const Item& it : scene_.items)
                if (it.placement.bounds().intersects(bx)) clear = false;
            if (clear) {
                bool flip = r_.chance(0.5);
                Look look = b_.randomLook();
                // Small birds far off are too small to carry a fair change.
                int added = b_.put(name, x, base, h, look, size >= 40, flip);
                scene_.items[added].placement.shadow = false; // in the air
            }
        }
    }

    // Sea between the horizon and the quay's edge, then the items from far to near: boats, gulls,
    // back row, main row and the things in front.
    void quay()
    {
        double horizon = std::round(r_.range(140, 180));
        double quayY = std::round(r_.range(280, 310));
        Rgb stone = floorColour_;
        auto pattern = floorPattern_;
        ground_ = [=](cairo_t* cr, Random&) {
            bd::ground(cr, quayY, H, stone, pattern);
            bd::rectFill(cr, 0, quayY, W, 12, objects::shade(stone, 0.35));
            bd::rectFill(cr, 0, quayY, W, 3, objects::tint(stone, 0.3));
        };
        skyAndSea(horizon, quayY, Rgb{60, 110, 150});
        boats(horizon, quayY);
        if (r_.chance(0.7)) flyers("gull", 20, horizon - 10, r_.between(1, 2), 36);
        backRow(quayY + 40, 140, 0.65);
        // Drawn on its own line, because two draws among the arguments of one call would come in
        // an order the compiler chooses.
        double rowHeight = r_.range(130, 150);
        floorRow(16, W - 16, quayY + std::round(r_.range(110, 140)), rowHeight);
        floorFront(quayY + 200);
    }

    // The sky reaches 40 below the horizon and the sea is painted over that part. The houses
    // follow, with gaps that let the sea show, and the paving comes last.
    void village()
    {
        double horizon = std::round(r_.range(120, 150));
        double lane = std::round(r_.range(330, 360));
        uint64_t seed = r_.next();
        std::vector<Rgb> houses = theme_.walls;
        r_.shuffle(houses);
        Rgb roof = r_.pick(std::vector<Rgb>{{170, 70, 56}, {80, 90, 110}, {120, 80, 60}});
        Rgb stone = floorColour_;
        auto sky = sky_;
        bool lit = sky_ != bd::Sky::Day;
        scene_.backdrop = [=](cairo_t* cr) {
            Random local(seed);
            bd::sky(cr, horizon + 40, sky, local);
            bd::sea(cr, horizon, horizon + 60, Rgb{70, 120, 160}, local);
            double x = -20;
            for (int i = 0; x < W; ++i) {
                // Width first, then height, from the function's own Random. The row starts left of
                // the picture and goes on until it passes the right edge.
                double w = local.range(150, 200), h = local.range(150, 190);
                // The top is lane - h, so houses of different heights share one ground line. The
                // shuffled colours are used in turn and start again at the end of the list.
                bd::facade(cr, x, lane - h, w, h, houses[i % houses.size()], roof, objects::tint(roof, 0.6),
                           lit);
                x += w + local.range(24, 40);
            }
            bd::ground(cr, lane, H, stone, bd::FloorPattern::Stone);
        };
        if (r_.chance(0.7)) flyers("gull", 10, horizon, r_.between(1, 2), 34);
        backRow(lane + 20, 140, 0.7);
        double rowHeight = r_.range(130, 150);
        floorRow(16, W - 16, lane + std::round(r_.range(90, 120)), rowHeight);
        floorFront(lane + 170);
    }

    // A closed row of houses with a skyline behind it. Sky and skyline take a varying amount of
    // numbers before the houses do, so one seed gives other house sizes by day than by night.
    void street()
    {
        double lane = std::round(r_.range(300, 330));
        uint64_t seed = r_.next();
        std::vector<Rgb> houses = theme_.walls;
        r_.shuffle(houses);
        Rgb awningColour =
            r_.pick(std::vector<Rgb>{{200, 70, 60}, {60, 110, 160}, {70, 140, 90}, {220, 160, 60}});
        auto sky = sky_;
        bool lit = sky_ != bd::Sky::Day;
        Rgb stone = floorColour_;
        scene_.backdrop = [=](cairo_t* cr) {
            Random local(seed);
            bd::sky(cr, lane, sky, local);
            bd::skyline(cr, lane - 150, Rgb{120, 130, 150}, local, lit);
            double x = -30;
            for (int i = 0; x < W; ++i) {
                double w = local.range(170, 220), h = local.range(200, 250);
                bd::facade(cr, x, lane - h, w, h, houses[i % houses.size()], Rgb{110, 70, 60},
                           Rgb{240, 230, 210}, lit);
                // Hangs 96 above the ground and 10 in from either side of the house; neighbours
                // alternate between two shades.
                bd::awning(cr, x + 10, lane - 96, w - 20,
                           i % 2 ? awningColour : objects::shade(awningColour, 0.3));
                x += w + local.range(6, 20);
            }
            bd::ground(cr, lane, H, stone, bd::FloorPattern::Stone);
            bd::rectFill(cr, 0, lane, W, 8, objects::shade(stone, 0.3));
        };
        backRow(lane + 24, 140, 0.7);
        double rowHeight = r_.range(135, 155);
        floorRow(16, W - 16, lane + std::round(r_.range(110, 140)), rowHeight);
        floorFront(lane + 180);
    }

    // The painting takes no random numbers: the arches are counted here and spaced evenly, so it
    // needs no seed.
    void platform()
    {
        double floorY = std::round(r_.range(300, 330));
        double edge = std::round(r_.range(470, 490));
        Rgb wall = wall_;
        auto pattern = wallPattern_;
        Rgb stone = floorColour_;
        auto sky = sky_;
        int arches = r_.between(2, 3);
        scene_.backdrop = [=](cairo_t* cr) {
            bd::wall(cr, 0, floorY, wall, pattern);
            // On a width of 720, two arches are centred at 180 and 540, three at 120, 360 and 600.
            double step = W / arches;
            for (int i = 0; i < arches; ++i) {
                double w = 120, x = step * (i + 0.5) - w / 2;
                bd::archway(cr, x, 40, w, floorY - 40, objects::shade(wall, 0.3), objects::shade(wall, 0.55));
                if (sky != bd::Sky::Day) bd::glow(cr, x + w / 2, 140, 50, Rgb{255, 220, 150}, 0.35);
            }
            bd::skirting(cr, floorY, objects::shade(wall, 0.4));
            bd::ground(cr, floorY, edge, stone, bd::FloorPattern::Stone);
            bd::rectFill(cr, 0, edge - 10, W, 8, Rgb{236, 200, 70});
            // The track bed comes after the platform and covers paving that ran past the edge.
            bd::rectFill(cr, 0, edge, W, H - edge, Rgb{70, 64, 60});
            bd::rectFill(cr, 0, edge + 18, W, 6, Rgb{170, 176, 186});
            bd::rectFill(cr, 0, edge + 40, W, 6, Rgb{170, 176, 186});
            for (double x = 10; x < W; x += 40)
                bd::rectFill(cr, x, edge + 12, 18, H - edge - 12, Rgb{96, 80, 64}, 0.6);
        };
        std::vector<std::pair<double, double>> busy;
        for (int i = 0; i < arches; ++i) {
            // The same centres as in the backdrop, so change both together. 70 covers half an
            // arch, 60, and the 6 its outline adds.
            double step = W / arches, x = step * (i + 0.5);
            busy.push_back({x - 70, x + 70});
        }
        wallItems(20, floorY - 150, busy, r_.between(1, 2));
        backRow(floorY + 30, 140, 0.7);
        double rowHeight = r_.range(130, 150);
        floorRow(16, W - 16, floorY + std::round(r_.range(110, 130)), rowHeight);
        floorFront(floorY + 150);
    }

    // Sky and hills are painted first, then a pale film at 0.22 over both for the glass, then the
    // bars, and the floor last.
    void glasshouse()
    {
        double floorY = std::round(r_.range(330, 360));
        uint64_t seed = r_.next();
        auto sky = sky_;
        Rgb frame = r_.pick(std::vector<Rgb>{{236, 240, 236}, {70, 100, 90}, {200, 210, 196}});
        Rgb stone = floorColour_;
        auto pattern = floorPattern_;
        scene_.backdrop = [=](cairo_t* cr) {
            Random local(seed);
            bd::sky(cr, floorY, sky, local);
            bd::hills(cr, floorY - 40, Rgb{110, 160, 100}, local);
            bd::rectFill(cr, 0, 0, W, floorY, Rgb{200, 240, 220}, 0.22);
            for (double x = 0; x <= W; x += 90) bd::rectFill(cr, x - 3, 0, 6, floorY, frame);
            for (double y = 40; y < floorY; y += 110) bd::rectFill(cr, 0, y - 2, W, 4, frame);
            bd::skirting(cr, floorY, objects::shade(frame, 0.3));
            bd::ground(cr, floorY, H, stone, pattern);
        };
        // Hanging baskets of plants along the top bar of the frame; busy glasshouses have
        // tiers of staging packed with pots.
        double shelfY = r_.range(150, 200), shelfRight = r_.range(300, 360);
        shelf(r_.range(40, 120), shelfRight, shelfY);
        // No tiers at busy 0, two at 0.3 and three at 1.
        int tiers = busy_ > 0 ? 1 + static_cast<int>(std::lround(busy_ * 2)) : 0;
        for (int i = 0; i < tiers; ++i) {
            // Even tiers go to the right and odd ones to the left. i / 2 is a whole number, so the
            // third tier is back on the right, with its range 100 below the first one's.
            double x0 = i % 2 ? r_.range(20, 60) : r_.range(380, 420);
            double y =
                std::round(i % 2 ? r_.range(70, 110) + (i / 2) * 120 : r_.range(130, 170) + (i / 2) * 100);
            // Keeps 120 free above the floor line. With the floor at 330 a third tier, at 230 or
            // lower, never fits; at 360 it may.
            if (y > floorY - 120) break;
            shelf(x0, x0 + r_.range(260, 300), y);
        }
        double rowHeight = r_.range(140, 160);
        floorRow(16, W - 16, floorY + std::round(r_.range(70, 100)), rowHeight);
        // Pots stand in rows on a glasshouse floor.
        floorFront(floorY + 150, busy_ > 0 ? 0.8 : 0);
    }

    void park()
    {
        double horizon = std::round(r_.range(200, 240));
        double path0 = std::round(r_.range(360, 390));
        uint64_t seed = r_.next();
        auto sky = sky_;
        // The theme's wall colour serves as the lawn here, and its floor colour as the gravel.
        Rgb lawn = wall_;
        Rgb gravel = floorColour_;
        const double grassDensity = 1 + 3 * busy_;
        // The hills end a little below the horizon; the grass starts at the horizon and is painted
        // after them, which hides their lower edge.
        scene_.backdrop = [=](cairo_t* cr) {
            Random local(seed);
            bd::sky(cr, horizon, sky, local);
            bd::skyline(cr, horizon - 10, Rgb{150, 164, 186}, local, sky != bd::Sky::Day);
            bd::hills(cr, horizon + 10, objects::tint(lawn, 0.15), local);
            bd::grass(cr, horizon, H, lawn, local, grassDensity);
            bd::rectFill(cr, 0, path0, W, 70, gravel);
            bd::rectFill(cr, 0, path0, W, 3, objects::shade(gravel, 0.3));
            bd::rectFill(cr, 0, path0 + 67, W, 3, objects::shade(gravel, 0.3));
        };
        flyers("kite", 20, horizon - 40, r_.chance(0.6) ? 1 : 0, 60);
        flyers("bird", 20, horizon - 20, r_.between(0, 1), 30);
        // Trees behind, then the row along the path.
        double x = r_.range(20, 90);
        while (x < W - 60) {
            const auto& o = objects::objectNamed(r_.chance(0.7) ? "tree" : "bush");
            double h = o.name == "tree" ? r_.range(150, 190) : r_.range(60, 80);
            double w = o.aspect * h;
            Look look = b_.lookOf(Rgb{84, 150, 82});
            // Trees stand 70 to 100 below the horizon, which is still behind the path, and enter
            // the scene ahead of the row.
            b_.put(o.name, x + w / 2, horizon + r_.range(70, 100), h, look, true);
            x += w + r_.range(60, 160);
        }
        // Busy parks have people, flower beds and dogs on the lawn between the trees.
        if (busy_ > 0.5) backRow(path0 - 6, 120, 0.6, false);
        double rowHeight = r_.range(120, 140);
        // The base falls 40 to 60 into the path, which is 70 deep, so the row stands on the
        // gravel.
        floorRow(16, W - 16, path0 + std::round(r_.range(40, 60)), rowHeight);
        floorFront(path0 + 110);
    }

    // Puts the clue object on a surface (or, if none has room, on the floor line of the
    // front row); returns its item.
    int placeClue()
    {
        // Returns before any draw, so a scene without a clue takes nothing from r_ here.
        if (req_.clueObject.empty()) return -1;
        const auto& o = objects::objectNamed(req_.clueObject);
        std::vector<int> order(scene_.surfaces.size());
        for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
        // Without the shuffle the clue would land on the first surface wide enough, every time.
        r_.shuffle(order);
        // The clue is sized above the surface's props, more so in small scenes: a sizeScale of 1
        // gives 1.3, 0.8 gives 1.625, and from about 1.13 upwards it stays at 1.15.
        double scale = std::max(1.15, 1.3 / req_.sizeScale);
        for (int s : order) {
            const Surface& sf = scene_.surfaces[s];
            double h = underTheTop(heightForSize(o, sf.size * scale), sf.y);
            double w = o.aspect * h;
            // Exactly the width the next range needs: the clue and 4 to spare at either end. A
            // narrower surface would turn the range round.
            if (sf.x1 - sf.x0 < w + 8) continue;
            double x = r_.range(sf.x0 + w / 2 + 4, sf.x1 - w / 2 - 4);
            int i = b_.put(o.name, x, sf.y, h, clueLook(), true, false);
            scene_.items[i].surface = s;
            return i;
        }
        double h = heightForSize(o, propSize() * 1.2);
        // Drawn ahead of the call, which has a draw of its own for x; together in the arguments
        // they would have no fixed order.
        Look look = clueLook();
        return b_.put(o.name, r_.range(100, W - 100), H - 24, h, look, true, false);
    }

    Look clueLook() { return b_.randomLook(); }

    // References, not copies: request, theme and random must outlive the Composer.
    const SceneRequest& req_;
    const Theme& theme_;
    Random& r_;
    // Declared ahead of b_, which is constructed with it; members are built in this order.
    ComposedScene scene_;
    SceneBuilder b_;
    Rgb wall_{}, floorColour_{}, wood_{};
    bd::WallPattern wallPattern_{};
    bd::FloorPattern floorPattern_{};
    bd::Sky sky_{};
    double busy_ = 0;
    // x0, x1 and y of the boards noted by shelf(), in the order compose() paints them.
    std::vector<std::array<double, 3>> shelves_;
};

} // namespace

// The Composer lives for this call alone, so the scene it returns must hold no pointer into it.
ComposedScene composeScene(const SceneRequest& request, Random& random, int& clueItem)
{
    Composer composer(request, random);
    return composer.compose(clueItem);
}

} // namespace content::levels

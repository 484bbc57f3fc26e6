/*
 * Builds up a scene item by item and then strews props over its surfaces. Furniture goes in as an
 * item and also records a surface, and the filling step walks those recorded surfaces, so they and
 * the prop and colour lists must be in place before it runs. Items and surfaces refer to each
 * other by index into the shared scene. Sizes, looks and positions come from one random source, so
 * changing the order of draws changes the scenes. Y grows downwards, and an item's base is its
 * lower edge.
 */
#include "content/levels/ComposedScene.h"

#include "content/levels/Looks.h"

#include <algorithm>
#include <cmath>

namespace content::levels {

// Keeps the top edge at least 6 below y = 0: with base 100, a height of 120 becomes 94.
double underTheTop(double height, double base) { return std::min(height, base - 6); }

// Dividing by the root of the aspect keeps the area equal: at size 60, aspect 4 gives 30 high and
// 120 wide. The 1.35 cap takes over below an aspect of about 0.55.
double heightForSize(const objects::ObjectInfo& o, double size)
{
    size *= naturalSize(o);
    // Tall, thin things would tower over their neighbours at the same visual size.
    return std::min(size / std::sqrt(std::max(0.3, o.aspect)), 1.35 * size);
}

int SceneBuilder::put(std::string_view name, double x, double base, double height, Look look, bool changeable,
                      bool flipped)
{
    Item item;
    item.placement.object = &objects::objectNamed(name);
    // An object with natural colours overrides the main colour the caller asked for.
    if (const auto* colours = naturalColours(*item.placement.object)) look.main = random_.pick(*colours);
    item.placement.x = x;
    item.placement.base = base;
    item.placement.height = height;
    item.placement.look = look;
    item.placement.flipped = flipped;
    item.changeable = changeable;
    scene_.items.push_back(item);
    // An index stays valid when a later push_back moves the items; a reference might not.
    return static_cast<int>(scene_.items.size()) - 1;
}

// topAt and topWidth are fractions of the height and width: base 400, height 100 and topAt 0.9 put
// the surface at y 310.
int SceneBuilder::furniture(std::string_view name, double x, double base, double height, Look look,
                            double topAt, double topWidth, double propSize)
{
    int i = put(name, x, base, height, look, false);
    double w = scene_.items[i].placement.width() * topWidth;
    surface(x - w / 2, x + w / 2, base - height * topAt, propSize);
    return i;
}

void SceneBuilder::surface(double x0, double x1, double y, double propSize)
{
    scene_.surfaces.push_back({x0, x1, y, propSize * sizeScale_});
}

Look SceneBuilder::randomLook()
{
    Look l;
    l.main = random_.pick(scene_.colours);
    l.accent = random_.pick(scene_.accents);
    l.variant = random_.between(0, 5);
    return l;
}

Look SceneBuilder::lookOf(Rgb main)
{
    // The main colour is drawn and then replaced, so this uses the same draws as a plain random
    // look.
    Look l = randomLook();
    l.main = main;
    return l;
}

// Free height over the span x0 to x1, up to the lowest overlapping surface above or y = 0. A shelf
// at 200 over a table at 300 leaves 90.
double SceneBuilder::roomAbove(size_t s, double x0, double x1) const
{
    // A board above (a shelf over a table) is drawn about 8 pixels thick below its line.
    const Surface& sf = scene_.surfaces[s];
    double top = 0;
    for (size_t t = 0; t < scene_.surfaces.size(); ++t) {
        const Surface& o = scene_.surfaces[t];
        if (t != s && o.y < sf.y && o.x0 - 6 < x1 && x0 < o.x1 + 6) top = std::max(top, o.y + 10);
    }
    return sf.y - top;
}

void SceneBuilder::fillSurfaces(double density, double busy)
{
    if (scene_.props.empty()) return;
    const double gap = 8 - 4 * busy;
    for (size_t s = 0; s < scene_.surfaces.size(); ++s) {
        const Surface sf = scene_.surfaces[s];
        double x = sf.x0 + random_.range(4, 30 - 20 * busy);
        std::string_view last;
        while (x < sf.x1) {
            // A run of the same thing: cups among cups, jars among jars.
            std::string_view name = !last.empty() && random_.chance(0.6 * busy)
                                        ? last
                                        : std::string_view(random_.pick(scene_.props));
            const objects::ObjectInfo& o = objects::objectNamed(name);
            double size = sf.size * random_.range(0.85, 1.2);
            double h = underTheTop(heightForSize(o, size), sf.y);
            double w = o.aspect * h;
            // A prop 100 high shrinks to fit a room of 80, but is skipped at 60.
            if (double room = roomAbove(s, x, x + w) - 2; h > room) {
                if (room < 0.7 * h) {
                    x += w * 0.8 + 12; // under a board: leave the spot empty
                    last = {};
                    continue;
                }
                h = room;
                w = o.aspect * h;
            }
            if (x + w > sf.x1) break;
            bool taken = false;
            for (const Item& it : scene_.items) {
                if (it.surface != static_cast<int>(s)) continue;
                double half = it.placement.width() / 2 + gap;
                if (x < it.placement.x + half && it.placement.x - half < x + w) {
                    taken = true;
                    // Jumps past the item already here, so x always moves forward and the loop
                    // ends.
                    x = it.placement.x + half + 4;
                    break;
                }
            }
            if (taken) continue;
            if (random_.chance(density)) {
                bool flip = o.asymmetric && random_.chance(0.5);
                Look look = randomLook();
                int i = put(o.name, x + w / 2, sf.y, h, look, true, flip);
                scene_.items[i].surface = static_cast<int>(s);
                x += w + random_.range(10 - 6 * busy, 26 - 18 * busy);
                last = o.name;
            } else {
                x += w * 0.8 + 12; // a gap: room for an added object
                last = {};
            }
        }
        // No surface stays bare: one prop in the middle if the dice left it empty.
        bool bare = std::none_of(scene_.items.begin(), scene_.items.end(),
                                 [&](const Item& it) { return it.surface == static_cast<int>(s); });
        // These tries never shrink a prop, so a surface where none fits stays empty.
        for (int tries = 0; bare && tries < 6; ++tries) {
            const objects::ObjectInfo& o = objects::objectNamed(random_.pick(scene_.props));
            double h = underTheTop(heightForSize(o, sf.size), sf.y);
            double w = o.aspect * h;
            // Also keeps the bounds of the range below in order.
            if (w + 8 > sf.x1 - sf.x0) continue;
            double mid = random_.range(sf.x0 + w / 2 + 4, sf.x1 - w / 2 - 4);
            if (double room = roomAbove(s, mid - w / 2, mid + w / 2); h > room - 2) continue;
            bool flip = o.asymmetric && random_.chance(0.5);
            Look look = randomLook();
            int i = put(o.name, mid, sf.y, h, look, true, flip);
            scene_.items[i].surface = static_cast<int>(s);
            bare = false;
        }
    }
}

} // namespace content::levels

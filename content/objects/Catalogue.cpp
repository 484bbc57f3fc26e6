/*
 * Gathers the drawn objects of all the groups into one list, finds them by name or by clue, and
 * paints a placed object into a picture. The lookups all go through findObject() over the list
 * that catalogue() builds, and a Placement then carries a pointer into it. draw() maps the
 * object's 100-unit-high box to picture pixels and clips to it, which is what lets bounds() be
 * worked out from position and size alone.
 */
#include "content/objects/Catalogue.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace content::objects {

// Built on the first call and never changed afterwards, so pointers and references into it stay
// valid until the program ends.
const std::vector<ObjectInfo>& catalogue()
{
    static const std::vector<ObjectInfo> all = [] {
        std::vector<ObjectInfo> v;
        addHousehold(v);
        addNautical(v);
        addPaperwork(v);
        addTravel(v);
        addWorkshop(v);
        addFurniture(v);
        addPlants(v);
        addVehicles(v);
        addLamps(v);
        addSigns(v);
        addAnimals(v);
        addPeople(v);
        addPatterns(v);
        return v;
    }();
    return all;
}

const ObjectInfo* findObject(std::string_view name)
{
    // A linear search with exact comparison; if two objects shared a name, the one registered
    // first would win.
    for (const ObjectInfo& o : catalogue())
        if (o.name == name) return &o;
    return nullptr;
}

const ObjectInfo& objectNamed(std::string_view name)
{
    const ObjectInfo* o = findObject(name);
    if (!o) throw std::runtime_error("no drawn object \"" + std::string(name) + "\"");
    return *o;
}

const ObjectInfo& clueObject(std::string_view clue)
{
    std::string name(clue);
    // A search for the prefix at position 0 only, so "the" inside a clue stays. "the photo frame"
    // becomes "photo_frame".
    if (name.rfind("the ", 0) == 0) name = name.substr(4);
    std::replace(name.begin(), name.end(), ' ', '_');
    // The full name goes first so that a two-word object isn't lost to one named by its last word
    // alone.
    if (const ObjectInfo* o = findObject(name)) return *o;
    size_t last = name.rfind('_');
    if (last != std::string::npos)
        if (const ObjectInfo* o = findObject(std::string_view(name).substr(last + 1))) return *o;
    throw std::runtime_error("no drawn object shows the clue \"" + std::string(clue) + "\"");
}

Box Box::united(const Box& o) const
{
    // A default Box counts as a point at 0,0 and would stretch the union to the picture's corner,
    // so start from a real box.
    double l = std::min(x, o.x), t = std::min(y, o.y);
    double r = std::max(right(), o.right()), b = std::max(bottom(), o.bottom());
    return {l, t, r - l, b - t};
}

Box Placement::bounds() const
{
    // Outlines are 2 box units wide (1 outside the shape), plus a pixel of antialiasing.
    double pad = 0.02 * height + 1.5;
    // At height 200 and aspect 1.5 the width is 300 and the pad 5.5, giving a box 311 by 211
    // pixels.
    double w = width();
    return {x - w / 2 - pad, base - height - pad, w + 2 * pad, height + 2 * pad};
}

void draw(cairo_t* cr, const Placement& p)
{
    double s = p.height / 100.0;
    cairo_save(cr);
    cairo_translate(cr, p.x, p.base);
    // Scaling after the move to the foot makes a flipped object mirror about its own middle and
    // stay in place.
    cairo_scale(cr, p.flipped ? -s : s, s);
    // Nothing an object draws may leave its box, so that a change stays inside its bounds.
    double half = 50 * p.object->aspect;
    // One unit is left on every side for the outer half of a 2-unit outline; aspect 1.6 gives x
    // from -81 to 81.
    cairo_rectangle(cr, -half - 1, -101, 2 * half + 2, 102);
    cairo_clip(cr);
    // Painted before the object so that it lies beneath the feet.
    if (p.shadow && p.object->kind != Kind::Wall) {
        ellipse(cr, 0, -1.5, half * 0.9, 3.2);
        fill(cr, material::black, 0.2);
    }
    p.object->draw(cr, p.look);
    cairo_restore(cr);
}

} // namespace content::objects

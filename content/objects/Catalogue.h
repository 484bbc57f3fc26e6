#pragma once
// The library of drawn objects. Each object has a name, the width of its box relative to
// its height, and a drawing function in the box convention of Ink.h. A Placement puts an
// object into a picture; its bounds hold every pixel the object can touch.

#include "content/objects/Ink.h"

#include <string>
#include <string_view>
#include <vector>

namespace content::objects {

enum class Kind {
    Furniture, // stands on the floor, carries other things
    Prop,      // small, sits on a surface: the usual subject of a difference
    Wall,      // hangs on a wall
    Plant,
    Vehicle,
    Lamp,
    Animal,
    Person,
    Sign,
};

using DrawFn = void (*)(cairo_t*, const Look&);

struct ObjectInfo {
    std::string_view name;
    double aspect; // box width / box height
    Kind kind;
    bool asymmetric; // mirroring it shows
    DrawFn draw;
};

const std::vector<ObjectInfo>& catalogue();
// nullptr if no object has that name.
const ObjectInfo* findObject(std::string_view name);
// Throws std::runtime_error naming it if no object has that name.
const ObjectInfo& objectNamed(std::string_view name);
// The object that shows a clue as the story names it: "photo frame" is photo_frame, and a
// name no object has falls back to its last word ("the stolen jewel" is a jewel). The one
// rule for the clue hidden in a level and the clue's pictures. Throws naming the clue if
// neither is an object.
const ObjectInfo& clueObject(std::string_view clue);

struct Box {
    double x = 0, y = 0, w = 0, h = 0; // picture pixels, y down
    double right() const { return x + w; }
    double bottom() const { return y + h; }
    bool intersects(const Box& o) const
    {
        return x < o.right() && o.x < right() && y < o.bottom() && o.y < bottom();
    }
    Box grown(double m) const { return {x - m, y - m, w + 2 * m, h + 2 * m}; }
    Box united(const Box& o) const;
};

struct Placement {
    const ObjectInfo* object = nullptr;
    double x = 0;      // middle of the foot, picture pixels
    double base = 0;   // the foot's y
    double height = 0; // box height in pixels
    Look look{};
    bool flipped = false;
    bool shadow = true; // a soft contact shadow under its foot (not for hanging or flying things)

    double width() const { return object->aspect * height; }
    Box bounds() const; // the box plus room for outlines and antialiasing
};

void draw(cairo_t* cr, const Placement& p);

// Registration, one function per file of objects.
void addHousehold(std::vector<ObjectInfo>& out);
void addNautical(std::vector<ObjectInfo>& out);
void addPaperwork(std::vector<ObjectInfo>& out);
void addTravel(std::vector<ObjectInfo>& out);
void addWorkshop(std::vector<ObjectInfo>& out);
void addFurniture(std::vector<ObjectInfo>& out);
void addPlants(std::vector<ObjectInfo>& out);
void addVehicles(std::vector<ObjectInfo>& out);
void addLamps(std::vector<ObjectInfo>& out);
void addSigns(std::vector<ObjectInfo>& out);
void addAnimals(std::vector<ObjectInfo>& out);
void addPeople(std::vector<ObjectInfo>& out);
void addPatterns(std::vector<ObjectInfo>& out);

} // namespace content::objects

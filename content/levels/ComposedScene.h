#pragma once
// A level's scene before it is drawn: a backdrop that never changes, and the items drawn
// over it in order. Surfaces are the lines things can stand on (a floor, a table top, a
// shelf); props are put on them, and added objects find room on them.

#include "content/levels/Random.h"
#include "content/objects/Catalogue.h"

#include <functional>
#include <string>
#include <vector>

namespace content::levels {

using objects::Box;
using objects::Look;
using objects::Placement;

struct Surface {
    double x0, x1; // usable span
    double y;      // the line things stand on
    double size;   // typical size of a prop here, pixels (square root of its box area)
};

struct Item {
    Placement placement;
    bool changeable = true; // may carry a difference
    int surface = -1;       // the surface it stands on, -1 for none
};

struct ComposedScene {
    std::function<void(cairo_t*)> backdrop;
    std::vector<Item> items;
    std::vector<Surface> surfaces;
    std::vector<std::string> props; // objects that belong in this place
    std::vector<Rgb> colours;       // main colours props are drawn in
    std::vector<Rgb> accents;
    // Motifs of patterned wallpaper the backdrop prints and nothing of the backdrop covers:
    // a pattern difference prints one of them again, changed, in one picture.
    std::vector<Placement> motifs;
    double busy = 0; // 0 for a calm scene, 1 for the busiest
};

// Helpers the composer (Compose.cpp) builds scenes with.
class SceneBuilder {
public:
    SceneBuilder(ComposedScene& scene, Random& random, double sizeScale)
        : scene_(scene), random_(random), sizeScale_(sizeScale)
    {
    }

    Random& random() { return random_; }
    double sizeScale() const { return sizeScale_; }

    // Puts an object with its foot at (x, base); returns its index.
    int put(std::string_view name, double x, double base, double height, Look look, bool changeable = true,
            bool flipped = false);
    // Furniture with a top that props stand on: the surface spans `topWidth` of the
    // object's width at `topAt` of its height.
    int furniture(std::string_view name, double x, double base, double height, Look look, double topAt,
                  double topWidth, double propSize);
    void surface(double x0, double x1, double y, double propSize);

    // Fills every surface with props from the scene's list, leaving some room free. Busy
    // scenes pack them closer and put runs of the same thing side by side.
    void fillSurfaces(double density, double busy);

    Look randomLook();
    Look lookOf(Rgb main);

private:
    // Height free above surface `s` between x0 and x1, up to the next board or the top.
    double roomAbove(size_t s, double x0, double x1) const;

    ComposedScene& scene_;
    Random& random_;
    double sizeScale_;
};

// Height that gives an object of this aspect the visual size `size`.
double heightForSize(const objects::ObjectInfo& o, double size);
// A height that keeps a thing standing at `base` inside the top of the picture.
double underTheTop(double height, double base);

} // namespace content::levels

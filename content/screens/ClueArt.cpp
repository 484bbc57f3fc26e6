#include "content/screens/ClueArt.h"

#include "content/common/Shapes.h"
#include "content/objects/Catalogue.h"

#include <array>

namespace content::clues {
namespace {

// The colours a clue is shown in. A level recolours its props from the chapter's palette;
// the clue's pictures keep one look per clue, picked by its name so that it never changes.
objects::Look clueLook(const std::string& name)
{
    static constexpr std::array<Rgb, 6> mains{Rgb{204, 162, 74}, Rgb{196, 84, 72},  Rgb{92, 138, 186},
                                              Rgb{96, 160, 104}, Rgb{150, 102, 62}, Rgb{170, 110, 170}};
    static constexpr std::array<Rgb, 3> accents{palette::paper, palette::navyMid, palette::brassLight};
    uint32_t hash = 2166136261u;
    for (char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    return {mains[hash % mains.size()], accents[(hash / 7) % accents.size()], 0};
}

} // namespace

void drawClue(cairo_t* cr, const std::string& name, double cx, double cy, double size, bool silhouette)
{
    objects::Placement p;
    p.object = &objects::clueObject(name);
    // The object's box, as wide or as tall as the square, centred in it.
    p.height = p.object->aspect > 1 ? size / p.object->aspect : size;
    p.x = cx;
    p.base = cy + p.height / 2;
    p.look = clueLook(name);
    p.shadow = false;
    if (silhouette) cairo_push_group(cr);
    objects::draw(cr, p);
    if (silhouette) {
        cairo_pattern_t* shape = cairo_pop_group(cr);
        setColor(cr, palette::navyLight, 0.9);
        cairo_mask(cr, shape);
        cairo_pattern_destroy(shape);
    }
}

} // namespace content::clues

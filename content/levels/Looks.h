#pragma once
// Colours that some objects keep wherever they stand: animals in the colours of their
// kind, iron things in iron, wooden things in wood, plants in greens. Other objects take the
// colours of their chapter's theme. And props keep their sizes relative to one another.

#include "content/objects/Catalogue.h"

#include <vector>

namespace content::levels {

// The colours this object may be drawn in, or nullptr if the theme's colours suit it.
const std::vector<Rgb>* naturalColours(const objects::ObjectInfo& object);

// How big a prop is next to the others, 1 for a typical one: an apple is small, a table lamp
// tall.
double naturalSize(const objects::ObjectInfo& object);

} // namespace content::levels

#pragma once
// Colours that some objects keep wherever they stand: animals in the colours of their
// kind, iron things in iron, wooden things in wood, plants in greens. Other objects take the
// colours of their chapter's theme.

#include "content/objects/Catalogue.h"

#include <vector>

namespace content::levels {

// The colours this object may be drawn in, or nullptr if the theme's colours suit it.
const std::vector<Rgb>* naturalColours(const objects::ObjectInfo& object);

} // namespace content::levels

#pragma once
// The logo's layout: nothing is looked up in it; its timeline plays once.
#include "game/app/LayoutNodes.h"

namespace logo_nodes {

inline constexpr layout_nodes::LayoutTable kLayout{"Scene_Logo.csb", layout_nodes::Play::Once};

} // namespace logo_nodes

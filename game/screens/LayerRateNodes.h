#pragma once
// What the rate dialog finds in its layout: rate now, not now.
#include "game/app/LayoutNodes.h"

namespace rate_nodes {

inline constexpr layout_nodes::NodeSeries kButtons{layout_nodes::kButtonStem, 0, 1,
                                                   layout_nodes::Kind::Button};

inline constexpr layout_nodes::NodeEntry kNodes[] = {layout_nodes::kDimmerNode};
inline constexpr layout_nodes::NodeSeries kSeries[] = {kButtons};
inline constexpr layout_nodes::LayoutTable kLayout{"Scene_Rate.csb", layout_nodes::Play::None, kNodes,
                                                   kSeries};

} // namespace rate_nodes

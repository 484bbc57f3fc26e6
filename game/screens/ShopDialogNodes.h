#pragma once
// The buttons that both shops' layouts have: close, the offer, the rewarded video.
#include "game/app/LayoutNodes.h"

namespace shop_dialog_nodes {

inline constexpr layout_nodes::NodeSeries kButtons{layout_nodes::kButtonStem, 0, 2,
                                                   layout_nodes::Kind::Button};

} // namespace shop_dialog_nodes

#pragma once
// What the in-game pause finds in its layout: its six buttons.
#include "game/app/LayoutNodes.h"

namespace pause_game_nodes {

inline constexpr layout_nodes::NodeSeries kButtons{layout_nodes::kButtonStem, 0, 5,
                                                   layout_nodes::Kind::Button};

inline constexpr layout_nodes::NodeEntry kNodes[] = {layout_nodes::kDimmerNode};
inline constexpr layout_nodes::NodeSeries kSeries[] = {kButtons};
inline constexpr layout_nodes::LayoutTable kLayout{"Scene_Pause_Game.csb", layout_nodes::Play::None, kNodes,
                                                   kSeries};

} // namespace pause_game_nodes

#pragma once
// The story animation of each chapter that has one: played to its end over the dimmer.
#include "game/app/LayoutNodes.h"

namespace story_ani_nodes {

inline constexpr layout_nodes::NodeEntry kNodes[] = {layout_nodes::kDimmerNode};
inline constexpr layout_nodes::LayoutTable kLayout{.file = "res/dfstory_%d/Scene_Stroy_Ani.csb",
                                                   .play = layout_nodes::Play::LoopEnding,
                                                   .nodes = kNodes,
                                                   .firstFile = 0,
                                                   .lastFile = 6};

} // namespace story_ani_nodes

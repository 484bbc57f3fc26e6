#pragma once
// What the tutorial overlay finds in the layout of each step: the dimmer and the stencil
// sprite that cuts its hole, and the continue button that a step may have.
#include "game/app/LayoutNodes.h"

namespace teach_nodes {

inline constexpr layout_nodes::NodeEntry kHole{"Sprite_sencil", layout_nodes::Kind::Sprite};
inline constexpr layout_nodes::NodeEntry kContinue{"Button_Continue", layout_nodes::Kind::Button};

inline constexpr layout_nodes::NodeEntry kNodes[] = {layout_nodes::kDimmerNode, kHole};
inline constexpr layout_nodes::LayoutTable kLayout{.file = "Layer_Teach_ID_%d.csb",
                                                   .play = layout_nodes::Play::None,
                                                   .nodes = kNodes,
                                                   .firstFile = 0,
                                                   .lastFile = 1};

} // namespace teach_nodes

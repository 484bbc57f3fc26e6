#pragma once
// What the clue dialog finds in its layout: the clue's picture.
#include "game/app/LayoutNodes.h"

namespace clue_nodes {

inline constexpr layout_nodes::NodeEntry kPicture{"Image_pic", layout_nodes::Kind::ImageView};

inline constexpr layout_nodes::NodeEntry kNodes[] = {layout_nodes::kDimmerNode, kPicture};
inline constexpr layout_nodes::LayoutTable kLayout{"Scene_Clue.csb", layout_nodes::Play::Once, kNodes};

} // namespace clue_nodes

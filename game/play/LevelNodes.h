#pragma once
// What the play scene finds in a level's layout (dfstory_<chapter>/Scene_Map_<level>.csb): the
// upper and the lower picture, each in its panel, and on the upper picture one area for each
// difference, numbered from 1, with the label of the clue it leads to when it has one.
#include "game/app/LayoutNodes.h"

namespace level_nodes {

using layout_nodes::Kind;

inline constexpr const char* kUpperPanel = "Panel_T_Blocks_Up";
inline constexpr const char* kLowerPanel = "Panel_T_Blocks_Down";
inline constexpr const char* kUpperPicture = "Image_map_up";
inline constexpr const char* kLowerPicture = "Image_map_down";

inline constexpr layout_nodes::NodeEntry kUpperPanelNode{kUpperPanel, Kind::Panel};
inline constexpr layout_nodes::NodeEntry kLowerPanelNode{kLowerPanel, Kind::Panel};
inline constexpr layout_nodes::NodeEntry kUpperPictureNode{kUpperPicture, Kind::ImageView, kUpperPanel};
inline constexpr layout_nodes::NodeEntry kLowerPictureNode{kLowerPicture, Kind::ImageView, kLowerPanel};
// As many as the level has differences, 1 to 5.
inline constexpr layout_nodes::NodeSeries kDifferenceAreas{"Panel_Block_", 1, 5, Kind::Panel, kUpperPicture};
inline constexpr const char* kClueLabel = "AtlasLabel_keyid";

} // namespace level_nodes

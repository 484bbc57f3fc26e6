#pragma once
// The chapter card that the task card and the chapter pass share: the chapter's title and
// its five clue pictures.
#include "game/app/LayoutNodes.h"

namespace chapter_card_nodes {

using layout_nodes::Kind;

inline constexpr layout_nodes::NodeEntry kStoryName{"Image_stroy_name", Kind::ImageView};
inline constexpr layout_nodes::NodeSeries kClues{"Image_clue_", 0, 4, Kind::ImageView};
// Start (task card), go on (chapter pass).
inline constexpr layout_nodes::NodeSeries kButtons{layout_nodes::kButtonStem, 0, 0, Kind::Button};

} // namespace chapter_card_nodes

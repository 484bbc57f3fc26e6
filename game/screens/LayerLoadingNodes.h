#pragma once
// What the loading screen finds in its layout: the chapter's title, the level number and the bar.
#include "game/app/LayoutNodes.h"

namespace loading_nodes {

using layout_nodes::Kind;

inline constexpr layout_nodes::NodeEntry kStoryName{"Image_story_name", Kind::ImageView};
inline constexpr layout_nodes::NodeEntry kLevelNumber{"AtlasLabel_smap_id", Kind::TextAtlas};
inline constexpr layout_nodes::NodeEntry kBar{"LoadingBar_press", Kind::LoadingBar};

inline constexpr layout_nodes::NodeEntry kNodes[] = {kStoryName, kLevelNumber, kBar};
inline constexpr layout_nodes::LayoutTable kLayout{"Scene_Loading.csb", layout_nodes::Play::Loop, kNodes};

} // namespace loading_nodes

#pragma once
// The ad lead-in's layout: only the dimmer, under a timeline looped until the ad is due.
#include "game/app/LayoutNodes.h"

namespace ad_loading_nodes {

inline constexpr layout_nodes::NodeEntry kNodes[] = {layout_nodes::kDimmerNode};
inline constexpr layout_nodes::LayoutTable kLayout{"res/ui_ad_loading/Scene_AD_Loading.csb",
                                                   layout_nodes::Play::LoopEnding, kNodes};

} // namespace ad_loading_nodes

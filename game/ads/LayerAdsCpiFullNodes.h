#pragma once
// What the full-screen promotion finds in its layout: the promoted app's picture with its two
// buttons, and the row of five icon buttons of other apps.
#include "game/ads/PromotionNodes.h"
#include "game/app/LayoutNodes.h"

namespace ads_cpi_full_nodes {

using layout_nodes::Kind;

inline constexpr const char* kPromotion = "Node_ad";
inline constexpr const char* kIconRow = "ScrollView_items";

inline constexpr layout_nodes::NodeEntry kPromotionNode{kPromotion, Kind::Node};
inline constexpr layout_nodes::NodeEntry kPicture{promotion_nodes::kAppPicture, Kind::Sprite, kPromotion};
inline constexpr layout_nodes::NodeEntry kIconRowNode{kIconRow, Kind::ScrollView};
inline constexpr layout_nodes::NodeSeries kButtons{layout_nodes::kButtonStem, 0, 1, Kind::Button, kPromotion};
// Each with its icon sprite (promotion_nodes::kAppIcon).
inline constexpr layout_nodes::NodeSeries kIconButtons{layout_nodes::kButtonStem, 1, 5, Kind::Button,
                                                       kIconRow};

inline constexpr layout_nodes::NodeEntry kNodes[] = {layout_nodes::kDimmerNode, kPromotionNode, kPicture,
                                                     kIconRowNode};
inline constexpr layout_nodes::NodeSeries kSeries[] = {kButtons, kIconButtons};
inline constexpr layout_nodes::LayoutTable kLayout{"res/qmadscpi/Scene_Ads_Cpi_Full.csb",
                                                   layout_nodes::Play::None, kNodes, kSeries};

} // namespace ads_cpi_full_nodes

#pragma once
// What the back key's exit screen finds in its layout: the promotion form with the promoted
// app's picture and four buttons, and the plain form with two.
#include "game/ads/PromotionNodes.h"
#include "game/app/LayoutNodes.h"

namespace ads_cpi_exit_nodes {

using layout_nodes::Kind;

inline constexpr const char* kPromotionForm = "Node_exit_ad";
inline constexpr const char* kPlainForm = "Node_exit";

inline constexpr layout_nodes::NodeEntry kPromotionFormNode{kPromotionForm, Kind::Node};
inline constexpr layout_nodes::NodeEntry kPlainFormNode{kPlainForm, Kind::Node};
inline constexpr layout_nodes::NodeEntry kPicture{promotion_nodes::kAppPicture, Kind::Sprite, kPromotionForm};
inline constexpr layout_nodes::NodeSeries kPromotionButtons{layout_nodes::kButtonStem, 0, 3, Kind::Button,
                                                            kPromotionForm};
inline constexpr layout_nodes::NodeSeries kPlainButtons{layout_nodes::kButtonStem, 0, 1, Kind::Button,
                                                        kPlainForm};

inline constexpr layout_nodes::NodeEntry kNodes[] = {layout_nodes::kDimmerNode, kPromotionFormNode,
                                                     kPlainFormNode, kPicture};
inline constexpr layout_nodes::NodeSeries kSeries[] = {kPromotionButtons, kPlainButtons};
inline constexpr layout_nodes::LayoutTable kLayout{"res/qmadscpi/Scene_Ads_Cpi_Exit.csb",
                                                   layout_nodes::Play::None, kNodes, kSeries};

} // namespace ads_cpi_exit_nodes

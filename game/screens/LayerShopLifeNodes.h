/*
 * Names the nodes and layout files of the life shop as compile-time tables, from which
 * LayerShopLife takes its file names. The counter names come from counter_nodes, which the win
 * screen's table uses too, so a rename there reaches both.
 */
#pragma once
// What the life shop finds in its layout, and the notice it shows when the coins fall short.
#include "game/screens/CounterNodes.h"
#include "game/screens/ShopDialogNodes.h"

namespace shop_life_nodes {

using layout_nodes::Kind;

inline constexpr layout_nodes::NodeEntry kLives{counter_nodes::kLives, Kind::TextAtlas};
inline constexpr layout_nodes::NodeEntry kLivesBig{counter_nodes::kLivesBig, Kind::TextAtlas};
inline constexpr layout_nodes::NodeEntry kLifeCountdown{counter_nodes::kLifeCountdown, Kind::TextAtlas};
inline constexpr layout_nodes::NodeEntry kLivesFull{counter_nodes::kLivesFull, Kind::Sprite};

inline constexpr layout_nodes::NodeEntry kNodes[] = {layout_nodes::kDimmerNode, kLives, kLivesBig,
                                                     kLifeCountdown, kLivesFull};
inline constexpr layout_nodes::NodeSeries kSeries[] = {shop_dialog_nodes::kButtons};
inline constexpr layout_nodes::LayoutTable kLayout{"Scene_Shop_Life.csb", layout_nodes::Play::None, kNodes,
                                                   kSeries};
// Lists no nodes or series and plays once, whereas the shop's own layout above is marked as having
// no animation to play.
inline constexpr layout_nodes::LayoutTable kCoinsShort{"Node_Coins_Short.csb", layout_nodes::Play::Once};

} // namespace shop_life_nodes

/*
 * Ties the coin shop's layout file to the coin counter and the buttons it holds; the button series
 * is the one the life shop uses, so a change there reaches both shops.
 */
#pragma once
// What the coin shop finds in its layout.
#include "game/screens/CounterNodes.h"
#include "game/screens/ShopDialogNodes.h"

namespace shop_nodes {

inline constexpr layout_nodes::NodeEntry kCoins{counter_nodes::kCoins, layout_nodes::Kind::TextAtlas};

inline constexpr layout_nodes::NodeEntry kNodes[] = {layout_nodes::kDimmerNode, kCoins};
inline constexpr layout_nodes::NodeSeries kSeries[] = {shop_dialog_nodes::kButtons};
inline constexpr layout_nodes::LayoutTable kLayout{"Scene_Shop.csb", layout_nodes::Play::None, kNodes,
                                                   kSeries};

} // namespace shop_nodes

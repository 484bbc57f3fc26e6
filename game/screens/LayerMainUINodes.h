/*
 * Ties the node names of the main menu's layout to the kinds of node expected there, so that the
 * screen and its layout table work from the same entries. Names used by more than one entry are
 * constants: a container or button is named once and then given again as the last field of the
 * nodes that belong to it. The entries are gathered in kNodes and kSeries, and kLayout joins these
 * with the layout file, whose name LayerMainUI takes from here as well.
 */
#pragma once
// What the main menu finds in its layout: the top bar with the settings and shop buttons and
// the counters, the play button with its video badge, the promotion and the case board.
#include "game/ads/PromotionNodes.h"
#include "game/app/LayoutNodes.h"
#include "game/screens/CounterNodes.h"

namespace main_ui_nodes {

using layout_nodes::Kind;

inline constexpr const char* kTop = "Node_Ui_Top";
inline constexpr const char* kDown = "Node_Ui_Down";
// Buttons 3 and 4 have entries of their own because kBarButtons ends at 2 and belongs to the top
// bar.
inline constexpr const char* kPlayName = "Button_3";
inline constexpr const char* kPromotionName = "Button_4";

inline constexpr layout_nodes::NodeEntry kTopNode{kTop, Kind::Node};
inline constexpr layout_nodes::NodeEntry kDownNode{kDown, Kind::Node};
// Settings, coin shop, life shop.
inline constexpr layout_nodes::NodeSeries kBarButtons{layout_nodes::kButtonStem, 0, 2, Kind::Button, kTop};
inline constexpr layout_nodes::NodeEntry kPlay{kPlayName, Kind::Button, kDown};
inline constexpr layout_nodes::NodeEntry kVideoBadge{"Sprite_Video", Kind::Sprite, kPlayName};
inline constexpr layout_nodes::NodeEntry kPromotion{kPromotionName, Kind::Button};
inline constexpr layout_nodes::NodeEntry kPromotionIcon{promotion_nodes::kAppIcon, Kind::Sprite,
                                                        kPromotionName};
inline constexpr layout_nodes::NodeEntry kBoard{"Button_Board", Kind::Button};
inline constexpr layout_nodes::NodeEntry kCoins{counter_nodes::kCoins, Kind::TextAtlas, kTop};
inline constexpr layout_nodes::NodeEntry kLives{counter_nodes::kLives, Kind::TextAtlas, kTop};
inline constexpr layout_nodes::NodeEntry kLifeCountdown{counter_nodes::kLifeCountdown, Kind::TextAtlas, kTop};
inline constexpr layout_nodes::NodeEntry kLivesFull{counter_nodes::kLivesFull, Kind::Sprite, kTop};

// A single node added above must be listed here too to reach kLayout; the numbered bar buttons go
// through kSeries instead.
inline constexpr layout_nodes::NodeEntry kNodes[] = {kTopNode,   kDownNode,      kPlay,     kVideoBadge,
                                                     kPromotion, kPromotionIcon, kBoard,    kCoins,
                                                     kLives,     kLifeCountdown, kLivesFull};
inline constexpr layout_nodes::NodeSeries kSeries[] = {kBarButtons};
inline constexpr layout_nodes::LayoutTable kLayout{"Scene_Main.csb", layout_nodes::Play::Loop, kNodes,
                                                   kSeries};

} // namespace main_ui_nodes

#pragma once
// What the level map finds in its layout: the top bar with its buttons and counters, the page
// buttons, and the twenty chapter pages of ten numbered level buttons each.
#include "game/app/LayoutNodes.h"
#include "game/screens/CounterNodes.h"

namespace big_map_nodes {

using layout_nodes::Kind;

inline constexpr const char* kTop = "Node_Ui_Top";
inline constexpr const char* kPages = "PageView_map";

inline constexpr layout_nodes::NodeEntry kTopNode{kTop, Kind::Node};
inline constexpr layout_nodes::NodeEntry kVideoBadge{"Sprite_Video", Kind::Sprite, kTop};
inline constexpr layout_nodes::NodeEntry kPagesNode{kPages, Kind::PageView};
// Settings, coin shop, life shop.
inline constexpr layout_nodes::NodeSeries kBarButtons{layout_nodes::kButtonStem, 0, 2, Kind::Button, kTop};
// Previous page, next page.
inline constexpr layout_nodes::NodeSeries kPageButtons{layout_nodes::kButtonStem, 3, 4, Kind::Button};
inline constexpr layout_nodes::NodeSeries kChapterPages{"Panel_", 1, 20, Kind::Panel, kPages};
inline constexpr layout_nodes::NodeEntry kCoins{counter_nodes::kCoins, Kind::TextAtlas, kTop};
inline constexpr layout_nodes::NodeEntry kLives{counter_nodes::kLives, Kind::TextAtlas, kTop};
inline constexpr layout_nodes::NodeEntry kLifeCountdown{counter_nodes::kLifeCountdown, Kind::TextAtlas, kTop};
inline constexpr layout_nodes::NodeEntry kLivesFull{counter_nodes::kLivesFull, Kind::Sprite, kTop};

// On each page: the level buttons, each with its number and the mark of a level won.
inline constexpr layout_nodes::NodeSeries kLevelButtons{layout_nodes::kButtonStem, 0, 9, Kind::Button};
inline constexpr const char* kLevelNumber = "AtlasLabel_Lv";
inline constexpr const char* kLevelWon = "Image_on";

inline constexpr layout_nodes::NodeEntry kNodes[] = {kTopNode, kVideoBadge,    kPagesNode, kCoins,
                                                     kLives,   kLifeCountdown, kLivesFull};
inline constexpr layout_nodes::NodeSeries kSeries[] = {kBarButtons, kPageButtons, kChapterPages};
inline constexpr layout_nodes::LayoutTable kLayout{"Scene_Big_Map.csb", layout_nodes::Play::None, kNodes,
                                                   kSeries};

} // namespace big_map_nodes

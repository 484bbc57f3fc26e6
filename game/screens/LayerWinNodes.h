/*
 * Holds the win screen's layout table. The button numbers must agree with the button indexes in
 * LayerWin.cpp, and the strip node and its clue slots share one name constant, so that the slots
 * are tied to the node they lie under.
 */
#pragma once
// What the win screen finds in its layout: its six buttons, the counters and the strip of the
// chapter's clue slots.
#include "game/app/LayoutNodes.h"
#include "game/screens/CounterNodes.h"

namespace win_nodes {

using layout_nodes::Kind;

inline constexpr const char* kClueStrip = "Node_ui_top";

// First and last number are both included: 0 to 5 makes six buttons.
inline constexpr layout_nodes::NodeSeries kButtons{layout_nodes::kButtonStem, 0, 5, Kind::Button};
inline constexpr layout_nodes::NodeEntry kCoins{counter_nodes::kCoins, Kind::TextAtlas};
inline constexpr layout_nodes::NodeEntry kLives{counter_nodes::kLives, Kind::TextAtlas};
inline constexpr layout_nodes::NodeEntry kLifeCountdown{counter_nodes::kLifeCountdown, Kind::TextAtlas};
inline constexpr layout_nodes::NodeEntry kLivesFull{counter_nodes::kLivesFull, Kind::Sprite};
inline constexpr layout_nodes::NodeEntry kClueStripNode{kClueStrip, Kind::Node};
// Slots 0 to 4, one for each clue of a chapter; LayerWin checks the count at compile time.
inline constexpr layout_nodes::NodeSeries kClueSlots{"Sprite_clue_", 0, 4, Kind::Sprite, kClueStrip};

inline constexpr layout_nodes::NodeEntry kNodes[] = {
    layout_nodes::kDimmerNode, kCoins, kLives, kLifeCountdown, kLivesFull, kClueStripNode};
inline constexpr layout_nodes::NodeSeries kSeries[] = {kButtons, kClueSlots};
inline constexpr layout_nodes::LayoutTable kLayout{"Scene_Win.csb", layout_nodes::Play::Once, kNodes,
                                                   kSeries};

} // namespace win_nodes

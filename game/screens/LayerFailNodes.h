/*
 * Ties each layout name to the kind of widget expected there, all as compile-time constants.
 * Single nodes are gathered in kNodes and the numbered buttons in kSeries; kLayout joins both to
 * the layout file. LayerFail takes its two file names and its button count from here. A new entry
 * has to be put into kNodes as well, or the table does not list it.
 */
#pragma once
// What the fail screen finds in its layout: its four buttons, the counters, the instance of
// the fail effect, and the show-me button with its hint.
#include "game/app/LayoutNodes.h"
#include "game/screens/CounterNodes.h"

namespace fail_nodes {

using layout_nodes::Kind;

// First and last number, both included: 0 to 3 makes four buttons, and LayerFail::kButtonCount
// follows from that.
inline constexpr layout_nodes::NodeSeries kButtons{layout_nodes::kButtonStem, 0, 3, Kind::Button};
inline constexpr layout_nodes::NodeEntry kCoins{counter_nodes::kCoins, Kind::TextAtlas};
inline constexpr layout_nodes::NodeEntry kLives{counter_nodes::kLives, Kind::TextAtlas};
inline constexpr layout_nodes::NodeEntry kLivesBig{counter_nodes::kLivesBig, Kind::TextAtlas};
inline constexpr layout_nodes::NodeEntry kLifeCountdown{counter_nodes::kLifeCountdown, Kind::TextAtlas};
inline constexpr layout_nodes::NodeEntry kLivesFull{counter_nodes::kLivesFull, Kind::Sprite};
inline constexpr layout_nodes::NodeEntry kEffect{"ProjectNode_eff", Kind::ProjectNode};
inline constexpr layout_nodes::NodeEntry kLook{"Button_Look", Kind::Button};
inline constexpr layout_nodes::NodeEntry kLookBack{"Sprite_look_back", Kind::Sprite};

inline constexpr layout_nodes::NodeEntry kNodes[] = {layout_nodes::kDimmerNode,
                                                     kCoins,
                                                     kLives,
                                                     kLivesBig,
                                                     kLifeCountdown,
                                                     kLivesFull,
                                                     kEffect,
                                                     kLook,
                                                     kLookBack};
inline constexpr layout_nodes::NodeSeries kSeries[] = {kButtons};
inline constexpr layout_nodes::LayoutTable kLayout{"Scene_Fail.csb", layout_nodes::Play::None, kNodes,
                                                   kSeries};
// The effect has a file and a table of its own, without nodes to look up; it plays once, while the
// screen's own layout has no timeline to play.
inline constexpr layout_nodes::LayoutTable kEffectLayout{"Node_fail_eff.csb", layout_nodes::Play::Once};

} // namespace fail_nodes

#pragma once
// What the play scene finds in the layout of its top bar, and the effect layouts it plays:
// the marks of the differences missed and the rewards that fly to the bar.
#include "game/app/LayoutNodes.h"

namespace find_nodes {

using layout_nodes::Kind;

inline constexpr const char* kBar = "Node_ui_top";

inline constexpr layout_nodes::NodeEntry kBarNode{kBar, Kind::Node};
inline constexpr layout_nodes::NodeEntry kTaskNumber{"AtlasLabel_task_num", Kind::TextAtlas, kBar};
inline constexpr layout_nodes::NodeEntry kTime{"AtlasLabel_Time", Kind::TextAtlas, kBar};
inline constexpr layout_nodes::NodeEntry kTimeRed{"AtlasLabel_Time_Red", Kind::TextAtlas, kBar};
inline constexpr layout_nodes::NodeEntry kTimeRedUp{"AtlasLabel_Time_Red_Up", Kind::TextAtlas, kBar};
inline constexpr layout_nodes::NodeEntry kTimeRunningOut{"Sprite_red", Kind::Sprite, kBar};
// Pause, hint, extra time.
inline constexpr layout_nodes::NodeSeries kButtons{layout_nodes::kButtonStem, 0, 2, Kind::Button, kBar};
inline constexpr layout_nodes::NodeSeries kSlotsOff{"Sprite_off_", 0, 4, Kind::Sprite, kBar};
inline constexpr layout_nodes::NodeSeries kSlotsOn{"Sprite_on_", 0, 4, Kind::Sprite, kBar};
inline constexpr layout_nodes::NodeSeries kSlotClues{"Sprite_clue_", 0, 4, Kind::Sprite, kBar};

inline constexpr layout_nodes::NodeEntry kNodes[] = {kBarNode, kTaskNumber, kTime,
                                                     kTimeRed, kTimeRedUp,  kTimeRunningOut};
inline constexpr layout_nodes::NodeSeries kSeries[] = {kButtons, kSlotsOff, kSlotsOn, kSlotClues};
inline constexpr layout_nodes::LayoutTable kTopBar{"Scene_FindDifferent_ui_top.csb", layout_nodes::Play::Loop,
                                                   kNodes, kSeries};

inline constexpr layout_nodes::LayoutTable kMissedMark{"Node_Touch_Find_Missed.csb",
                                                       layout_nodes::Play::Loop};
inline constexpr layout_nodes::LayoutTable kFlyingHint{"Node_fly_hint.csb", layout_nodes::Play::Loop};
inline constexpr layout_nodes::LayoutTable kFlyingExtraTime{"Node_fly_add60s.csb", layout_nodes::Play::Loop};

} // namespace find_nodes

#pragma once
// What the daily reward finds in its layout: the seven day buttons and their claimed marks,
// the claim and close buttons and the two effects on the calendar, and the effects' layouts.
#include "game/app/LayoutNodes.h"

namespace login_nodes {

using layout_nodes::Kind;

inline constexpr const char* kCalendar = "Panel_get";

inline constexpr layout_nodes::NodeEntry kClose{"Button_Close", Kind::Button};
inline constexpr layout_nodes::NodeEntry kClaim{"Button_Lingqu", Kind::Button};
inline constexpr layout_nodes::NodeEntry kCalendarNode{kCalendar, Kind::Panel};
inline constexpr layout_nodes::NodeEntry kClaimEffect{"ProjectNode_eff_open", Kind::ProjectNode, kCalendar};
inline constexpr layout_nodes::NodeEntry kCurrentDayEffect{"ProjectNode_eff_cur", Kind::ProjectNode,
                                                           kCalendar};
inline constexpr layout_nodes::NodeSeries kClaimedMarks{"yilingqu_", 1, 7, Kind::Sprite, kCalendar};
inline constexpr layout_nodes::NodeSeries kDayButtons{layout_nodes::kButtonStem, 1, 7, Kind::Button};

// Played, looping, on the layout's root; its tracks find their nodes there.
inline constexpr const char* kCurrentDayAnimation = "Node_login_eff_cur.csb";
inline constexpr const char* kClaimAnimation = "Node_login_eff_yilinqu.csb";
// The frame event of the claim at which the claimed mark appears.
inline constexpr const char* kClaimOpened = "particeopen";

inline constexpr layout_nodes::NodeEntry kNodes[] = {kClose, kClaim, kCalendarNode, kClaimEffect,
                                                     kCurrentDayEffect};
inline constexpr layout_nodes::NodeSeries kSeries[] = {kClaimedMarks, kDayButtons};
inline constexpr const char* kForeignTimelines[] = {kCurrentDayAnimation};
inline constexpr layout_nodes::LayoutTable kLayout{.file = "Scene_Login.csb",
                                                   .play = layout_nodes::Play::None,
                                                   .nodes = kNodes,
                                                   .series = kSeries,
                                                   .foreignTimelines = kForeignTimelines};
inline constexpr layout_nodes::LayoutTable kCurrentDayLayout{kCurrentDayAnimation, layout_nodes::Play::None};
inline constexpr const char* kClaimEvents[] = {kClaimOpened};
inline constexpr layout_nodes::LayoutTable kClaimLayout{
    .file = kClaimAnimation, .play = layout_nodes::Play::LoopEnding, .events = kClaimEvents};

} // namespace login_nodes

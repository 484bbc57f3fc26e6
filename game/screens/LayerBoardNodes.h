/*
 * Describes the nodes of the board dialog as constant tables that LayerBoard binds from. Entries
 * name their parent where they have one, the repeated rows form a numbered series, and both lists
 * are gathered in kLayout, which also carries the layout's file name. A name changed here must
 * change in the layout too.
 */
#pragma once
// What the weekly case board finds in its layout: the board with its rows and the player's
// own row, the question whether to take part, and the choice of a name.
#include "game/app/LayoutNodes.h"

namespace board_nodes {

using layout_nodes::Kind;

// Each of these five names serves twice: for the node's own entry and as the parent of the entries
// inside it.
inline constexpr const char* kBoard = "Node_Board";
inline constexpr const char* kRows = "ScrollView_rows";
inline constexpr const char* kMe = "Node_Me";
inline constexpr const char* kAsk = "Node_Ask";
inline constexpr const char* kName = "Node_Name";
// The labels of a row, the player's own included.
inline constexpr const char* kRank = "AtlasLabel_rank";
// Rows and the own row use the same label names, so a search has to start from the row wanted, as
// LayerBoard does when it fills one.
inline constexpr const char* kNick = "AtlasLabel_nick";
inline constexpr const char* kScore = "AtlasLabel_score";

// Listed under no panel, unlike the other buttons, because it serves whichever panel is shown.
inline constexpr layout_nodes::NodeEntry kClose{"Button_Close", Kind::Button};
inline constexpr layout_nodes::NodeEntry kBoardNode{kBoard, Kind::Node};
inline constexpr layout_nodes::NodeEntry kRowsNode{kRows, Kind::ScrollView, kBoard};
// These three share the board with the row list; LayerBoard shows one of the four at a time.
inline constexpr layout_nodes::NodeEntry kLoading{"Sprite_loading", Kind::Sprite, kBoard};
inline constexpr layout_nodes::NodeEntry kOffline{"Sprite_offline", Kind::Sprite, kBoard};
inline constexpr layout_nodes::NodeEntry kEmpty{"Sprite_empty", Kind::Sprite, kBoard};
inline constexpr layout_nodes::NodeEntry kMeNode{kMe, Kind::Node, kBoard};
// The parent tells these three apart from the equally named labels in the rows.
inline constexpr layout_nodes::NodeEntry kMyRank{kRank, Kind::TextAtlas, kMe};
inline constexpr layout_nodes::NodeEntry kMyNick{kNick, Kind::TextAtlas, kMe};
inline constexpr layout_nodes::NodeEntry kMyScore{kScore, Kind::TextAtlas, kMe};
inline constexpr layout_nodes::NodeEntry kChangeName{"Button_Name", Kind::Button, kBoard};
inline constexpr layout_nodes::NodeEntry kAskNode{kAsk, Kind::Node};
// The two texts are alternatives: the first for a player not asked yet, the second after a no.
inline constexpr layout_nodes::NodeEntry kAskText{"Sprite_ask", Kind::Sprite, kAsk};
inline constexpr layout_nodes::NodeEntry kOutText{"Sprite_out", Kind::Sprite, kAsk};
inline constexpr layout_nodes::NodeEntry kYes{"Button_Yes", Kind::Button, kAsk};
inline constexpr layout_nodes::NodeEntry kNo{"Button_No", Kind::Button, kAsk};
inline constexpr layout_nodes::NodeEntry kNameNode{kName, Kind::Node};
inline constexpr layout_nodes::NodeEntry kNameLabel{"AtlasLabel_name", Kind::TextAtlas, kName};
inline constexpr layout_nodes::NodeEntry kOtherName{"Button_Other", Kind::Button, kName};
inline constexpr layout_nodes::NodeEntry kUseName{"Button_Use", Kind::Button, kName};
// Both bounds are included, so 0 to 49 makes fifty rows, one for each place of the top 50.
// LayerBoard walks them from 0 and stops at the first one missing, so the numbers must stay
// unbroken.
inline constexpr layout_nodes::NodeSeries kRowNodes{"Node_row_", 0, 49, Kind::Node, kRows};

// An entry declared above becomes part of the layout table only by being listed here, so a new
// node needs both.
inline constexpr layout_nodes::NodeEntry kNodes[] = {layout_nodes::kDimmerNode,
                                                     kClose,
                                                     kBoardNode,
                                                     kRowsNode,
                                                     kLoading,
                                                     kOffline,
                                                     kEmpty,
                                                     kMeNode,
                                                     kMyRank,
                                                     kMyNick,
                                                     kMyScore,
                                                     kChangeName,
                                                     kAskNode,
                                                     kAskText,
                                                     kOutText,
                                                     kYes,
                                                     kNo,
                                                     kNameNode,
                                                     kNameLabel,
                                                     kOtherName,
                                                     kUseName};
inline constexpr layout_nodes::NodeSeries kSeries[] = {kRowNodes};
// Refers to the two arrays, so it has to stand after them. LayerBoard takes its layout file from
// here.
inline constexpr layout_nodes::LayoutTable kLayout{"Scene_Board.csb", layout_nodes::Play::None, kNodes,
                                                   kSeries};

} // namespace board_nodes

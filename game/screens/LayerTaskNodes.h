/*
 * Lists what the task card's layout holds. The title, the button and the clue slots are defined in
 * chapter_card_nodes because the chapter pass screen uses the same ones, so a rename there reaches
 * both screens.
 */
#pragma once
// What the task card finds in its layout.
#include "game/screens/ChapterCardNodes.h"

namespace task_nodes {

inline constexpr layout_nodes::NodeEntry kNodes[] = {layout_nodes::kDimmerNode,
                                                     chapter_card_nodes::kStoryName};
inline constexpr layout_nodes::NodeSeries kSeries[] = {chapter_card_nodes::kButtons,
                                                       chapter_card_nodes::kClues};
inline constexpr layout_nodes::LayoutTable kLayout{"Scene_Task.csb", layout_nodes::Play::Loop, kNodes,
                                                   kSeries};

} // namespace task_nodes

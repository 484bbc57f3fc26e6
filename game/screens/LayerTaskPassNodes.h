#pragma once
// What the chapter pass finds in its layout, and the pass effect it plays on the instance
// of that effect in it.
#include "game/screens/ChapterCardNodes.h"

namespace task_pass_nodes {

using layout_nodes::Kind;

inline constexpr layout_nodes::NodeEntry kPassEffect{"ProjectNode_pass", Kind::ProjectNode};

inline constexpr layout_nodes::NodeEntry kNodes[] = {layout_nodes::kDimmerNode, kPassEffect,
                                                     chapter_card_nodes::kStoryName};
inline constexpr layout_nodes::NodeSeries kSeries[] = {chapter_card_nodes::kButtons,
                                                       chapter_card_nodes::kClues};
inline constexpr layout_nodes::LayoutTable kLayout{"Scene_Task_Pass.csb", layout_nodes::Play::Loop, kNodes,
                                                   kSeries};
inline constexpr layout_nodes::LayoutTable kPassEffectLayout{"Node_act_pass.csb", layout_nodes::Play::Once};

} // namespace task_pass_nodes

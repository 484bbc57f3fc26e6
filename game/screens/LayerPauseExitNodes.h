/*
 * Lists the dimmer and the three buttons of the quit confirmation; LayerPauseExit::init gives up
 * when a button is missing, so these names must match those in the layout file.
 */
#pragma once
// What the quit confirmation finds in its layout.
#include "game/app/LayoutNodes.h"

namespace pause_exit_nodes {

using layout_nodes::Kind;

inline constexpr layout_nodes::NodeEntry kClose{"Button_Close", Kind::Button};
inline constexpr layout_nodes::NodeEntry kCancel{"Button_Cancel", Kind::Button};
inline constexpr layout_nodes::NodeEntry kExit{"Button_Exit", Kind::Button};

inline constexpr layout_nodes::NodeEntry kNodes[] = {layout_nodes::kDimmerNode, kClose, kCancel, kExit};
inline constexpr layout_nodes::LayoutTable kLayout{"Scene_Pause_Quit.csb", layout_nodes::Play::None, kNodes};

} // namespace pause_exit_nodes

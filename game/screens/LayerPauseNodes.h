/*
 * Names the dimmer and the buttons of the settings dialog for LayerPause to load and bind; close,
 * sound, music and rate must be present or its init fails.
 */
#pragma once
// What the settings dialog finds in its layout.
#include "game/app/LayoutNodes.h"

namespace pause_nodes {

using layout_nodes::Kind;

inline constexpr layout_nodes::NodeEntry kClose{"Button_Close", Kind::Button};
inline constexpr layout_nodes::NodeEntry kSound{"Button_Sound", Kind::Button};
inline constexpr layout_nodes::NodeEntry kMusic{"Button_Music", Kind::Button};
inline constexpr layout_nodes::NodeEntry kRate{"Button_Rate", Kind::Button};
inline constexpr layout_nodes::NodeEntry kShare{"Button_Share", Kind::Button};
inline constexpr layout_nodes::NodeEntry kBoard{"Button_Board", Kind::Button};

// An entry declared above has to be repeated here to be part of kLayout.
inline constexpr layout_nodes::NodeEntry kNodes[] = {
    layout_nodes::kDimmerNode, kClose, kSound, kMusic, kRate, kShare, kBoard};
inline constexpr layout_nodes::LayoutTable kLayout{"Scene_Pause.csb", layout_nodes::Play::None, kNodes};

} // namespace pause_nodes

#pragma once
// What the cross-promotion finds in the layouts that show a promoted app: the icon sprite of
// the button that opens a promotion, the big picture of a promotion, and the icons' own
// looping layouts, one for each app id of the sample catalogue.
#include "game/app/LayoutNodes.h"

namespace promotion_nodes {

inline constexpr const char* kAppIcon = "Sprite_icon";
inline constexpr const char* kAppPicture = "Sprite_ad_full";

inline constexpr layout_nodes::LayoutTable kIconLayouts{.file = "res/qmadscpi/Node_Icon_%d.csb",
                                                        .play = layout_nodes::Play::Loop,
                                                        .firstFile = 1001,
                                                        .lastFile = 1006};

} // namespace promotion_nodes

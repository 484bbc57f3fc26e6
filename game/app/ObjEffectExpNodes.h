#pragma once
// The layouts of the small feedback effects, by kind (ObjEffectExp's kinds, in order).
#include "game/app/LayoutNodes.h"

namespace effect_nodes {

using layout_nodes::LayoutTable;
using layout_nodes::Play;

inline constexpr LayoutTable kEffects[] = {
    {"Node_Touch_ID.csb", Play::Once},
    {"Node_Touch_Find.csb", Play::Once},
    {"Node_Touch_Find_Teach.csb", Play::Loop},
    {"Node_Touch_Find_Hint.csb", Play::Loop},
    {"Node_Touch_Find_Hint_Text.csb", Play::Once},
    {"Node_Touch_Error.csb", Play::Once},
    {"res/ui_ad_loading/Node_Ads_Load_Fail.csb", Play::Once},
};

} // namespace effect_nodes

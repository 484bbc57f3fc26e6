#pragma once
// The layouts' "Panel_bg" takes touches itself, which would keep every touch
// from the dialog layer and so its touch effect from showing. Once the panel
// is moved below the root (LayerBase::movePanelBgBelowRoot) the dialog layer
// claims the touches in its place, so the dialog stays modal either way.
#include "engine/ui/Widget.h"

inline void leaveTouchesToTheDialog(engine::Node* panelBg)
{
    if (auto* panel = dynamic_cast<engine::Widget*>(panelBg)) panel->setTouchEnabled(false);
}

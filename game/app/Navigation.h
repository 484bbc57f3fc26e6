#pragma once
// The ways from one screen to another: replacing the running scene and opening
// a dialog over a screen. A screen or dialog that could not be made leaves the
// player where they are, with one log line naming the screen that asked and what.
#include "engine/core/Node.h"
#include "engine/core/Scene.h"

namespace navigation {

// Over every screen's own nodes and below the touch feedback.
constexpr int kDialogZOrder = 9999;

// Replaces the running scene; false (logged) when the scene could not be made.
bool replaceRunningScene(engine::RefPtr<engine::Scene> scene, const char* screen, const char* what);
// Adds a dialog over the parent at kDialogZOrder; false (logged) when it could not be made.
bool openDialog(engine::Node* parent, engine::RefPtr<engine::Node> dialog, const char* screen,
                const char* what);

} // namespace navigation

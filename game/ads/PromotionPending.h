#pragma once
// The calls the launch, the main menu and the exit screen make into the
// cross-promotion catalogue, which does not exist yet. Each answers as a
// catalogue with no document would; when the catalogue comes, these calls
// become its own and their callers stay as they are.
namespace engine {
class Button;
} // namespace engine

namespace promotion_pending {

// Makes the catalogue's single instance (cache, then the fresh document). Nothing yet.
void createCatalogue();

// The draw against remote switch n (a percentage in the document): without a
// document there is no switch, and the draw answers false.
bool checkRemoteConfigHappened(int switchIndex);

// Prepares the main menu's promotion button for the next promoted app and
// returns that app's id. Without a catalogue there is no app to promote: the
// button is hidden and the id is 0.
int changeAppIconButton(engine::Button* button);

// Whether a full-screen promotion can be shown, and for which app (0: none).
bool checkCpiShowFull();
int curFullAppID();

} // namespace promotion_pending

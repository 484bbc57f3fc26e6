#pragma once
// While another copy of the game holds the data folder (DataFolderLock.h),
// nothing this window does is saved. The player is told once: a notice high
// on the visible area, over whatever screen runs, for a few seconds; when its
// screen goes before it has stood its full time, the next screen shows it
// again. Every second the game tries to take the folder back (the clock
// thread asks for it); once it has, the save is read again and the notice goes.
#include "engine/core/Node.h"

class FolderInUseNotice {
public:
    static constexpr const char* kPicture = "res/ui/notice_another_copy.png";
    static constexpr float kShownSeconds = 6;

    // Called by the game's one-second clock, from any thread: asks for
    // everySecond() on the main thread while the folder is kept by another
    // copy (at most one request waits at a time, so a paused game piles none up).
    static void requestCheck();
    // On the main thread: takes the folder back when it is free; otherwise
    // shows the notice when it has not yet been shown in full.
    static void everySecond();

    // The notice standing on the running scene, or null.
    static engine::Node* shownNode();
    static void resetForTests();
};

#pragma once
// One running copy of the game owns its data folder. The first record opened
// in a folder (the save read when the player state is first loaded, at launch)
// takes an exclusive flock on "engine_find_rms.lock" in that folder and holds
// it until the process ends; the file itself stays, only the lock matters.
// A second copy that finds the lock taken still reads the save but never
// writes it: its progress stays in memory for that run, so it cannot replace
// what the first copy saves. The lock follows the writable folder: a process
// that moves to another folder (tests do) gives up the old lock and takes the
// new one.
#include <string>

class DataFolderLock {
public:
    static constexpr const char* kLockFileName = "engine_find_rms.lock";

    enum class State { Unlocked, Held, HeldByAnotherCopy };

    // Takes the lock of folder (ending with a separator) unless this process
    // holds it already. Held: this process may write. HeldByAnotherCopy: found
    // once, logged once, and kept for the rest of the run. Unlocked: the lock
    // file could not be opened or locked (logged); the next call tries again.
    // newlyTaken is set when this call took the lock.
    static State lockFolder(const std::string& folder, bool* newlyTaken = nullptr);
};

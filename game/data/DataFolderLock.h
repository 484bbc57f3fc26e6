#pragma once
// One running copy of the game owns its data folder. The first record opened
// in a folder (the save read when the player state is first loaded, at launch)
// takes an exclusive flock on the folder itself, opened as a directory: a
// folder cannot be deleted or replaced under its files while they are in
// use, and nothing that stands at a file's name can take the lock away.
//
// The holder also keeps "engine_find_rms.lock" in the folder, a regular file
// that it locks too (older builds of the game lock only that file, so they
// keep out) and that holds a mark of its own (process id and random
// letters). Before each save the holder checks that the folder is still the
// one it locked and that the file still holds its mark: another copy that
// reached the folder by another way (a second view of the same files, where
// each view has locks of its own) writes its own mark when it starts, and the
// copy that finds its mark gone stops saving. Whatever stands at the file's
// name (a symlink, a folder, a pipe) is never followed or opened: it is
// replaced by the file, or, when it cannot be (a folder), left alone while
// the folder's lock guards the saves.
//
// A copy that finds the folder in use still reads the save but never writes
// it: its progress stays in memory. takeOverIfFree() tries again (the game
// calls it every few seconds); once the other copy has gone, the lock is
// taken, and the caller reads the save afresh before it saves. The lock
// follows the writable folder: a process that moves to another folder (tests
// do) gives up the old lock and takes the new one.
#include <string>

class DataFolderLock {
public:
    static constexpr const char* kLockFileName = "engine_find_rms.lock";

    enum class State { Unlocked, Held, HeldByAnotherCopy };

    // Takes the lock of folder (ending with a separator) unless this process
    // holds it already. Held: this process may write. HeldByAnotherCopy: found
    // once, logged once, and kept until takeOverIfFree() succeeds. Unlocked:
    // the folder could not be opened or locked (logged); the next call tries
    // again. newlyTaken is set when this call took the lock.
    static State lockFolder(const std::string& folder, bool* newlyTaken = nullptr);

    // Before a save: lockFolder(), and when held, whether the lock is still
    // this process's own (see above). A lock found lost is given up (logged)
    // and reported as HeldByAnotherCopy from then on.
    static State confirmForSaving(const std::string& folder);

    // For a copy that found the folder in use or lost it: takes the lock when
    // the other copy has gone. True when this call took it; the caller must
    // then read the save again before saving.
    static bool takeOverIfFree();

    // True while this process keeps out of a folder another copy holds.
    // Safe to ask from any thread.
    static bool keptOutByAnotherCopy();

    // Gives up whatever this process holds, as if it had never opened a record.
    static void forgetForTests();
};

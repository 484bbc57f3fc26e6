#pragma once
// What holds a level's countdown still. The countdown runs exactly while
// nothing holds it: every screen or flow that stops it takes a ClockHold with
// its reason and lets go when it ends, and nothing ever switches the clock on.
// A hint that lands while the pause is open lets go of its own hold only, so
// the countdown still waits for the pause to close.
#include <cstdint>

enum class ClockStop : uint8_t {
    Pause,            // the in-level pause dialog
    QuitConfirmation, // the question before leaving the level
    Story,            // the chapter's story
    TaskCard,         // the task card after the story
    ChapterPass,      // the chapter pass screen
    Tutorial,         // a step of the first level's tutorial
    AdLeadIn,         // the lead-in before an interstitial
    Video,            // a video for extra time, until its outcome is taken
    HintFlight,       // a hint on its way to its difference
    ExtraTimeFlight,  // extra time on its way to the clock
    LevelEnded,       // won or lost; nothing lets go of it
};
inline constexpr int kClockStopCount = int(ClockStop::LevelEnded) + 1;

const char* clockStopName(ClockStop reason);

class PlayClock {
public:
    // No hold is taken: the countdown may run.
    static bool runs();
    static bool isHeldBy(ClockStop reason);
    // A new level starts with a free clock; holds taken before no longer
    // count, and letting go of them changes nothing.
    static void startLevel();
};

// One hold on the clock, from its making until release() or its end.
// Move-only; an empty hold (default-made, moved from or released) holds nothing.
class ClockHold {
public:
    ClockHold() = default;
    explicit ClockHold(ClockStop reason);
    ~ClockHold() { release(); }
    ClockHold(ClockHold&& other) noexcept;
    ClockHold& operator=(ClockHold&& other) noexcept;
    ClockHold(const ClockHold&) = delete;
    ClockHold& operator=(const ClockHold&) = delete;

    void release();
    // Still holding the clock of the level it was taken in.
    bool holds() const;

private:
    ClockStop reason_ = ClockStop::Pause;
    uint32_t level_ = 0;
    bool taken_ = false;
};

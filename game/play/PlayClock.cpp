/*
 * Counts the holds on the level clock by reason and lets the clock run while every count is zero.
 * Each ClockHold remembers the level it was taken in, so a hold that outlives its level can no
 * longer alter the counts.
 */
#include "game/play/PlayClock.h"

#include <array>
#include <cstddef>
#include <utility>

namespace {

// Main thread only, like every screen that takes a hold.
struct Holds {
    // A count rather than a flag: two holds with the same reason must both be released.
    std::array<int, kClockStopCount> count{};
    // Starts at 1, so that the level 0 of a default-made hold does not match it.
    uint32_t level = 1;
};

Holds& state()
{
    static Holds holds;
    return holds;
}

} // namespace

const char* clockStopName(ClockStop reason)
{
    switch (reason) {
    case ClockStop::Pause: return "pause";
    case ClockStop::QuitConfirmation: return "quit confirmation";
    case ClockStop::Story: return "story";
    case ClockStop::TaskCard: return "task card";
    case ClockStop::ChapterPass: return "chapter pass";
    case ClockStop::Tutorial: return "tutorial";
    case ClockStop::AdLeadIn: return "ad lead-in";
    case ClockStop::Video: return "video";
    case ClockStop::HintFlight: return "hint flight";
    case ClockStop::ExtraTimeFlight: return "extra-time flight";
    case ClockStop::LevelEnded: return "level ended";
    }
    return "?";
}

bool PlayClock::runs()
{
    for (int count : state().count)
        if (count > 0) return false;
    return true;
}

bool PlayClock::isHeldBy(ClockStop reason) { return state().count[std::size_t(reason)] > 0; }

void PlayClock::startLevel()
{
    state().count.fill(0);
    // Without this step, a hold taken in level 1 and released after the reset would bring its
    // count to -1.
    state().level += 1;
}

ClockHold::ClockHold(ClockStop reason) : reason_(reason), level_(state().level), taken_(true)
{
    state().count[std::size_t(reason)] += 1;
}

ClockHold::ClockHold(ClockHold&& other) noexcept
    : reason_(other.reason_), level_(other.level_), taken_(std::exchange(other.taken_, false))
{
}

ClockHold& ClockHold::operator=(ClockHold&& other) noexcept
{
    // Without this check, moving a hold onto itself would release it.
    if (this == &other) return *this;
    release();
    reason_ = other.reason_;
    level_ = other.level_;
    taken_ = std::exchange(other.taken_, false);
    return *this;
}

void ClockHold::release()
{
    // Clearing taken_ first makes a second release, or the destructor after one, do nothing.
    if (!std::exchange(taken_, false)) return;
    if (level_ == state().level) state().count[std::size_t(reason_)] -= 1;
}

bool ClockHold::holds() const { return taken_ && level_ == state().level; }

/*
 * Computes the coin number for the next frame and formats the counters as text.
 */
#include "game/screens/CounterDisplay.h"

#include <cstdio>

namespace counter_display {

int32_t nextShownCoins(int32_t shown, int32_t target)
{
    const int64_t difference = int64_t(target) - shown;
    // From 100 toward 200 the display runs 150, 175, 187, 193, 196, 198, 199, 200. A difference of
    // 1 halves to 0, so it is taken whole or the count would never arrive.
    const int64_t step = (difference >= -1 && difference <= 1) ? difference : difference / 2;
    return int32_t(shown + step);
}

std::string lifeCountdownText(int32_t seconds)
{
    char text[32];
    std::snprintf(text, sizeof text, "%02d/%02d", seconds / 60, seconds % 60);
    return text;
}

std::string numberText(int32_t value) { return std::to_string(value); }

} // namespace counter_display

#pragma once
// How the menus show their counters: coins that count toward their value,
// and the countdown to the next life.
#include <cstdint>
#include <string>

namespace counter_display {

// The next coin number on display on its way to the target: the whole
// difference when it is -1, 0 or 1, else half of it, rounded toward zero.
int32_t nextShownCoins(int32_t shown, int32_t target);

// Whole minutes and the remaining seconds, as "%02d/%02d" ("05/00").
std::string lifeCountdownText(int32_t seconds);

// The number as "%d".
std::string numberText(int32_t value);

} // namespace counter_display

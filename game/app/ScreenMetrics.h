#pragma once
// The design resolution for a screen: 720 x 1280 stretched to fit, or on a
// tall screen (height * 100 / width above 177) 720 x 1520 at fixed width,
// whose extra height above 1280 every screen uses to lift its layout.
#include "engine/core/View.h"

#include <cstdint>

struct ScreenMetrics {
    bool tall = false;   // uiData::mobile_NeedUpUI
    int32_t offsetY = 0; // uiData::mobileOffY: visible design height above 1280
    float designWidth = 720;
    float designHeight = 1280;
    engine::ResolutionPolicy policy = engine::ResolutionPolicy::ExactFit;
};

ScreenMetrics chooseScreenMetrics(int32_t widthPixels, int32_t heightPixels);

// A length in whole pixels, truncated: 0 when not above 0 (or not a number),
// INT32_MAX past the 32-bit range, where the conversion would be undefined.
int32_t wholePixels(float value);

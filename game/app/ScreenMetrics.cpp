/*
 * Chooses the design size from the screen's proportions and converts a tall screen's spare height
 * into design units.
 */
#include "game/app/ScreenMetrics.h"

#include <climits>

ScreenMetrics chooseScreenMetrics(int32_t width, int32_t height)
{
    ScreenMetrics metrics;
    // The 64-bit product cannot overflow, and the division drops the fraction: 720 x 1280 gives
    // 177 and keeps the defaults, 1080 x 2400 gives 222 and counts as tall.
    const int64_t ratio = width == 0 ? 0 : int64_t(height) * 100 / width;
    if (ratio <= 177) return metrics; // 16:9 and wider

    metrics.tall = true;
    metrics.designHeight = 1520;
    metrics.policy = engine::ResolutionPolicy::FixedWidth;
    const float k = float(double(width) / 720.0);
    // For 1080 x 2400, k is 1.5 and the offset is (2400 - 1920) / 1.5 = 320.
    metrics.offsetY = wholePixels((float(height) - 1280.0f * k) / k);
    return metrics;
}

int32_t wholePixels(float value)
{
    if (!(value > 0)) return 0;
    if (value >= 2147483520.0f) return INT32_MAX; // the largest float below 2^31
    return int32_t(value);
}

#include "game/app/ScreenMetrics.h"

#include <climits>

ScreenMetrics chooseScreenMetrics(int32_t width, int32_t height)
{
    ScreenMetrics metrics;
    const int64_t ratio = width == 0 ? 0 : int64_t(height) * 100 / width;
    if (ratio <= 177) return metrics; // 16:9 and wider

    metrics.tall = true;
    metrics.designHeight = 1520;
    metrics.policy = engine::ResolutionPolicy::FixedWidth;
    const float k = float(double(width) / 720.0);
    const float off = (float(height) - 1280.0f * k) / k;
    // A float past the 32-bit range would make the conversion undefined.
    metrics.offsetY = off > 0 ? (off < 2147483520.0f ? int32_t(off) : INT32_MAX) : 0;
    return metrics;
}

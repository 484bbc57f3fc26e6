#include "game/app/ScreenMetrics.h"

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
    metrics.offsetY = off > 0 ? int32_t(off) : 0;
    return metrics;
}

// Decoding (and encoding) a 700x540 picture, the size of one level picture.
// The picture is made here: gradients, a few soft shapes and a little grain,
// which compresses about as well as the generated level art.
#include "engine/platform/Image.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

constexpr int kWidth = 700;
constexpr int kHeight = 540;

// The formulas and the starting value of the grain are fixed, so each run works on the same pixels
// and timings can be compared between runs.
std::vector<uint8_t> levelLikePicture()
{
    std::vector<uint8_t> rgba(size_t(kWidth) * kHeight * 4);
    uint32_t grain = 12345;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            // Unsigned arithmetic wraps at 32 bits, which the sequence relies on. The test below
            // looks at the top four bits, which are zero for about one pixel in sixteen.
            grain = grain * 1664525u + 1013904223u;
            const int noise = (grain >> 28) == 0 ? 1 : 0; // sparse grain, like dithered gradients
            float r = 30 + 120.0f * float(y) / kHeight;
            float g = 40 + 80.0f * float(x) / kWidth;
            float b = 90 + 60.0f * std::sin(float(x + y) * 0.01f);
            for (int shape = 0; shape < 6; ++shape) {
                // Shape 4, for example, is centred at (500, 270). The centres lie 180 pixels or
                // more apart and the radius is 60, so a pixel is brightened by at most one shape.
                const float cx = 100.0f + float(shape) * 100.0f, cy = 120.0f + float(shape % 3) * 150.0f;
                const float d = std::hypot(float(x) - cx, float(y) - cy);
                if (d < 60.0f) {
                    const float t = 1.0f - d / 60.0f;
                    r += t * 90.0f;
                    g += t * float(shape * 20);
                }
            }
            uint8_t* p = &rgba[(size_t(y) * kWidth + size_t(x)) * 4];
            p[0] = uint8_t(std::clamp(int(r) + noise, 0, 255));
            p[1] = uint8_t(std::clamp(int(g) + noise, 0, 255));
            p[2] = uint8_t(std::clamp(int(b) + noise, 0, 255));
            p[3] = 255;
        }
    }
    return rgba;
}

const std::vector<uint8_t>& pixels()
{
    static const std::vector<uint8_t> picture = levelLikePicture();
    return picture;
}

// The PNG is made on the first call and kept. The decode benchmark calls this ahead of its loop,
// so encoding stays out of the timing.
const std::vector<uint8_t>& encoded()
{
    static const std::vector<uint8_t> png = [] {
        std::vector<uint8_t> out;
        engine::Image::encodePng(kWidth, kHeight, pixels().data(), out);
        return out;
    }();
    return png;
}

void BM_DecodePng700x540(benchmark::State& state)
{
    const std::vector<uint8_t>& png = encoded();
    if (png.empty()) {
        state.SkipWithError("encoding the picture failed");
        return;
    }
    for (auto _ : state) {
        // A new Image for each pass puts its construction and destruction inside the timing and
        // carries nothing over from the pass before.
        engine::Image image;
        if (!image.decodePng(png.data(), png.size())) {
            state.SkipWithError(image.error().c_str());
            break;
        }
        benchmark::DoNotOptimize(image.pixels().data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(png.size()));
    state.counters["png_bytes"] = double(png.size());
}
BENCHMARK(BM_DecodePng700x540)->Unit(benchmark::kMillisecond);

void BM_EncodePng700x540(benchmark::State& state)
{
    std::vector<uint8_t> out;
    for (auto _ : state) {
        if (!engine::Image::encodePng(kWidth, kHeight, pixels().data(), out)) {
            state.SkipWithError("encodePng failed");
            break;
        }
        benchmark::DoNotOptimize(out.data());
    }
    // Raw pixel bytes are counted here, 700 * 540 * 4 = 1512000 a pass, while decoding counts
    // compressed bytes, so the two rates are not directly comparable.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(pixels().size()));
}
BENCHMARK(BM_EncodePng700x540)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

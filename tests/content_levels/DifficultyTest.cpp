// The difficulty figure: detail around a change, a change that fills little of its block
// and a small block each make a level harder.
#include "content/checker/Difficulty.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace content::checker;

constexpr int W = 200, H = 200;

// A grey picture; `striped` draws one-pixel black lines every fourth column.
std::vector<uint8_t> picture(bool striped)
{
    std::vector<uint8_t> p(W * H * 4, 255);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            uint8_t v = striped && x % 4 == 0 ? 20 : 150;
            uint8_t* px = &p[(y * W + x) * 4];
            px[0] = px[1] = px[2] = v;
        }
    return p;
}

TEST(Difficulty, RisesWithClutterAFaintChangeAndASmallBlock)
{
    std::vector<uint8_t> plain = picture(false), busy = picture(true);
    const PixelRect big{40, 40, 120, 120}, small{64, 64, 72, 72};
    auto figure = [](const std::vector<uint8_t>& p, PixelRect b, int lit) {
        BlockFigures f;
        f.lit = lit;
        return difficulty({W, H, p.data()}, {b}, {f}).figure;
    };
    EXPECT_NEAR(figure(plain, small, 1000), 0.0, 1e-9); // nothing around it: no clutter
    const double base = figure(busy, small, 1000);
    EXPECT_GT(base, 10.0);                                            // a quarter of the ring is edges
    EXPECT_LT(figure(busy, small, 4000), base);                       // a change that fills its block
    EXPECT_LT(figure(busy, big, 1000 * 120 * 120 / (72 * 72)), base); // the same share, a bigger block

    LevelDifficulty two =
        difficulty({W, H, busy.data()}, {small, {0, 0, 72, 72}}, {BlockFigures{}, BlockFigures{}});
    ASSERT_EQ(two.blocks.size(), 2u);
    EXPECT_NEAR(two.figure, (two.blocks[0].score + two.blocks[1].score) / 2, 1e-9); // the mean of the blocks
}

} // namespace

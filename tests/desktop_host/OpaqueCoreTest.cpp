// The opaque core of a picture, and the part of a quad that shows only it:
// what the renderer may draw first and unblended.
#include "engine/render/OpaqueCore.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace diffcase::test {
namespace {

using engine::render::OpaqueCore;

// A w x h picture, alpha from `alpha(x, y)` (rows from the top).
template <typename F>
std::vector<uint8_t> picture(int w, int h, F alpha)
{
    // Every byte starts at 200 and the loop then overwrites the fourth byte of each texel, so the
    // colour is the same throughout and the cases differ in size and alpha alone.
    std::vector<uint8_t> rgba(size_t(w) * size_t(h) * 4, 200);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) rgba[(size_t(y) * size_t(w) + size_t(x)) * 4 + 3] = uint8_t(alpha(x, y));
    return rgba;
}

// A disc with a soft rim 4 texels wide on a transparent square.
int discAlpha(int x, int y, int size)
{
    // Distances run from the middle of the square to the middle of the texel, hence the 0.5.
    // Coordinates outside the square work too and give 0, which the thin ring case relies on.
    const float r = float(size) / 2, d = std::hypot(float(x) + 0.5f - r, float(y) + 0.5f - r);
    // For size 64, r is 32: alpha is 255 up to a distance of about 28, 128 at a distance of 30
    // (0.5 * 255, rounded up), and 0 from 32 outwards.
    return int(std::lround(std::clamp((r - d) / 4, 0.0f, 1.0f) * 255));
}

// Cases give no exact rectangle. The test checks the properties a core must have, so a different
// search may find another rectangle and still pass.
TEST(OpaqueCore, IsTheLargestCentredOpaqueRectangle)
{
    struct Case {
        const char* name;
        int w, h;
        std::vector<uint8_t> rgba;
        bool empty;
    };
    // The 16 x 16 case has alpha 254 at (8, 8), one step short of opaque. A non-empty rectangle
    // centred in an even-sized picture has to contain that texel, so the core must come out empty.
    const Case cases[] = {
        {"opaque", 8, 6, picture(8, 6, [](int, int) { return 255; }), false},
        {"disc", 64, 64, picture(64, 64, [](int x, int y) { return discAlpha(x, y, 64); }), false},
        {"transparent frame, wide", 40, 20,
         picture(40, 20, [](int x, int y) { return x < 4 || x >= 36 || y < 2 || y >= 18 ? 0 : 255; }), false},
        {"one clear texel in the middle", 16, 16,
         picture(16, 16, [](int x, int y) { return x == 8 && y == 8 ? 254 : 255; }), true},
        {"thin ring", 64, 64,
         picture(64, 64,
                 [](int x, int y) {
                     // Both discs share the centre (32, 32). The outer one is opaque up to a
                     // distance of about 28 and the inner one, of radius 24, is zero from there
                     // on, which leaves a ring about 4 texels wide around a clear middle.
                     return discAlpha(x, y, 64) == 255 && discAlpha(x - 8, y - 8, 48) == 0 ? 255 : 0;
                 }),
         true},
        {"fully transparent", 8, 8, picture(8, 8, [](int, int) { return 0; }), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const OpaqueCore core = engine::render::findOpaqueCore(c.rgba.data(), c.w, c.h);
        EXPECT_EQ(core.empty(), c.empty);
        // An empty core has no rectangle, so the checks below do not apply to it.
        if (core.empty()) continue;
        // All inside opaque, at least a quarter of the picture, centred.
        for (int y = core.y0; y < core.y1; ++y)
            for (int x = core.x0; x < core.x1; ++x)
                ASSERT_EQ(c.rgba[(size_t(y) * size_t(c.w) + size_t(x)) * 4 + 3], 255) << x << "," << y;
        // Multiplying by 4 avoids a division that would round: a 64 x 64 picture needs a core of
        // at least 1024 texels.
        EXPECT_GE(int64_t(core.x1 - core.x0) * (core.y1 - core.y0) * 4, int64_t(c.w) * c.h);
        // x1 and y1 are exclusive, so equal margins mean x0 == w - x1. In the framed 40 x 20
        // picture the opaque part gives 4 == 40 - 36 across and 2 == 20 - 18 down.
        EXPECT_EQ(core.x0, c.w - core.x1);
        EXPECT_EQ(core.y0, c.h - core.y1);
        // And no larger: one step out in each direction reaches a texel that is not opaque.
        if (core.x0 > 0) {
            // Looks at the columns just left and right of the core, with the rows extended by one
            // at both ends and clamped to the picture. A single texel that is not opaque is
            // enough. With equal margins, x0 > 0 also means x1 < w, so column x1 is inside the
            // picture.
            bool clearAround = false;
            for (int y = std::max(core.y0 - 1, 0); y < std::min(core.y1 + 1, c.h); ++y)
                for (int x : {core.x0 - 1, core.x1})
                    clearAround = clearAround || c.rgba[(size_t(y) * size_t(c.w) + size_t(x)) * 4 + 3] != 255;
            EXPECT_TRUE(clearAround);
        }
    }
}

// Builds a parallelogram from a corner and two edge vectors, with corners in the order origin,
// right, up, right + up. v is 1 at the origin and 0 at the far end of `up`, as picture rows run
// from the top.
engine::Quad quadAt(engine::Vec2 origin, engine::Vec2 right, engine::Vec2 up)
{
    engine::Quad q;
    q.corners[0] = origin;
    q.corners[1] = origin + right;
    q.corners[2] = origin + up;
    q.corners[3] = origin + right + up;
    q.uv[0] = {0, 1};
    q.uv[1] = {1, 1};
    q.uv[2] = {0, 0};
    q.uv[3] = {1, 0};
    return q;
}

// The point of the quad where its texture coordinates are `uv` (quadAt's mapping).
engine::Vec2 pointAt(const engine::Quad& q, engine::Vec2 uv)
{
    // v falls as the point moves along `up`, hence 1 - uv.y: uv (0.25, 0.25) lies a quarter along
    // `right` and three quarters along `up`.
    const engine::Vec2 right = q.corners[1] - q.corners[0], up = q.corners[2] - q.corners[0];
    return q.corners[0] + right * uv.x + up * (1 - uv.y);
}

TEST(OpaqueCore, QuadPartIsPickedOnlyWhereItShowsTheCoreAlone)
{
    // A 64 x 64 picture whose core is texels 16..48 each way.
    const OpaqueCore core{16, 16, 48, 48};
    struct Case {
        const char* name;
        engine::Quad quad;
        bool picked;
    };
    // Takes the quad by value, so each case changes its own copy and `plain` stays as it was for
    // the next one.
    auto with = [](engine::Quad q, auto change) {
        change(q);
        return q;
    };
    const engine::Quad plain = quadAt({10.3f, 20.6f}, {64, 0}, {0, 64});
    const Case cases[] = {
        {"unscaled at a fractional place", plain, true},
        {"scaled", quadAt({0, 0}, {200, 0}, {0, 50}), true},
        {"rotated", quadAt({100, 100}, {55.4f, 32}, {-32, 55.4f}), true},
        {"mirrored", quadAt({164, 0}, {-64, 0}, {0, 64}), true},
        {"turned a quarter in the texture",
         with(plain,
              [](engine::Quad& q) {
                  // Here u follows the `up` edge and v follows `right`. The mapping still runs
                  // along the picture's axes, so the quad qualifies.
                  q.uv[0] = {0, 0};
                  q.uv[1] = {0, 1};
                  q.uv[2] = {1, 0};
                  q.uv[3] = {1, 1};
              }),
         true},
        {"tinted", with(plain, [](engine::Quad& q) { q.r = 0.2f; }), true},
        {"half transparent", with(plain, [](engine::Quad& q) { q.a = 0.99f; }), false},
        {"additive", with(plain, [](engine::Quad& q) { q.blend = engine::BlendMode::Additive; }), false},
        {"not a parallelogram", with(plain, [](engine::Quad& q) { q.corners[3].x += 8; }), false},
        {"texture skewed",
         with(plain,
              [](engine::Quad& q) {
                  // Moving along `right` now also lowers v by 0.1, so a rectangle of texels is no
                  // longer bounded by lines parallel to the quad's edges.
                  q.uv[1] = {1, 0.9f};
                  q.uv[3] = {1, -0.1f};
              }),
         false},
        {"samples outside the picture", with(plain, [](engine::Quad& q) { q.uv[1].x = q.uv[3].x = 2; }),
         false},
        {"shows only a strip left of the core",
         with(plain, [](engine::Quad& q) { q.uv[1].x = q.uv[3].x = 0.25f; }), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Quad part;
        ASSERT_EQ(engine::render::coreQuad(c.quad, core, 64, 64, part), c.picked);
        if (!c.picked) continue;
        // The core less a texel each side, at the places the quad shows it.
        float minU = 1, maxU = 0, minV = 1, maxV = 0;
        // Takes the extremes over all four corners, because in a turned quad the smallest u need
        // not be at corner 0.
        for (int i = 0; i < 4; ++i) {
            minU = std::min(minU, part.uv[i].x);
            maxU = std::max(maxU, part.uv[i].x);
            minV = std::min(minV, part.uv[i].y);
            maxV = std::max(maxV, part.uv[i].y);
        }
        // The core spans texels 16 to 48; one texel less on each side leaves 17 to 47 of 64.
        EXPECT_FLOAT_EQ(minU, 17 / 64.0f);
        EXPECT_FLOAT_EQ(maxU, 47 / 64.0f);
        EXPECT_FLOAT_EQ(minV, 17 / 64.0f);
        EXPECT_FLOAT_EQ(maxV, 47 / 64.0f);
        // pointAt assumes quadAt's texture mapping, so the quarter-turned case, whose corner 0 has
        // uv (0, 0), skips this check.
        if (c.quad.uv[0].x == 0 && c.quad.uv[0].y == 1)
            for (int i = 0; i < 4; ++i) {
                // In the scaled case, 200 x 50, u = 17/64 has to land at x = 53.125 and v = 47/64
                // at y = 13.28125.
                const engine::Vec2 want = pointAt(c.quad, part.uv[i]);
                EXPECT_NEAR(part.corners[i].x, want.x, 1e-3f) << i;
                EXPECT_NEAR(part.corners[i].y, want.y, 1e-3f) << i;
            }
        EXPECT_EQ(part.r, c.quad.r);
        EXPECT_EQ(part.texture, c.quad.texture);
    }
}

} // namespace
} // namespace diffcase::test

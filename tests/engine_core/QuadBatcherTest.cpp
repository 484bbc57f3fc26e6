// The batcher puts quads into as few batches as the picture allows: it may
// move a quad back into an earlier batch only over batches it does not
// overlap, so every overlapping pair is still drawn in the order given.
#include "engine/core/QuadBatcher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {
namespace {

// Texture 0 stands for a plain colour quad that reads no texture. The other numbers are arbitrary
// ids that only need to differ.
constexpr uint32_t kNone = 0, kA = 11, kB = 12, kC = 13;

// A quad as the case tables state it. Blend and shader have defaults, so a case names them only
// where they matter.
struct In {
    uint32_t texture;
    Rect area;
    BlendMode blend = BlendMode::Normal;
    uint8_t shader = 0;
};

Quad quadOf(const In& in, int id)
{
    Quad q;
    const Rect& r = in.area;
    q.corners[0] = {r.minX(), r.minY()};
    q.corners[1] = {r.maxX(), r.minY()};
    q.corners[2] = {r.minX(), r.maxY()};
    q.corners[3] = {r.maxX(), r.maxY()};
    q.r = float(id) / 255.0f; // the quad's number, read back from its vertices
    q.blend = in.blend;
    return q;
}

// Strict comparisons: rectangles that merely share an edge do not overlap, so their order is free.
bool overlap(const Rect& a, const Rect& b)
{
    return a.minX() < b.maxX() && b.minX() < a.maxX() && a.minY() < b.maxY() && b.minY() < a.maxY();
}

// Batches as the quad numbers they draw, in draw order.
std::vector<std::vector<int>> batchesOf(const QuadBatcher& batcher)
{
    std::vector<std::vector<int>> out;
    for (size_t i = 0; i < batcher.size(); ++i) {
        out.emplace_back();
        const auto& vertices = batcher[i].vertices;
        // Each quad adds four vertices in a row that carry the same red value, so reading every
        // fourth one gives one id per quad.
        for (size_t v = 0; v < vertices.size(); v += 4) out.back().push_back(vertices[v].r);
    }
    return out;
}

TEST(QuadBatcher, MergesWhatNothingInBetweenOverlapsAndKeepsTheOrderOfWhatOverlaps)
{
    struct Case {
        const char* name;
        int maxTextures;
        std::vector<In> quads;
        std::vector<std::vector<int>> batches;
    };
    // left, middle and right are apart from each other, overMiddle lies wholly inside middle, and
    // all covers the full surface and so overlaps the rest.
    const Rect left{0, 0, 20, 20}, middle{40, 0, 20, 20}, right{80, 0, 20, 20};
    const Rect overMiddle{45, 5, 10, 10}, all{0, 0, 100, 100};
    // Expected batches list quad indices in draw order. In the case of a large quad keeping its
    // batch to one texture, quad 0 fills the surface with kA, so quad 1 (kB) must start a batch,
    // which quad 2 (kC) joins. Quad 3 is kA again and touches neither 1 nor 2, so it moves back
    // over them: {0, 3}, {1, 2}.
    const Case cases[] = {
        {"one texture side by side", 1, {{kA, left}, {kA, middle}, {kA, right}}, {{0, 1, 2}}},
        {"one slot: the third quad moves back over a batch it misses",
         1,
         {{kA, left}, {kB, middle}, {kA, right}},
         {{0, 2}, {1}}},
        {"one slot: a quad over another texture stays after it",
         1,
         {{kA, left}, {kB, middle}, {kA, overMiddle}},
         {{0}, {1}, {2}}},
        {"two slots: two textures to a batch", 2, {{kA, left}, {kB, middle}, {kC, right}}, {{0, 1}, {2}}},
        {"several slots: overlapping quads of other textures share a batch in order",
         8,
         {{kA, left}, {kB, middle}, {kA, overMiddle}},
         {{0, 1, 2}}},
        {"plain colour takes no slot", 1, {{kA, left}, {kNone, middle}, {kA, right}}, {{0, 1, 2}}},
        {"another blend mode is another batch",
         8,
         {{kA, left}, {kA, middle, BlendMode::Additive}, {kA, right}},
         {{0, 2}, {1}}},
        {"another shader is another batch", 8, {{kA, left}, {kA, middle, BlendMode::Normal, 1}}, {{0}, {1}}},
        {"additive between two normal quads it overlaps",
         8,
         {{kA, middle}, {kB, middle, BlendMode::Additive}, {kA, overMiddle}},
         {{0}, {1}, {2}}},
        {"a large quad keeps a batch to its one texture",
         8,
         {{kA, all}, {kB, overMiddle}, {kC, left}, {kA, right}},
         {{0, 3}, {1, 2}}},
        {"a large plain quad does not join a batch of two textures",
         8,
         {{kA, left}, {kB, middle}, {kNone, all}},
         {{0, 1}, {2}}},
        {"a large plain quad and textured quads never share a batch",
         8,
         {{kA, left}, {kNone, all}, {kA, overMiddle}, {kA, right}},
         {{0}, {1}, {2, 3}}},
        {"one slot: a large plain quad leaves plain quads that a texture joined",
         1,
         {{kNone, left}, {kA, middle}, {kNone, all}},
         {{0, 1}, {2}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QuadBatcher batcher;
        batcher.setMaxTextures(c.maxTextures);
        // The design area and the surface are both 100 x 100 with the origin at zero, so one unit
        // is one pixel and the rectangles can be read as pixels.
        batcher.beginFrame({0, 0}, {100, 100}, 100, 100);
        for (size_t i = 0; i < c.quads.size(); ++i)
            EXPECT_TRUE(batcher.add(quadOf(c.quads[i], int(i)), c.quads[i].texture, c.quads[i].shader));
        const auto batches = batchesOf(batcher);
        EXPECT_EQ(batches, c.batches);

        // Whatever the grouping, overlapping quads keep their order, and each
        // vertex names its own texture among its batch's.
        std::vector<int> order;
        // Joining the batches end to end gives the overall draw order, and position() is a quad's
        // place in it. For {0, 2}, {1} the order is 0, 2, 1, so quad 2 is drawn before quad 1,
        // which is allowed only because they do not overlap.
        for (const auto& b : batches) order.insert(order.end(), b.begin(), b.end());
        auto position = [&](int id) { return std::find(order.begin(), order.end(), id) - order.begin(); };
        for (size_t i = 0; i < c.quads.size(); ++i)
            for (size_t j = i + 1; j < c.quads.size(); ++j)
                if (overlap(c.quads[i].area, c.quads[j].area)) {
                    EXPECT_LT(position(int(i)), position(int(j))) << i << " before " << j;
                }
        for (size_t b = 0; b < batcher.size(); ++b) {
            EXPECT_LE(batcher[b].textureCount, c.maxTextures);
            for (const auto& v : batcher[b].vertices) {
                // The red value doubles as the index of the quad in the case, which leads back to
                // the texture it was added with.
                const uint32_t want = c.quads[v.r].texture;
                // Slot 0 means no texture, so real slots count from 1 and the batch's texture list
                // is indexed with slot - 1.
                EXPECT_EQ(v.slot == 0 ? kNone : batcher[b].textures[v.slot - 1], want) << "quad " << int(v.r);
            }
        }
    }
}

TEST(QuadBatcher, ClipsOnlyTheQuadsAcrossTheBoxAndDropsWhatCannotShow)
{
    struct Case {
        const char* name;
        Rect area;
        bool clipped;
        bool added;
        // Otherwise an index into the batcher's clipBoxes().
        int clip; // -1: the batch needs no scissor
    };
    // A PixelBox holds two edges per axis, not a size: this one spans 20..60 both ways.
    const PixelBox box{20, 20, 60, 60};
    // A scissor is needed only when a quad crosses the box. 50..70 passes the edge at 60, so it
    // gets clip 0, while 20..60 fits exactly and needs none. A quad starting at 60 shares only an
    // edge and is dropped. At 90..110 without a clip the surface itself cuts the quad, so again no
    // scissor is asked for.
    const Case cases[] = {
        {"inside the box", {30, 30, 10, 10}, true, true, -1},
        {"on the box's edges exactly", {20, 20, 40, 40}, true, true, -1},
        {"across the box's edge", {50, 50, 20, 20}, true, true, 0},
        {"outside the box", {70, 70, 10, 10}, true, false, -1},
        {"touching the box from outside", {60, 20, 10, 10}, true, false, -1},
        {"outside the surface, no clip", {120, 0, 10, 10}, false, false, -1},
        {"across the surface's edge, no clip", {90, 90, 20, 20}, false, true, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QuadBatcher batcher;
        batcher.beginFrame({0, 0}, {100, 100}, 100, 100);
        // A null pointer switches clipping off.
        batcher.setClip(c.clipped ? &box : nullptr);
        EXPECT_EQ(batcher.add(quadOf({kA, c.area}, 0), kA), c.added);
        // Fatal on purpose: the checks below index batch 0, which must exist.
        ASSERT_EQ(batcher.size(), c.added ? 1u : 0u);
        if (!c.added) continue;
        EXPECT_EQ(batcher[0].clip, c.clip);
        if (c.clip >= 0) {
            EXPECT_EQ(batcher.clipBoxes()[size_t(c.clip)], box);
        }
    }

    // An empty box (a clip inside a clip that misses it) shows nothing.
    QuadBatcher batcher;
    batcher.beginFrame({0, 0}, {100, 100}, 100, 100);
    const PixelBox empty{40, 40, 40, 40};
    // The quad below covers the whole surface, so nothing but the empty box can be the reason it
    // is refused.
    batcher.setClip(&empty);
    EXPECT_FALSE(batcher.add(quadOf({kA, {0, 0, 100, 100}}, 0), kA));
}

TEST(QuadBatcher, MapsDesignSpaceToPixelsAndStartsOverAfterADraw)
{
    // Design 200 x 200 from (-50, -50) on a 100 x 100 surface: (50, 50) is the middle pixel.
    QuadBatcher batcher;
    // With a single slot, kA and kB cannot share a batch, so the batch count shows where each quad
    // went.
    batcher.setMaxTextures(1);
    batcher.beginFrame({-50, -50}, {200, 200}, 100, 100);
    const PixelBox box{0, 0, 50, 100}; // the left half
    batcher.setClip(&box);
    EXPECT_TRUE(batcher.add(quadOf({kA, {-50, -50, 90, 10}}, 0), kA)); // pixels 0..45: inside
    EXPECT_FALSE(batcher.add(quadOf({kA, {60, 0, 20, 20}}, 1), kA));   // pixels 55..65: outside
    batcher.setClip(nullptr);
    // The same area was refused a moment ago; it is accepted now because the clip has been lifted.
    EXPECT_TRUE(batcher.add(quadOf({kB, {60, 0, 20, 20}}, 2), kB));
    ASSERT_EQ(batcher.size(), 2u);
    EXPECT_EQ(batcher[0].clip, -1);

    // After a draw nothing pending is overlapped: a quad of the first texture starts a batch.
    batcher.clear();
    EXPECT_EQ(batcher.size(), 0u);
    // This quad lies exactly where the kB quad was. It is added without another beginFrame(), so
    // the mapping to pixels has to survive clear().
    EXPECT_TRUE(batcher.add(quadOf({kA, {60, 0, 20, 20}}, 3), kA));
    ASSERT_EQ(batcher.size(), 1u);
    // Four vertices are one quad: nothing from before the clear is left in the batch.
    EXPECT_EQ(batcher[0].vertices.size(), 4u);
}

TEST(QuadBatcher, TheExtraTextureReadsOfAFrameStayUnderFourSurfaces)
{
    // A hundred 8 x 8 tiles of eight textures taking turns, 2 apart (so that
    // no cell of the overlap grid holds two): in one batch each pixel would
    // read eight textures, 7 x 6400 extra reads where 40000 may be spent.
    const uint32_t textures[8] = {21, 22, 23, 24, 25, 26, 27, 28};
    QuadBatcher batcher;
    batcher.setMaxTextures(8);
    batcher.beginFrame({0, 0}, {100, 100}, 100, 100);
    // Tile i stands in column i % 10 and row i / 10, with its texture cycling through the eight.
    // No two tiles overlap, so drawing order never forces a split; only the budget can.
    for (int i = 0; i < 100; ++i)
        ASSERT_TRUE(batcher.add(quadOf({textures[i % 8], {float(i % 10) * 10, float(i / 10) * 10, 8, 8}}, i),
                                textures[i % 8]));
    // Adds up the reads beyond the first texture: each tile covers 64 pixels, and each pixel costs
    // the textures its batch's program reads, less one. The max() keeps a batch whose program
    // reads no texture from counting as -1.
    int64_t extra = 0;
    for (size_t b = 0; b < batcher.size(); ++b)
        extra += int64_t(batcher[b].vertices.size() / 4) * 64 *
                 (std::max(QuadBatcher::programTextures(batcher[b].textureCount), 1) - 1);
    EXPECT_LE(extra, 4 * 100 * 100);
    // One more tile can cost at most 7 * 64 = 448 extra reads, so stopping further than that below
    // 40000 would mean splitting too early.
    EXPECT_GE(extra, 4 * 100 * 100 - 7 * 64); // the budget is used, not wasted
    // A single batch would cost 7 * 6400 = 44800 reads, over the limit, so at least one split must
    // happen.
    EXPECT_GT(batcher.size(), 1u);
}

TEST(QuadBatcher, OnlyLargeOpaqueQuadsOfNormalBlendingDrawUnblended)
{
    struct Case {
        const char* name;
        Rect area;
        bool opaque;
        BlendMode blend;
        bool unblended;
    };
    // Three conditions must hold together: size, opacity and normal blending. Each of the later
    // rows breaks just one of them.
    const Case cases[] = {
        {"large and opaque", {0, 0, 100, 50}, true, BlendMode::Normal, true},
        {"large, not opaque", {0, 0, 100, 50}, false, BlendMode::Normal, false},
        {"small and opaque: stays with the blended small quads",
         {0, 0, 20, 20},
         true,
         BlendMode::Normal,
         false},
        {"large, opaque, additive", {0, 0, 100, 50}, true, BlendMode::Additive, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QuadBatcher batcher;
        batcher.beginFrame({0, 0}, {100, 100}, 100, 100);
        EXPECT_TRUE(batcher.add(quadOf({kA, c.area, c.blend}, 0), kA, 0, c.opaque));
        ASSERT_EQ(batcher.size(), 1u);
        EXPECT_EQ(batcher[0].opaque, c.unblended);
    }

    // Opaque and translucent quads of one texture, side by side: two batches.
    QuadBatcher batcher;
    batcher.beginFrame({0, 0}, {100, 100}, 100, 100);
    batcher.add(quadOf({kA, {0, 0, 100, 40}}, 0), kA, 0, true);
    batcher.add(quadOf({kA, {0, 50, 100, 40}}, 1), kA, 0, false);
    batcher.add(quadOf({kA, {0, 95, 100, 5}}, 2), kA, 0, true); // small: joins the blended one
    // The three strips do not overlap, so only the blending state separates them. Quad 0 covers
    // 100 x 40 and draws unblended; quad 1 is translucent and needs another batch. Quad 2 is
    // opaque, but at 100 x 5 it counts as small and goes with quad 1.
    EXPECT_EQ(batchesOf(batcher), (std::vector<std::vector<int>>{{0}, {1, 2}}));
}

// A picture 20x10 texels drawn as a rectangle at x, y of w x h design units,
// its uv from the top-left; mirrored along x or y when asked.
Quad pictureAt(float x, float y, float w, float h, bool mirrorX = false, bool mirrorY = false)
{
    Quad q = quadOf({kA, {x, y, w, h}}, 0);
    const float u0 = mirrorX ? 1.0f : 0.0f, v0 = mirrorY ? 0.0f : 1.0f; // at the bottom-left corner
    // The v axis runs down from the top, so an unmirrored picture has (0, 1) at its bottom-left
    // corner and (1, 0) at its top-right. Mirroring swaps 0 and 1 on that axis and leaves the
    // corners in place.
    q.uv[0] = {u0, v0};
    q.uv[1] = {1 - u0, v0};
    q.uv[2] = {u0, 1 - v0};
    q.uv[3] = {1 - u0, 1 - v0};
    return q;
}

// The quad turned by `degrees` about its bottom-left corner.
Quad turned(Quad q, float degrees)
{
    const float a = degrees * 3.14159265f / 180.0f, c = std::cos(a), s = std::sin(a);
    // Copied, not referenced: the loop rewrites corners[0] as well, and the pivot must not change
    // under it.
    const Vec2 o = q.corners[0];
    for (auto& p : q.corners) {
        const float dx = p.x - o.x, dy = p.y - o.y;
        // With y pointing up this turns counterclockwise: at 90 degrees an offset of (20, 0)
        // becomes (0, 20).
        p = {o.x + c * dx - s * dy, o.y + s * dx + c * dy};
    }
    return q;
}

TEST(QuadBatcher, TexelExactOnlyWhereEachPixelReadsOneWholeTexel)
{
    struct Case {
        const char* name;
        Quad quad;
        Vec2 origin;
        int surface; // pixels a side of the 100-unit design area
        bool exact;
    };
    // The uv range 0.25..0.75 of 20 texels is 10 texels, and 0.2..0.7 of 10 is 5, matching the 10
    // x 5 size. It starts at texels 5 and 2, both whole.
    Quad part = pictureAt(10, 20, 10, 5); // the middle half of the picture, one texel a pixel
    for (auto& uv : part.uv) uv = {0.25f + uv.x * 0.5f, 0.2f + uv.y * 0.5f};
    Quad partOffHalf = part; // the same, its texels half a texel to the side
    for (auto& uv : partOffHalf.uv) uv.x += 0.5f / 20;
    // Size and position both count, measured in surface pixels. At scale 1.5 a width of 20 units
    // covers 30 pixels for 20 texels, so it is not exact; 20 / 1.5 units cover 20 pixels again.
    // There x = 10 lands on pixel 15, but x = 11 lands on 16.5 and fails. Mirroring keeps one
    // texel to a pixel and passes, while a quarter turn is reported as not exact even at whole
    // pixels.
    const Case cases[] = {
        {"unscaled at whole pixels", pictureAt(10, 20, 20, 10), {0, 0}, 100, true},
        {"half a pixel to the side", pictureAt(10.5f, 20, 20, 10), {0, 0}, 100, false},
        {"the view half a pixel to the side", pictureAt(10, 20, 20, 10), {0.5f, 0}, 100, false},
        {"scaled by 1.01", pictureAt(10, 20, 20.2f, 10.1f), {0, 0}, 100, false},
        {"twice as large", pictureAt(10, 20, 40, 20), {0, 0}, 100, false},
        {"turned 90 degrees", turned(pictureAt(30, 20, 20, 10), 90), {0, 0}, 100, false},
        {"turned 45 degrees", turned(pictureAt(30, 20, 20, 10), 45), {0, 0}, 100, false},
        {"mirrored along x", pictureAt(10, 20, 20, 10, true), {0, 0}, 100, true},
        {"mirrored along y", pictureAt(10, 20, 20, 10, false, true), {0, 0}, 100, true},
        {"mirrored both ways", pictureAt(10, 20, 20, 10, true, true), {0, 0}, 100, true},
        {"part of the picture, one texel a pixel", part, {0, 0}, 100, true},
        {"part of the picture, half a texel off", partOffHalf, {0, 0}, 100, false},
        {"surface scale 1.5: scaled on the surface", pictureAt(10, 20, 20, 10), {0, 0}, 150, false},
        {"surface scale 1.5, drawn at 2/3: one texel a pixel again",
         pictureAt(10, 20, 20.0f / 1.5f, 10.0f / 1.5f),
         {0, 0},
         150,
         true},
        {"surface scale 1.5, a corner at half a pixel",
         pictureAt(11, 20, 20.0f / 1.5f, 10.0f / 1.5f),
         {0, 0},
         150,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QuadBatcher batcher;
        batcher.beginFrame(c.origin, {100, 100}, c.surface, c.surface);
        // 20 and 10 are the picture's size in texels, needed to turn uv into texel positions.
        EXPECT_EQ(batcher.texelExact(c.quad, 20, 10), c.exact);
    }
}

TEST(QuadBatcher, BatchIsTexelExactOnlyWhenEveryTexturedQuadIs)
{
    struct Case {
        const char* name;
        std::vector<bool> quads; // each textured quad's own verdict
        bool plainToo;           // a plain colour quad joins the batch
        bool exact;
    };
    const Case cases[] = {
        {"all exact", {true, true}, false, true},
        {"one not", {true, false, true}, false, false},
        {"plain colour quads read no texel", {true}, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QuadBatcher batcher;
        batcher.beginFrame({0, 0}, {100, 100}, 100, 100);
        float x = 0;
        for (bool exact : c.quads) {
            // The last argument is the caller's verdict on this quad. The quads are 8 wide and 10
            // apart, with one texture and one state, so they end up in the same batch.
            batcher.add(quadOf({kA, {x, 0, 8, 8}}, 0), kA, 0, false, nullptr, exact);
            x += 10;
        }
        if (c.plainToo) batcher.add(quadOf({kNone, {x, 0, 8, 8}}, 0), kNone);
        // A quad that is not exact must not split the batch; it only clears the flag for the whole
        // of it.
        ASSERT_EQ(batcher.size(), 1u);
        EXPECT_EQ(batcher[0].texelExact, c.exact);
    }
}

TEST(QuadBatcher, BatchIsWhiteOnlyWhenEveryQuadIsOpaqueWhite)
{
    struct Colour {
        float r, g, b, a;
    };
    struct Case {
        const char* name;
        std::vector<Colour> quads;
        bool white;
    };
    // In the last row 0.997 * 255 is about 254.2, short of the full 255, so even the smallest
    // visible step away from white has to clear the flag.
    const Case cases[] = {
        {"all opaque white", {{1, 1, 1, 1}, {1, 1, 1, 1}}, true},
        {"one tinted", {{1, 1, 1, 1}, {1, 0.5f, 1, 1}}, false},
        {"one half transparent", {{1, 1, 1, 1}, {1, 1, 1, 0.5f}}, false},
        {"one a hair under white", {{1, 1, 1, 0.997f}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QuadBatcher batcher;
        batcher.beginFrame({0, 0}, {100, 100}, 100, 100);
        float x = 0;
        for (const Colour& colour : c.quads) {
            Quad q = quadOf({kA, {x, 0, 8, 8}}, 0);
            // quadOf() put the id 0 into red, so all four channels are set here to make the colour
            // the case's own.
            q.r = colour.r, q.g = colour.g, q.b = colour.b, q.a = colour.a;
            batcher.add(q, kA);
            x += 10;
        }
        // A tint or partial alpha does not split a batch either: both quads share it and only the
        // flag differs.
        ASSERT_EQ(batcher.size(), 1u);
        EXPECT_EQ(batcher[0].white, c.white);
    }
}

} // namespace
} // namespace engine

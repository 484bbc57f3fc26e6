// The difference detector: round trips on generated levels, merging, and its refusals.
#include "content/checker/DiffDetect.h"
#include "content/levels/Level.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace content::checker;

// Runs the detector on the two pictures of four generated levels, then checks its blocks with
// compare(), which is given the same pictures and the blocks found.
TEST(DiffDetect, FindsBlocksCoveringEveryChangeOfGeneratedLevels)
{
    struct Case {
        int chapter, level, clue;
        const char* object;
    };
    for (Case c : {Case{0, 0, 0, ""}, Case{4, 3, 2, "suitcase"}, Case{9, 6, 0, ""}, Case{19, 4, 0, ""}}) {
        content::levels::GeneratedLevel g =
            content::levels::generateLevel({c.chapter, c.level, c.clue, c.object});
        // These buffers must outlive the views, which are built on their raw pointers.
        std::vector<uint8_t> up = g.upper->rgbaPixels(), down = g.lower->rgbaPixels();
        RgbaView a{g.upper->width(), g.upper->height(), up.data()},
            b{g.lower->width(), g.lower->height(), down.data()};
        Detection d = detectDifferences(a, b);
        ASSERT_TRUE(d.ok()) << c.chapter << "/" << c.level << ": " << d.error;
        // Not equality: changes that lie close together may share one block.
        EXPECT_LE(d.blocks.size(), g.changes.size());
        // Nothing differs outside the detected blocks, and each holds a visible change.
        Comparison cmp = compare(a, b, d.blocks);
        EXPECT_EQ(cmp.outside, 0);
        for (size_t i = 0; i < d.blocks.size(); ++i) {
            EXPECT_GE(d.blocks[i].w, 72);
            EXPECT_GE(d.blocks[i].h, 72);
            EXPECT_TRUE(visibleEnough(cmp.blocks[i], d.blocks[i]));
            for (size_t j = 0; j < i; ++j) {
                const auto &p = d.blocks[i], &q = d.blocks[j];
                // Rectangles overlap only when they do so on both axes. Touching is allowed: a
                // block at x 0, 72 wide, and one at x 72 pass because 72 < 72 is false.
                EXPECT_FALSE(p.x < q.x + q.w && q.x < p.x + p.w && p.y < q.y + q.h && q.y < p.y + p.h);
            }
        }
    }
}

// A grey picture pair to paint changes into.
struct Pair {
    int w, h;
    std::vector<uint8_t> a, b;
    // Every byte starts at 128, alpha included. b is copied from a, so a must be declared first,
    // and an unpainted pair is identical.
    Pair(int width, int height) : w(width), h(height), a(static_cast<size_t>(width) * height * 4, 128), b(a)
    {
    }
    // Changes only b, and only its three colour bytes. Nothing is clipped, so the rectangle must
    // lie inside the picture.
    void paint(int x0, int y0, int rw, int rh, uint8_t v)
    {
        for (int y = y0; y < y0 + rh; ++y)
            for (int x = x0; x < x0 + rw; ++x)
                for (int k = 0; k < 3; ++k) b[(static_cast<size_t>(y) * w + x) * 4 + k] = v;
    }
    Detection detect(DetectOptions o = {}) const
    {
        // The pointers are taken at the call, so a copied Pair compares its own buffers.
        return detectDifferences({w, h, a.data()}, {w, h, b.data()}, o);
    }
};

TEST(DiffDetect, NearbyPixelsMakeOneBlockWithItsMargin)
{
    Pair p(720, 532);
    p.paint(100, 100, 30, 30, 20);
    p.paint(140, 100, 20, 30, 20); // 10 pixels to the right: the same change
    Detection d = p.detect();
    ASSERT_TRUE(d.ok()) << d.error;
    ASSERT_EQ(d.blocks.size(), 1u);
    // The squares span x 100 to 130 and 140 to 160, merged into 100 to 160. A margin of 12 on each
    // side makes the block start at 88 and measure 60 + 24 = 84.
    EXPECT_EQ(d.regions[0].x, 100);
    EXPECT_EQ(d.regions[0].w, 60);
    EXPECT_EQ(d.blocks[0].x, 88);
    EXPECT_EQ(d.blocks[0].w, 84);
    EXPECT_EQ(d.blocks[0].h, 72); // 30 + 2 x 12 = 54, grown to the tap size
}

TEST(DiffDetect, AChangeAtTheEdgeKeepsItsBlockInsideThePicture)
{
    Pair p(720, 532);
    // The change fills x 700 to 720 and y 520 to 532, right up to the corner, so a margin on those
    // sides would leave the picture.
    p.paint(700, 520, 20, 12, 250);
    Detection d = p.detect();
    ASSERT_TRUE(d.ok());
    EXPECT_EQ(d.blocks[0].x + d.blocks[0].w, 720);
    EXPECT_EQ(d.blocks[0].y + d.blocks[0].h, 532);
}

TEST(DiffDetect, ThresholdIgnoresNoise)
{
    Pair p(720, 532);
    p.paint(0, 0, 720, 532, 130); // +2 everywhere, as a re-saved picture might be
    // Painted after the noise, so this square differs from the grey by 108, while the rest differs
    // by 2 and falls under the threshold of 4 set below.
    p.paint(300, 200, 40, 40, 20);
    Detection noisy = p.detect(); // without a threshold the whole picture differs
    EXPECT_NE(noisy.error.find("most of the picture"), std::string::npos) << noisy.error;
    DetectOptions o;
    o.threshold = 4;
    Detection d = p.detect(o);
    ASSERT_TRUE(d.ok()) << d.error;
    ASSERT_EQ(d.blocks.size(), 1u);
    EXPECT_EQ(d.regions[0].w, 40);
}

TEST(DiffDetect, RefusesWhatCannotBeAFairLevel)
{
    struct Case {
        const char* what;
        Pair pair;
        const char* reason;
    };
    // Each case is matched by a part of its message, so a refusal for another reason fails the
    // test.
    std::vector<Case> cases;
    cases.push_back({"identical pictures", Pair(720, 532), "identical"});
    Pair six(720, 532);
    // The squares start at x 20, 135, 250, 365, 480 and 595, with 95 pixels between them, far
    // enough apart to stay six regions.
    for (int i = 0; i < 6; ++i) six.paint(20 + i * 115, 200, 20, 20, 0);
    cases.push_back({"six changes", six, "found 6 changed regions; a level holds at most 5"});
    Pair close(720, 532);
    close.paint(100, 100, 200, 200, 0);
    close.paint(310, 100, 200, 200, 0); // 10 pixels apart, together 410 wide
    cases.push_back({"two big changes side by side", close, "too close together"});
    for (const auto& c : cases) {
        Detection d = c.pair.detect();
        EXPECT_FALSE(d.ok()) << c.what;
        EXPECT_NE(d.error.find(c.reason), std::string::npos) << c.what << ": " << d.error;
    }
    // Each buffer fits its own stated size, so the mismatch between the two pictures is what gets
    // refused.
    std::vector<uint8_t> small(100 * 100 * 4, 0), big(200 * 100 * 4, 0);
    Detection sizes = detectDifferences({100, 100, small.data()}, {200, 100, big.data()});
    EXPECT_NE(sizes.error.find("differ in size"), std::string::npos);
}

} // namespace

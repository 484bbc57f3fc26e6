// A batch whose quads each read one whole texel a pixel samples nearest
// instead of bilinear: the picture must be byte for byte the bilinear one, and
// quads that do not read whole texels must stay bilinear.
#include "OffscreenGl.h"

namespace diffcase::test {
namespace {

class RendererNearest : public OffscreenGl {
protected:
    void SetUp() override
    {
        OffscreenGl::SetUp();
        small_ = noise(40, 30, 3, true);   // onto an atlas page
        large_ = noise(600, 90, 5, false); // a texture of its own
    }
    // Texels of random colours, so that any mixing of neighbours shows; soft
    // alpha when asked.
    static engine::RefPtr<engine::Texture> noise(int w, int h, uint32_t seed, bool translucent)
    {
        std::vector<uint8_t> rgba(size_t(w) * size_t(h) * 4);
        for (size_t i = 0; i < rgba.size(); ++i) {
            seed = seed * 1664525u + 1013904223u;
            rgba[i] = uint8_t(seed >> 24);
            if (i % 4 == 3 && !translucent) rgba[i] = 255;
        }
        return texture(w, h, std::move(rgba));
    }

    struct Placed {
        float x, y, w, h;
        bool small;
        bool mirrored = false;
        float a = 1;
    };
    // A frame of `design` units on the 240x320 surface with the quads given.
    std::vector<uint8_t> draw(engine::GlesRenderer& r, engine::Size design, const std::vector<Placed>& quads)
    {
        r.beginFrame(frameInfo(design, {20, 30, 40, 255}));
        for (const auto& p : quads) {
            const engine::Texture* t = p.small ? small_.get() : large_.get();
            engine::Quad q = rect(p.x, p.y, p.w, p.h, 1, 1, 1, p.a, t);
            if (p.mirrored) std::swap(q.uv[0], q.uv[1]), std::swap(q.uv[2], q.uv[3]);
            r.drawQuad(q);
        }
        r.endFrame();
        int w = 0, h = 0;
        return r.readFrame(w, h);
    }

    engine::RefPtr<engine::Texture> small_, large_;
};

TEST_F(RendererNearest, PictureIsTheBilinearOneAndOnlyWholeTexelQuadsSampleNearest)
{
    struct Case {
        const char* name;
        engine::Size design;
        std::vector<Placed> quads;
        bool nearest; // some batch samples nearest
    };
    const engine::Size unscaled{float(kWidth), float(kHeight)};
    const Case cases[] = {
        {"unscaled at whole pixels, mirrored, translucent",
         unscaled,
         {{0, 200, 600, 90, false},
          {10, 20, 40, 30, true},
          {60, 20, 40, 30, true, true},
          {120, 20, 40, 30, true, false, 0.5f}},
         true},
        {"half a pixel to the side",
         unscaled,
         {{0.5f, 200, 600, 90, false}, {10.5f, 20, 40, 30, true}},
         false},
        {"scaled by 1.01", unscaled, {{0, 200, 606, 90.9f, false}, {10, 20, 40.4f, 30.3f, true}}, false},
        {"surface scale 1.5", {160, 213.33f}, {{0, 100, 600, 90, false}, {10, 20, 40, 30, true}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GlesRenderer bilinear;
        bilinear.setNearestWhereExact(false);
        const std::vector<uint8_t> want = draw(bilinear, c.design, c.quads);
        ASSERT_EQ(bilinear.nearestBatchesLastFrame(), 0);
        const std::vector<uint8_t> got = draw(*renderer_, c.design, c.quads);
        EXPECT_EQ(renderer_->nearestBatchesLastFrame() > 0, c.nearest);
        ASSERT_EQ(got.size(), want.size());
        size_t differ = 0;
        for (size_t i = 0; i < got.size(); ++i) differ += got[i] != want[i];
        EXPECT_EQ(differ, 0u);
    }
}

// A texture sampled nearest in one frame and scaled in the next must be
// filtered bilinear again.
TEST_F(RendererNearest, TextureGoesBackToBilinearWhenScaled)
{
    engine::GlesRenderer bilinear;
    bilinear.setNearestWhereExact(false);
    const engine::Size unscaled{float(kWidth), float(kHeight)};
    const std::vector<Placed> scaled = {{3, 7, 123, 97, true}};
    const std::vector<uint8_t> want = draw(bilinear, unscaled, scaled);
    draw(*renderer_, unscaled, {{3, 7, 40, 30, true}});
    ASSERT_GT(renderer_->nearestBatchesLastFrame(), 0);
    EXPECT_EQ(draw(*renderer_, unscaled, scaled), want);
    EXPECT_EQ(renderer_->nearestBatchesLastFrame(), 0);
}

} // namespace
} // namespace diffcase::test

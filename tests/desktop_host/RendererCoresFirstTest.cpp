// A batch of many overlapping quads draws their opaque cores first, so that
// covered pixels are not shaded: the picture must be the one drawn in order.
#include "OffscreenGl.h"

#include <cmath>

namespace diffcase::test {
namespace {

class RendererCoresFirst : public OffscreenGl {
protected:
    // The base SetUp comes first: it makes the shared window's context current and creates
    // renderer_, which draws the compared picture.
    void SetUp() override
    {
        OffscreenGl::SetUp();
        // Soft-edged discs of two colours (one goes onto an atlas page, one is large enough for its own
        // texture).
        disc_ = discTexture(48, {230, 80, 60, 255});
        bigDisc_ = discTexture(500, {60, 110, 230, 255});
    }
    static engine::RefPtr<engine::Texture> discTexture(int size, Rgba colour)
    {
        std::vector<uint8_t> rgba(size_t(size) * size_t(size) * 4);
        const float r = float(size) / 2;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const float d = std::hypot(float(x) + 0.5f - r, float(y) + 0.5f - r);
                uint8_t* p = &rgba[(size_t(y) * size_t(size) + size_t(x)) * 4];
                // Brightness rises from 0.6 at the top left to almost 1 at the bottom right, so a
                // core drawn slightly out of place changes the bytes.
                const float shade = 0.6f + 0.4f * float(x + y) / float(2 * size);
                p[0] = uint8_t(float(colour.r) * shade);
                p[1] = uint8_t(float(colour.g) * shade);
                p[2] = uint8_t(float(colour.b) * shade);
                // The rim fades over 3 texels: with size 48, alpha is 255 up to a distance of
                // about 21 and 0 from 24.
                p[3] = uint8_t(std::lround(std::clamp((r - d) / 3, 0.0f, 1.0f) * 255));
            }
        return texture(size, size, std::move(rgba));
    }

    // `count` quads at scattered fractional places: scaled, some turned,
    // tinted, half transparent or additive among them.
    std::vector<uint8_t> draw(engine::GlesRenderer& r, int count, const engine::Texture* texture)
    {
        r.beginFrame(frameInfo({float(kWidth), float(kHeight)}, {20, 30, 40, 255}));
        // A fixed seed gives each renderer the same quads, without which the two pictures could
        // not be compared.
        uint32_t seed = 7;
        // Unsigned overflow wraps by definition. The upper 24 bits fit a float exactly, so the
        // result lies in 0 to 1, with 1 excluded.
        auto next = [&seed] {
            seed = seed * 1664525u + 1013904223u;
            return float(seed >> 8) / float(1u << 24);
        };
        for (int i = 0; i < count; ++i) {
            const float size = 30 + 40 * next(), angle = i % 5 == 0 ? next() * 6.28f : 0;
            const engine::Vec2 centre{next() * kWidth, next() * kHeight};
            const engine::Vec2 right{std::cos(angle) * size, std::sin(angle) * size};
            // `right` turned by 90 degrees with the same length, so the quad is a square of 30 to
            // 70 units at whatever angle.
            const engine::Vec2 up{-right.y, right.x};
            engine::Quad q = rect(0, 0, 1, 1, 1, 1, 1, 1, texture);
            q.corners[0] = centre - (right + up) * 0.5f;
            q.corners[1] = q.corners[0] + right;
            q.corners[2] = q.corners[0] + up;
            q.corners[3] = q.corners[0] + right + up;
            if (i % 7 == 0) q.g = 0.5f;
            if (i % 11 == 0) q.a = 0.6f;
            // Hits quads 100, 300 and 500 of 600 and none of 20, so the long runs are interrupted
            // by a blend change.
            if (i % 200 == 100) q.blend = engine::BlendMode::Additive;
            r.drawQuad(q);
        }
        r.endFrame();
        int w = 0, h = 0;
        return r.readFrame(w, h);
    }

    engine::RefPtr<engine::Texture> disc_, bigDisc_;
};

// Draws the same quads with the cores pass off and on, and requires identical bytes.
TEST_F(RendererCoresFirst, PictureIsTheOneDrawnInOrder)
{
    struct Case {
        const char* name;
        int count;
        const engine::Texture* texture;
        bool coresFirst;
    };
    const Case cases[] = {
        {"many on an atlas page", 600, disc_.get(), true},
        {"many with a texture of their own", 600, bigDisc_.get(), true},
        {"few: not worth a pass", 20, disc_.get(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GlesRenderer plain;
        plain.setCoresFirst(false);
        const std::vector<uint8_t> want = draw(plain, c.count, c.texture);
        // Confirms that the reference really was drawn in order; otherwise the comparison would
        // prove nothing.
        ASSERT_EQ(plain.coreBatchesLastFrame(), 0);
        const std::vector<uint8_t> got = draw(*renderer_, c.count, c.texture);
        EXPECT_EQ(renderer_->coreBatchesLastFrame() > 0, c.coresFirst);
        // Stops here on a size mismatch, as the loop below indexes both buffers by the same i.
        ASSERT_EQ(got.size(), want.size());
        size_t differ = 0;
        for (size_t i = 0; i < got.size(); ++i) differ += got[i] != want[i];
        // No tolerance: a single differing byte in 240 x 320 pixels fails the case.
        EXPECT_EQ(differ, 0u);
    }
}

} // namespace
} // namespace diffcase::test

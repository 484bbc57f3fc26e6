// A draw call samples one texture (small plain colour quads ride along), and
// pictures too large for the atlas (these are 520x1) keep their own; and
// a quad may join an earlier batch only when nothing drawn since lies under
// it: each quad still shows its own texture, and the picture is the one drawn
// in order.
#include "OffscreenGl.h"

namespace diffcase::test {
namespace {

// The window is shared by the suite but each test gets a new renderer, so the upload counts
// checked below start from zero.
class RendererBatchMerge : public OffscreenGl {};

// Each case is one frame checked twice: the number of draw calls shows how quads were grouped, and
// the probed pixels show that grouping changed neither texture nor order.
TEST_F(RendererBatchMerge, QuadsGoToACallOfTheirTextureAndKeepTheirPictureAndOrder)
{
    // Holds the references that keep the textures alive; the cases below store bare pointers to
    // them.
    std::vector<engine::RefPtr<engine::Texture>> tex;
    const Rgba colours[9] = {{255, 0, 0, 255},   {0, 255, 0, 255},   {0, 0, 255, 255},
                             {255, 255, 0, 255}, {0, 255, 255, 255}, {255, 0, 255, 255},
                             {128, 0, 0, 255},   {0, 128, 0, 255},   {0, 0, 128, 255}};
    for (const auto& c : colours) {
        std::vector<uint8_t> row;
        for (int x = 0; x < 520; ++x)
            row.insert(row.end(), {uint8_t(c.r), uint8_t(c.g), uint8_t(c.b), uint8_t(c.a)});
        tex.push_back(texture(520, 1, row));
    }
    const engine::Texture* none = nullptr;
    struct Quad {
        const engine::Texture* texture;
        engine::Rect area;
        // White leaves a picture's own colours unchanged, so textured quads can omit the tint.
        Rgba tint = {255, 255, 255, 255}; // a plain colour quad's colour
        engine::BlendMode blend = engine::BlendMode::Normal;
    };
    struct Probe {
        engine::Vec2 at;
        Rgba expected;
    };
    struct Case {
        const char* name;
        std::vector<Quad> quads;
        int drawCalls;
        std::vector<Probe> probes;
    };
    std::vector<Quad> nine;
    std::vector<Probe> nineProbes;
    // Quads are 20 wide at a step of 24, so they do not touch, and the ninth ends at 212, inside
    // the 240 pixel surface. Each probe is at the middle of its quad.
    for (int i = 0; i < 9; ++i) {
        nine.push_back({tex[size_t(i)].get(), {float(i) * 24, 0, 20, 20}});
        nineProbes.push_back({{float(i) * 24 + 10, 10}, colours[i]});
    }
    // In the red, green, red case the last quad covers x 70 to 90 and lies over the green one at
    // 60 to 100. Joining the first red batch would put it underneath, so it needs a third call.
    // The plain colour quad in the case before needs no call of its own: two textures, two calls.
    const Case cases[] = {
        {"nine textures side by side: a call each", nine, 9, nineProbes},
        {"a colour quad among textured quads",
         {{tex[0].get(), {0, 0, 40, 40}},
          {none, {60, 0, 40, 40}, {10, 20, 30, 255}},
          {tex[1].get(), {120, 0, 40, 40}}},
         2,
         {{{20, 20}, colours[0]}, {{80, 20}, {10, 20, 30, 255}}, {{140, 20}, colours[1]}}},
        {"red, green, red over the green",
         {{tex[0].get(), {0, 0, 40, 40}}, {tex[1].get(), {60, 0, 40, 40}}, {tex[0].get(), {70, 10, 20, 20}}},
         3,
         {{{80, 20}, colours[0]}, {{65, 5}, colours[1]}}},
        {"additive green over red, then red over the green",
         {{tex[0].get(), {0, 0, 40, 40}},
          {tex[1].get(), {0, 0, 40, 40}, {255, 255, 255, 255}, engine::BlendMode::Additive},
          {tex[0].get(), {10, 10, 20, 20}}},
         3,
         {{{20, 20}, colours[0]}, {{5, 5}, {255, 255, 0, 255}}}},
        {"a quad covering much of the surface keeps to its texture",
         {{tex[0].get(), {0, 0, 240, 320}},
          {tex[1].get(), {10, 10, 20, 20}},
          {tex[2].get(), {50, 10, 20, 20}}},
         3,
         {{{100, 100}, colours[0]}, {{20, 20}, colours[1]}, {{60, 20}, colours[2]}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        renderer_->beginFrame(frameInfo());
        for (const auto& q : c.quads)
            renderer_->drawQuad(rect(q.area.minX(), q.area.minY(), q.area.size.width, q.area.size.height,
                                     q.tint.r / 255.0f, q.tint.g / 255.0f, q.tint.b / 255.0f,
                                     q.tint.a / 255.0f, q.texture, q.blend));
        renderer_->endFrame();
        // The counters describe a finished frame, so they are read after endFrame.
        EXPECT_EQ(renderer_->drawCallsLastFrame(), c.drawCalls);
        // Fills the buffer that at() reads; without it the probes would see the previous case's
        // picture.
        readBack();
        for (const auto& p : c.probes)
            EXPECT_TRUE(near(at(int(p.at.x), int(p.at.y)), p.expected))
                << "at " << p.at.x << "," << p.at.y << ": " << at(int(p.at.x), int(p.at.y));
    }
}

// Checks clipping by count and by pixel: a quad wholly outside must not be counted, and one across
// the edge must be cut exactly there.
TEST_F(RendererBatchMerge, ClipRectsCutOnlyTheQuadsAcrossThemAndDropTheOnesOutside)
{
    renderer_->beginFrame(frameInfo());
    renderer_->drawQuad(rect(0, 0, 240, 320, 0, 0, 1));
    // Covers 20 to 120 in both directions.
    renderer_->pushClipRect({20, 20, 100, 100});
    renderer_->drawQuad(rect(30, 30, 20, 20, 1, 0, 0));   // inside: needs no scissor
    renderer_->drawQuad(rect(100, 100, 60, 60, 0, 1, 0)); // across the edge: cut at 120
    renderer_->drawQuad(rect(200, 200, 20, 20, 1, 1, 1)); // outside: drawn nowhere
    renderer_->popClipRect();
    renderer_->drawQuad(rect(0, 300, 20, 20, 1, 1, 0));
    renderer_->endFrame();
    // Blue, red, green and yellow count; the white quad outside the clip does not.
    EXPECT_EQ(renderer_->quadsLastFrame(), 4);
    readBack();
    EXPECT_TRUE(near(at(40, 40), {255, 0, 0, 255})) << at(40, 40);
    EXPECT_TRUE(near(at(110, 110), {0, 255, 0, 255})) << at(110, 110);
    // Inside the green quad's own area (100 to 160) but past the clip's edge at 120, so the blue
    // background must still show.
    EXPECT_TRUE(near(at(130, 130), {0, 0, 255, 255})) << at(130, 130);
    EXPECT_TRUE(near(at(210, 210), {0, 0, 255, 255})) << at(210, 210);
    EXPECT_TRUE(near(at(10, 310), {255, 255, 0, 255})) << at(10, 310);
}

TEST_F(RendererBatchMerge, SmallPicturesShareAnAtlasPageAndLookAsOnTheirOwn)
{
    // Nine 2x2 pictures of two colours each (left column, right column) and
    // one too large for the atlas.
    std::vector<engine::RefPtr<engine::Texture>> small;
    for (int i = 0; i < 9; ++i) {
        // Runs from 20 to 220, so it fits a byte and differs enough between pictures for a
        // neighbour's colour to be noticed.
        const uint8_t v = uint8_t(20 + i * 25);
        small.push_back(texture(2, 2, {v, 0, 0, 255, 0, v, 0, 255, v, 0, 0, 255, 0, v, 0, 255}));
    }
    std::vector<uint8_t> grey(600 * 2 * 4, 200);
    for (size_t i = 3; i < grey.size(); i += 4) grey[i] = 255;
    auto large = texture(600, 2, grey);
    // `beyond` reuses small[0], which is already drawn from the atlas in this frame, so the same
    // picture is needed in both forms.
    const int calls = [&] {
        renderer_->beginFrame(frameInfo());
        for (int i = 0; i < 9; ++i)
            renderer_->drawQuad(rect(float(i) * 24, 0, 20, 20, 1, 1, 1, 1, small[size_t(i)].get()));
        renderer_->drawQuad(rect(0, 100, 240, 40, 1, 1, 1, 1, large.get()));
        // Sampling past the picture's right edge: clamped to its right column, as alone.
        engine::Quad beyond = rect(0, 200, 40, 40, 1, 1, 1, 1, small[0].get());
        // u now runs from 0 to 3 across the quad and passes the picture's right edge after a third
        // of its width. On a shared page, reading on from there would reach texels that are not
        // this picture's.
        for (auto& uv : beyond.uv) uv.x *= 3;
        renderer_->drawQuad(beyond);
        renderer_->endFrame();
        return renderer_->drawCallsLastFrame();
    }();
    EXPECT_EQ(calls, 3) << "the atlas page, the large picture, the quad beyond its picture";
    EXPECT_EQ(renderer_->textureUploadCount(), 11u)
        << "nine into the atlas, the large one, the one beyond alone";
    readBack();
    // Pixels 2 and 18 of a 20 pixel quad lie outside the centres of the two texel columns, so even
    // linear filtering gives a pure red or green there.
    for (int i = 0; i < 9; ++i) {
        const int v = 20 + i * 25;
        EXPECT_TRUE(near(at(i * 24 + 2, 10), {v, 0, 0, 255})) << i << ": " << at(i * 24 + 2, 10);
        EXPECT_TRUE(near(at(i * 24 + 18, 10), {0, v, 0, 255})) << i << ": " << at(i * 24 + 18, 10);
    }
    EXPECT_TRUE(near(at(120, 120), {200, 200, 200, 255})) << at(120, 120);
    // u is about 2.7 here, so the expected colour is the right column of small[0], green 20.
    EXPECT_TRUE(near(at(35, 220), {0, 20, 0, 255})) << "clamped: " << at(35, 220);

    // Dropped and decoded again (as after a loading screen): the same region, no upload.
    engine::Image again;
    // Takes the pixels while small[4] still exists; the next line drops it.
    again.setPixels(2, 2, small[4]->pixels());
    small[4] = nullptr;
    // An empty frame lets the renderer run once with the texture gone before an equal one appears.
    renderer_->beginFrame(frameInfo());
    renderer_->endFrame();
    small[4] = engine::Texture::create(again);
    renderer_->beginFrame(frameInfo());
    renderer_->drawQuad(rect(0, 0, 20, 20, 1, 1, 1, 1, small[4].get()));
    renderer_->endFrame();
    // The new texture object has the same pixels as the dropped one, so the count must stay at 11.
    EXPECT_EQ(renderer_->textureUploadCount(), 11u);
    readBack();
    // Picture 4 has v = 20 + 4 * 25 = 120.
    EXPECT_TRUE(near(at(2, 10), {120, 0, 0, 255})) << at(2, 10);
}

} // namespace
} // namespace diffcase::test

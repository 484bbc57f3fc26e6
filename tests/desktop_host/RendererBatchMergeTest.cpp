// A draw call samples one texture (small plain colour quads ride along), and
// a quad may join an earlier batch only when nothing drawn since lies under
// it: each quad still shows its own texture, and the picture is the one drawn
// in order.
#include "OffscreenGl.h"

namespace diffcase::test {
namespace {

class RendererBatchMerge : public OffscreenGl {};

TEST_F(RendererBatchMerge, QuadsGoToACallOfTheirTextureAndKeepTheirPictureAndOrder)
{
    std::vector<engine::RefPtr<engine::Texture>> tex;
    const Rgba colours[9] = {{255, 0, 0, 255},   {0, 255, 0, 255},   {0, 0, 255, 255},
                             {255, 255, 0, 255}, {0, 255, 255, 255}, {255, 0, 255, 255},
                             {128, 0, 0, 255},   {0, 128, 0, 255},   {0, 0, 128, 255}};
    for (const auto& c : colours)
        tex.push_back(texture(1, 1, {uint8_t(c.r), uint8_t(c.g), uint8_t(c.b), uint8_t(c.a)}));
    const engine::Texture* none = nullptr;
    struct Quad {
        const engine::Texture* texture;
        engine::Rect area;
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
    for (int i = 0; i < 9; ++i) {
        nine.push_back({tex[size_t(i)].get(), {float(i) * 24, 0, 20, 20}});
        nineProbes.push_back({{float(i) * 24 + 10, 10}, colours[i]});
    }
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
        EXPECT_EQ(renderer_->drawCallsLastFrame(), c.drawCalls);
        readBack();
        for (const auto& p : c.probes)
            EXPECT_TRUE(near(at(int(p.at.x), int(p.at.y)), p.expected))
                << "at " << p.at.x << "," << p.at.y << ": " << at(int(p.at.x), int(p.at.y));
    }
}

TEST_F(RendererBatchMerge, ClipRectsCutOnlyTheQuadsAcrossThemAndDropTheOnesOutside)
{
    renderer_->beginFrame(frameInfo());
    renderer_->drawQuad(rect(0, 0, 240, 320, 0, 0, 1));
    renderer_->pushClipRect({20, 20, 100, 100});
    renderer_->drawQuad(rect(30, 30, 20, 20, 1, 0, 0));   // inside: needs no scissor
    renderer_->drawQuad(rect(100, 100, 60, 60, 0, 1, 0)); // across the edge: cut at 120
    renderer_->drawQuad(rect(200, 200, 20, 20, 1, 1, 1)); // outside: drawn nowhere
    renderer_->popClipRect();
    renderer_->drawQuad(rect(0, 300, 20, 20, 1, 1, 0));
    renderer_->endFrame();
    EXPECT_EQ(renderer_->quadsLastFrame(), 4);
    readBack();
    EXPECT_TRUE(near(at(40, 40), {255, 0, 0, 255})) << at(40, 40);
    EXPECT_TRUE(near(at(110, 110), {0, 255, 0, 255})) << at(110, 110);
    EXPECT_TRUE(near(at(130, 130), {0, 0, 255, 255})) << at(130, 130);
    EXPECT_TRUE(near(at(210, 210), {0, 0, 255, 255})) << at(210, 210);
    EXPECT_TRUE(near(at(10, 310), {255, 255, 0, 255})) << at(10, 310);
}

} // namespace
} // namespace diffcase::test

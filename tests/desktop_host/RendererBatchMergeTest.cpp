// A quad may join an earlier batch of its texture only when nothing drawn since
// lies under it: fewer draw calls, and the same picture as drawing in order.
#include "OffscreenGl.h"

namespace diffcase::test {
namespace {

class RendererBatchMerge : public OffscreenGl {};

TEST_F(RendererBatchMerge, JoinsAnEarlierBatchOnlyWhereNothingDrawnSinceIsUnderIt)
{
    auto red = texture(1, 1, {255, 0, 0, 255});
    auto green = texture(1, 1, {0, 255, 0, 255});
    struct Quad {
        const engine::Texture* texture;
        engine::Rect area;
    };
    struct Case {
        const char* name;
        std::vector<Quad> quads;
        int drawCalls;
        engine::Vec2 probe;    // a pixel where the last quad lies over the one before
        Rgba expected;
    };
    const Case cases[] = {
        {"red, green, red side by side", {{red.get(), {0, 0, 40, 40}}, {green.get(), {60, 0, 40, 40}}, {red.get(), {120, 0, 40, 40}}},
         2, {140, 20}, {255, 0, 0, 255}},
        {"the last red covers the green", {{red.get(), {0, 0, 40, 40}}, {green.get(), {60, 0, 40, 40}}, {red.get(), {70, 10, 20, 20}}},
         3, {80, 20}, {255, 0, 0, 255}},
        {"green over a red that was merged below it", {{red.get(), {0, 0, 40, 40}}, {green.get(), {100, 0, 40, 40}},
         {red.get(), {160, 0, 40, 40}}, {green.get(), {170, 10, 20, 20}}},
         2, {180, 20}, {0, 255, 0, 255}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        renderer_->beginFrame(frameInfo());
        for (const auto& q : c.quads)
            renderer_->drawQuad(rect(q.area.minX(), q.area.minY(), q.area.size.width, q.area.size.height, 1, 1, 1, 1, q.texture));
        renderer_->endFrame();
        EXPECT_EQ(renderer_->drawCallsLastFrame(), c.drawCalls);
        readBack();
        EXPECT_TRUE(near(at(int(c.probe.x), int(c.probe.y)), c.expected)) << at(int(c.probe.x), int(c.probe.y));
    }
}

} // namespace
} // namespace diffcase::test

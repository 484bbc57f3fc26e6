// Quads, textures, blending and clip rectangles drawn by the GL renderer and
// read back from a real offscreen surface.
#include "OffscreenGl.h"

#include <filesystem>
#include <string>

#include <unistd.h>

namespace diffcase::test {
namespace {

using engine::BlendMode;

// Uses the shared window with a new renderer for each test, so textures and counters do not carry
// over from one test to the next.
class RendererDraw : public OffscreenGl {};

TEST_F(RendererDraw, QuadLandsWhereTheDesignSpaceMapsIt)
{
    // The same design rectangle on different visible design areas: it must
    // cover the surface pixels that the mapping gives, and nothing else.
    struct Case {
        const char* name;
        engine::Size design;
        engine::Vec2 origin;
        engine::Rect quad;   // design units
        engine::Rect pixels; // expected, pixels from the bottom-left
    };
    // All three cases must land on the same pixels. Design units are scaled by surface over design
    // size, 80 * 240 / 480 = 40, after the visible origin is subtracted, 140 - 100 = 40.
    const Case cases[] = {
        {"one to one", {240, 320}, {0, 0}, {40, 60, 80, 100}, {40, 60, 80, 100}},
        {"design twice the surface", {480, 640}, {0, 0}, {80, 120, 160, 200}, {40, 60, 80, 100}},
        {"visible origin shifted", {240, 320}, {100, 50}, {140, 110, 80, 100}, {40, 60, 80, 100}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto frame = frameInfo(c.design);
        frame.designVisibleOrigin = c.origin;
        renderer_->beginFrame(frame);
        renderer_->drawQuad(
            rect(c.quad.minX(), c.quad.minY(), c.quad.size.width, c.quad.size.height, 1, 0, 0));
        renderer_->endFrame();
        readBack();
        const auto& p = c.pixels;
        // Probes stay two pixels away from the edges, so rounding at an edge does not matter: (42,
        // 62) and (118, 158) must be red, while (38, 110), (122, 110) and (80, 162) must keep the
        // clear colour.
        EXPECT_TRUE(near(at(int(p.minX()) + 2, int(p.minY()) + 2), {255, 0, 0, 255}))
            << at(int(p.minX()) + 2, int(p.minY()) + 2);
        EXPECT_TRUE(near(at(int(p.maxX()) - 2, int(p.maxY()) - 2), {255, 0, 0, 255}));
        EXPECT_TRUE(near(at(int(p.minX()) - 2, int(p.midY())), {0, 0, 0, 255}));
        EXPECT_TRUE(near(at(int(p.maxX()) + 2, int(p.midY())), {0, 0, 0, 255}));
        EXPECT_TRUE(near(at(int(p.midX()), int(p.maxY()) + 2), {0, 0, 0, 255}));
    }
}

TEST_F(RendererDraw, TextureKeepsItsTopRowAtTheTop)
{
    // 2x2: top-left red, top-right green, bottom-left blue, bottom-right white.
    auto tex = texture(2, 2, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255});
    renderer_->beginFrame(frameInfo());
    // Stretches the four texels over the whole surface. The probes 10 pixels from the corners are
    // nearer the border than the texel centres are, so no neighbour's colour mixes in.
    renderer_->drawQuad(rect(0, 0, 240, 320, 1, 1, 1, 1, tex.get()));
    renderer_->endFrame();
    readBack();
    EXPECT_TRUE(near(atTopLeft(10, 10), {255, 0, 0, 255})) << atTopLeft(10, 10);
    EXPECT_TRUE(near(atTopLeft(230, 10), {0, 255, 0, 255})) << atTopLeft(230, 10);
    EXPECT_TRUE(near(atTopLeft(10, 310), {0, 0, 255, 255})) << atTopLeft(10, 310);
    EXPECT_TRUE(near(atTopLeft(230, 310), {255, 255, 255, 255}));
}

TEST_F(RendererDraw, ColourAndOpacityBlendByMode)
{
    struct Case {
        const char* name;
        engine::Color4B clear;
        float r, g, b, a;
        BlendMode blend;
        Rgba expected;
    };
    // Half opacity over blue gives 0.5 * 255 red and leaves 0.5 * 255 of the blue. Additive adds
    // the same red and leaves blue at 255; in the saturating case 200 + 255 stops at 255.
    const Case cases[] = {
        {"opaque tint", {0, 0, 255, 255}, 1, 0.5f, 0, 1, BlendMode::Normal, {255, 128, 0, 255}},
        {"half opacity over blue", {0, 0, 255, 255}, 1, 0, 0, 0.5f, BlendMode::Normal, {128, 0, 127, 255}},
        {"additive keeps what is below",
         {0, 0, 255, 255},
         1,
         0,
         0,
         0.5f,
         BlendMode::Additive,
         {128, 0, 255, 255}},
        {"additive saturates", {200, 0, 0, 255}, 1, 0, 0, 1, BlendMode::Additive, {255, 0, 0, 255}},
        {"invisible quad draws nothing", {0, 0, 255, 255}, 1, 0, 0, 0, BlendMode::Normal, {0, 0, 255, 255}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        renderer_->beginFrame(frameInfo({240, 320}, c.clear));
        renderer_->drawQuad(rect(0, 0, 240, 320, c.r, c.g, c.b, c.a, nullptr, c.blend));
        renderer_->endFrame();
        readBack();
        EXPECT_TRUE(near(at(120, 160), c.expected)) << at(120, 160);
    }
}

// A nested clip can only narrow the one around it, and each pop must bring back the clip that was
// in force before its push.
TEST_F(RendererDraw, ClipRectsCutAndNest)
{
    renderer_->beginFrame(frameInfo());
    renderer_->pushClipRect({20, 20, 100, 100});
    renderer_->drawQuad(rect(0, 0, 240, 320, 1, 0, 0));
    renderer_->pushClipRect({60, 60, 200, 200}); // intersects to 60..120
    renderer_->drawQuad(rect(0, 0, 240, 320, 0, 1, 0));
    renderer_->popClipRect();
    renderer_->popClipRect();
    renderer_->drawQuad(rect(200, 280, 40, 40, 0, 0, 1)); // unclipped again
    renderer_->endFrame();
    readBack();
    // Inside the outer clip but not the inner one, so the second quad must not have reached it.
    EXPECT_TRUE(near(at(30, 30), {255, 0, 0, 255})) << at(30, 30);
    EXPECT_TRUE(near(at(100, 100), {0, 255, 0, 255})) << at(100, 100);
    // Inside the inner rectangle as it was pushed (60 to 260) but past the outer one's edge at
    // 120: it would be green if the inner clip replaced the outer instead of intersecting it.
    EXPECT_TRUE(near(at(130, 100), {0, 0, 0, 255})) << at(130, 100); // outside both
    EXPECT_TRUE(near(at(10, 10), {0, 0, 0, 255}));
    EXPECT_TRUE(near(at(100, 125), {0, 0, 0, 255}));
    // Outside both clips, so it is blue only if the two pops removed them.
    EXPECT_TRUE(near(at(220, 300), {0, 0, 255, 255}));
}

TEST_F(RendererDraw, BatchesByTextureAndBlend)
{
    // Both pictures are small enough for the atlas, which is why alternating between them costs no
    // extra call.
    auto a = texture(1, 1, {255, 0, 0, 255});
    auto b = texture(1, 1, {0, 255, 0, 255});
    struct Case {
        const char* name;
        std::vector<std::pair<const engine::Texture*, BlendMode>> quads;
        int drawCalls;
    };
    // The casts give std::pair the exact pointer type of `quads`; from a.get() or a bare nullptr
    // it would deduce another one, and the vector would not convert.
    const Case cases[] = {
        {"100 sprites of one texture",
         std::vector(100, std::pair{static_cast<const engine::Texture*>(a.get()), BlendMode::Normal}), 1},
        {"overlapping quads of alternating small pictures: one page of the atlas, one call",
         {{a.get(), BlendMode::Normal}, {b.get(), BlendMode::Normal}, {a.get(), BlendMode::Normal}},
         1},
        {"blend change splits",
         {{a.get(), BlendMode::Normal}, {a.get(), BlendMode::Additive}, {a.get(), BlendMode::Additive}},
         2},
        {"untextured quads batch too",
         std::vector(10, std::pair{static_cast<const engine::Texture*>(nullptr), BlendMode::Normal}), 1},
        {"empty frame", {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        renderer_->beginFrame(frameInfo());
        float x = 0;
        // Each quad is one pixel further right than the last, so neighbours overlap by 9 of their
        // 10 pixels and cannot be reordered freely.
        for (auto [tex, blend] : c.quads) renderer_->drawQuad(rect(x++, 0, 10, 10, 1, 1, 1, 1, tex, blend));
        renderer_->endFrame();
        EXPECT_EQ(renderer_->drawCallsLastFrame(), c.drawCalls);
        // Merging lowers the number of calls, not of quads: 100 sprites in one call still count as
        // 100.
        EXPECT_EQ(renderer_->quadsLastFrame(), int(c.quads.size()));
    }
}

TEST_F(RendererDraw, UploadsATextureOnceAndFreesItWhenTheEngineDropsIt)
{
    auto tex = texture(4, 4, std::vector<uint8_t>(64, 255));
    // Three frames with the same texture must leave one resident copy, not three.
    for (int frame = 0; frame < 3; ++frame) {
        renderer_->beginFrame(frameInfo());
        renderer_->drawQuad(rect(0, 0, 10, 10, 1, 1, 1, 1, tex.get()));
        renderer_->endFrame();
    }
    EXPECT_EQ(renderer_->residentTextureCount(), 1u);
    // Drops the test's reference. The frame that follows is empty, so the count must have reached
    // 0 by the end of the next frame at the latest.
    tex = nullptr;
    renderer_->beginFrame(frameInfo());
    renderer_->endFrame();
    EXPECT_EQ(renderer_->residentTextureCount(), 0u);
}

TEST_F(RendererDraw, APictureFromAFileLetsGoOfItsPixelsOnceUploadedAndReadsThemAgainForANewContext)
{
    // 2x1: red, green. One from a file, one from memory (which no file holds).
    const std::vector<uint8_t> rgba = {255, 0, 0, 255, 0, 255, 0, 255};
    // Named by the process: two runs of this program at once must not share the file.
    const std::string path = ::testing::TempDir() + "renderer-released-" + std::to_string(getpid()) + ".png";
    // PNG is lossless, so pixels read back from this file can be compared exactly with `rgba`.
    ASSERT_TRUE(engine::Image::writePng(path, 2, 1, rgba.data()));
    auto& cache = engine::TextureCache::shared();
    // The cache is shared by the whole process; removing the key first makes addImage load the
    // file just written.
    cache.removeTextureForKey(path);
    engine::RefPtr<engine::Texture> fromFile(cache.addImage(path));
    ASSERT_TRUE(fromFile);
    auto fromMemory = texture(2, 1, rgba);
    // Draws the file's picture at y 0 to 50 and the one from memory at 100 to 150, then probes
    // both halves of each. It uses whatever renderer_ holds at the time, so it serves again after
    // the renderer is replaced.
    auto drawBoth = [&] {
        renderer_->beginFrame(frameInfo());
        renderer_->drawQuad(rect(0, 0, 100, 50, 1, 1, 1, 1, fromFile.get()));
        renderer_->drawQuad(rect(0, 100, 100, 50, 1, 1, 1, 1, fromMemory.get()));
        renderer_->endFrame();
        readBack();
        for (int y : {25, 125}) {
            EXPECT_TRUE(near(at(10, y), {255, 0, 0, 255})) << at(10, y);
            EXPECT_TRUE(near(at(90, y), {0, 255, 0, 255})) << at(90, y);
        }
    };
    drawBoth();
    EXPECT_TRUE(fromFile->pixelsReleased());
    // The picture from memory has to keep its pixels, as there is nowhere to read them from again.
    EXPECT_EQ(fromMemory->pixels(), rgba);
    std::vector<uint8_t> again;
    ASSERT_TRUE(fromFile->readPixels(again));
    EXPECT_EQ(again, rgba);
    EXPECT_TRUE(fromFile->pixelsReleased()) << "reading them for the CPU does not keep them";

    // The context is lost: a new renderer uploads both again, the file's read back.
    renderer_->abandonContext();
    // The new renderer is built before the assignment destroys the old one, so the old one must
    // have abandoned its context by then.
    renderer_ = std::make_unique<engine::GlesRenderer>();
    // fromFile holds no pixels at this point, so the right colours show that they were read from
    // the file again.
    drawBoth();
    EXPECT_TRUE(fromFile->pixelsReleased());

    // Gone from disk: nothing to upload, a log line, and no crash.
    renderer_->abandonContext();
    renderer_ = std::make_unique<engine::GlesRenderer>();
    // Removed before the new renderer has seen the texture, so it has neither an uploaded copy nor
    // a file to read.
    std::filesystem::remove(path);
    EXPECT_FALSE(fromFile->readPixels(again));
    // No pixel is checked here; the frame has to run to its end without the picture.
    renderer_->beginFrame(frameInfo());
    renderer_->drawQuad(rect(0, 0, 100, 50, 1, 1, 1, 1, fromFile.get()));
    renderer_->endFrame();
    // Takes the entry, whose file is gone, out of the shared cache so that later tests do not find
    // it.
    cache.removeTextureForKey(path);
}

TEST_F(RendererDraw, FrameIsWrittenAsAPngOfTheSurfaceSize)
{
    renderer_->beginFrame(frameInfo({240, 320}, {10, 20, 30, 255}));
    renderer_->drawQuad(rect(0, 0, 120, 160, 1, 1, 0));
    renderer_->endFrame();
    // The process id keeps two runs of the program from writing to the same file.
    auto path = ::testing::TempDir() + "renderer-frame-" + std::to_string(getpid()) + ".png";
    ASSERT_TRUE(renderer_->writeFramePng(path));
    FILE* f = std::fopen(path.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    std::vector<uint8_t> bytes;
    // `ch` is an int so that EOF stays distinct from a byte of 255, which would otherwise end the
    // loop early.
    for (int ch; (ch = std::fgetc(f)) != EOF;) bytes.push_back(uint8_t(ch));
    std::fclose(f);
    engine::Image image;
    ASSERT_TRUE(image.decodePng(bytes.data(), bytes.size())) << image.error();
    EXPECT_EQ(image.width(), kWidth);
    EXPECT_EQ(image.height(), kHeight);
    // Indexes rows from the top of the decoded picture, whereas the quad was placed from the
    // bottom.
    auto px = [&](int x, int y) {
        size_t i = (size_t(y) * kWidth + size_t(x)) * 4;
        return Rgba{image.pixels()[i], image.pixels()[i + 1], image.pixels()[i + 2], image.pixels()[i + 3]};
    };
    // Row 310 from the top is close to the bottom of the surface, inside the 120 x 160 quad; a
    // file written upside down would show the clear colour here.
    EXPECT_TRUE(near(px(10, kHeight - 10), {255, 255, 0, 255})) << px(10, kHeight - 10); // bottom-left quad
    EXPECT_TRUE(near(px(200, 10), {10, 20, 30, 255})) << px(200, 10);
}

} // namespace
} // namespace diffcase::test

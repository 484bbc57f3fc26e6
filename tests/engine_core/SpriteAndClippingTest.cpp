/*
 * Checks that sprites, clipping nodes and textures hand the renderer what they should. Pictures
 * are encoded to PNG in memory, turned into sprites through the texture cache, and drawn for one
 * step into a RecordingRenderer, whose recorded quads and commands are then compared. Tests that
 * fill the shared cache empty it at the end, so that their keys do not reach the next test.
 */
#include "CoreFixture.h"

#include "engine/core/ClippingNode.h"
#include "engine/core/Layer.h"
#include "engine/core/RecordingRenderer.h"
#include "engine/core/Sprite.h"
#include "engine/core/Texture.h"
#include "engine/platform/Image.h"

using namespace engine;

namespace {
std::vector<uint8_t> pngOfSize(int w, int h)
{
    // Alpha is 200 as well, so these pictures are partly transparent.
    std::vector<uint8_t> rgba(size_t(w * h * 4), 200);
    std::vector<uint8_t> png;
    EXPECT_TRUE(Image::encodePng(w, h, rgba.data(), png));
    return png;
}
} // namespace

TEST_F(CoreTest, SpriteFromBytesTakesThePictureSizeAndDrawsCentred)
{
    auto png = pngOfSize(40, 20);
    auto sprite = Sprite::createWithData(png.data(), png.size(), "downloaded/icon.png");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->getContentSize(), Size(40, 20));
    EXPECT_EQ(TextureCache::shared().getTextureForKey("downloaded/icon.png"), sprite->getTexture());
    sprite->setPosition(100, 100);
    scene->addChild(sprite);
    RecordingRenderer renderer;
    Director::getInstance()->setRenderer(&renderer);
    steps(1);
    auto quads = renderer.quads();
    ASSERT_EQ(quads.size(), 1u);
    // The 40 x 20 picture is centred on (100, 100): 100 - 20, 100 - 10 for the first corner and
    // 100 + 20, 100 + 10 for the last.
    EXPECT_EQ(quads[0].corners[0], Vec2(80, 90));
    EXPECT_EQ(quads[0].corners[3], Vec2(120, 110));
    EXPECT_EQ(quads[0].texture, sprite->getTexture());
    TextureCache::shared().removeAllTextures();
}

TEST_F(CoreTest, SpriteWithBadBytesStaysEmptyAndKeepsItsOldPictureOnAFailedSwap)
{
    const uint8_t garbage[] = {0x89, 'P', 'N', 'G', 1, 2, 3};
    auto broken = Sprite::createWithData(garbage, sizeof garbage);
    // Undecodable bytes still give a sprite, only one without texture or size, so callers have to
    // look at getTexture() and not at the pointer.
    ASSERT_TRUE(broken);
    EXPECT_EQ(broken->getTexture(), nullptr);
    EXPECT_EQ(broken->getContentSize(), Size());

    auto png = pngOfSize(8, 8);
    auto sprite = Sprite::createWithData(png.data(), png.size(), "ok.png");
    // A failed swap returns false and leaves both the texture and the size as they were.
    EXPECT_FALSE(sprite->setTexture("no/such/file.png"));
    EXPECT_NE(sprite->getTexture(), nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(8, 8));
    TextureCache::shared().removeAllTextures();
}

TEST_F(CoreTest, ClippingNodeDrawsStencilThenContentWithItsSettings)
{
    auto png = pngOfSize(8, 8);
    auto stencil = Sprite::createWithData(png.data(), png.size(), "stencil.png");
    auto clip = ClippingNode::create(stencil);
    clip->setInverted(true);
    clip->setAlphaThreshold(0.5f);
    clip->addChild(LayerColor::create({0, 0, 0, 180}));
    scene->addChild(clip);
    RecordingRenderer renderer;
    Director::getInstance()->setRenderer(&renderer);
    steps(1);
    using C = RecordingRenderer::Command;
    std::vector<C::Kind> kinds;
    for (auto& c : renderer.commands()) kinds.push_back(c.kind);
    // The order matters: the first quad is the stencil's shape, drawn before the content it
    // limits, and the second is the colour layer.
    EXPECT_EQ(kinds,
              (std::vector<C::Kind>{C::StencilBegin, C::Quad, C::StencilContent, C::Quad, C::StencilEnd}));
    EXPECT_TRUE(renderer.commands()[0].inverted);
    EXPECT_FLOAT_EQ(renderer.commands()[0].threshold, 0.5f);
    // The stencil was given to create() and not added as a child, yet it has to enter the scene
    // along with the clipping node.
    EXPECT_TRUE(stencil->isRunning());
    TextureCache::shared().removeAllTextures();
}

// The renderer draws an opaque texture without blending: one pixel that is not
// fully opaque, wherever it lies, makes the texture not opaque.
TEST(TextureOpacity, OnePartlyTransparentPixelAnywhereMakesItNotOpaque)
{
    constexpr int kWidth = 100, kHeight = 30; // 3000 pixels: past the first blocks the scan takes
    struct Case {
        int pixel; // the one with alpha 254, or -1 for none
        bool opaque;
    };
    // The pixels tried are the first, the last, and the two on either side of index 1024, so a
    // scan that works in blocks cannot skip a block's edge or the shorter rest at the end.
    for (const Case& c :
         {Case{-1, true}, Case{0, false}, Case{1023, false}, Case{1024, false}, Case{2999, false}}) {
        SCOPED_TRACE(c.pixel);
        std::vector<uint8_t> rgba(size_t(kWidth * kHeight * 4), 255);
        // Alpha is the fourth byte of a pixel; 254 is the smallest possible step below opaque.
        if (c.pixel >= 0) rgba[size_t(c.pixel) * 4 + 3] = 254;
        Image image;
        image.setPixels(kWidth, kHeight, rgba);
        RefPtr<Texture> texture = Texture::create(image);
        ASSERT_TRUE(texture);
        EXPECT_EQ(texture->isOpaque(), c.opaque);
    }
}

// Clipping nodes and transitions drawn through the scene graph and the
// director, read back from the offscreen surface.
#include "OffscreenGl.h"

#include "engine/core/ClippingNode.h"
#include "engine/core/Director.h"
#include "engine/core/Layer.h"
#include "engine/core/Scene.h"
#include "engine/core/Transition.h"

namespace diffcase::test {
namespace {

using namespace engine;

// Each test draws through the process-wide director. SetUp resets it and attaches a view the size
// of the surface, so one design unit is one pixel and the probes can use the nodes' own
// coordinates.
class RendererScene : public OffscreenGl {
protected:
    void SetUp() override
    {
        OffscreenGl::SetUp();
        director()->reset();
        view_ = View::create("test", {float(kWidth), float(kHeight)});
        director()->setView(view_.get());
        director()->setRenderer(renderer_.get());
    }
    void TearDown() override
    {
        // Runs before the base class takes down its surface, so the director is reset while what
        // it draws with still exists.
        director()->reset();
        OffscreenGl::TearDown();
    }
    static Director* director() { return Director::getInstance(); }

    // The layer is given no size and fills the view, so any probe outside what a test draws on top
    // reads this colour.
    static RefPtr<Scene> filledScene(Color4B color)
    {
        auto scene = Scene::create();
        scene->addChild(LayerColor::create(color));
        return scene;
    }

    // A 100x100 picture: opaque in its middle 50x50, alpha 64 around it.
    static RefPtr<Texture> holePicture()
    {
        std::vector<uint8_t> rgba(100 * 100 * 4);
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x) {
                // Half-open ranges: columns and rows 25 to 74 make the 50x50 middle. It is
                // centred, so the picture reads the same whichever way its rows run.
                bool middle = x >= 25 && x < 75 && y >= 25 && y < 75;
                uint8_t* p = &rgba[size_t(y * 100 + x) * 4];
                p[0] = p[1] = p[2] = 255;
                // 64 of 255 is about 0.25, under the 0.5 threshold used below, while 255 is above
                // it. The threshold therefore decides whether the border belongs to the stencil.
                p[3] = middle ? 255 : 64;
            }
        return texture(100, 100, std::move(rgba));
    }

    RefPtr<View> view_;
};

// Three probes tell the regions apart: (120,160) lies in the opaque middle, (80,120) in the
// picture's faint border and (20,20) outside the picture. A threshold of 0.5 cuts the border out
// of the stencil, a threshold of 1 lets it in, and inversion swaps where the dark layer shows.
TEST_F(RendererScene, ClippingNodeHonoursInversionAndAlphaThreshold)
{
    // A red background, and over it a dark layer clipped by the picture placed
    // at (70,110)-(170,210); its opaque middle is (95,135)-(145,185).
    struct Case {
        const char* name;
        bool inverted;
        float threshold;
        // The colours expected at the three probes, in the order in which they are read below.
        Rgba middle, border, outside;
    };
    const Rgba red{255, 0, 0, 255}, dark{0, 0, 64, 255};
    const Case cases[] = {
        {"inverted with threshold: dark everywhere but the hole", true, 0.5f, red, dark, dark},
        {"plain with threshold: dark only in the opaque part", false, 0.5f, dark, red, red},
        {"threshold 1 counts the whole picture", false, 1.0f, dark, dark, red},
        {"inverted, whole picture is the hole", true, 1.0f, red, red, dark},
    };
    auto picture = holePicture();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto scene = filledScene({255, 0, 0, 255});
        auto stencil = Sprite::createWithTexture(picture.get());
        // With the anchor in the corner, the position is the picture's lower-left corner. An
        // anchor in the centre would shift the picture by 50 units each way and the probes would
        // miss their regions.
        stencil->setAnchorPoint({0, 0});
        stencil->setPosition(70, 110);
        auto clip = ClippingNode::create(stencil.get());
        clip->setInverted(c.inverted);
        clip->setAlphaThreshold(c.threshold);
        clip->addChild(LayerColor::create({0, 0, 64, 255}));
        scene->addChild(clip.get());
        director()->runWithScene(scene.get());
        // One step draws the frame that readBack then fetches for the at() probes.
        director()->step(1 / 60.f);
        readBack();
        EXPECT_TRUE(near(at(120, 160), c.middle)) << "middle " << at(120, 160);
        EXPECT_TRUE(near(at(80, 120), c.border)) << "border " << at(80, 120);
        EXPECT_TRUE(near(at(20, 20), c.outside)) << "outside " << at(20, 20);
        // The next case starts from a director without this scene. The reset also calls for the
        // view and the renderer to be attached again, as in SetUp.
        director()->reset();
        director()->setView(view_.get());
        director()->setRenderer(renderer_.get());
    }
}

// The masks overlap in (50,50)-(100,100) only. (75,75) lies in both, (25,25) in the outer alone
// and (125,125) in the inner alone, so an inner clip that replaced the outer one would show green
// at the last probe.
TEST_F(RendererScene, NestedClippingNodesIntersect)
{
    auto scene = filledScene({255, 0, 0, 255});
    auto outerMask = LayerColor::create({255, 255, 255, 255}, 100, 100); // (0,0)-(100,100)
    auto outer = ClippingNode::create(outerMask.get());
    auto innerMask = LayerColor::create({255, 255, 255, 255}, 100, 100);
    innerMask->setPosition(50, 50); // (50,50)-(150,150)
    auto inner = ClippingNode::create(innerMask.get());
    // The green layer fills the view, so only the two clips bound what is seen of it.
    inner->addChild(LayerColor::create({0, 255, 0, 255}));
    outer->addChild(inner.get());
    scene->addChild(outer.get());
    director()->runWithScene(scene.get());
    director()->step(1 / 60.f);
    readBack();
    EXPECT_TRUE(near(at(75, 75), {0, 255, 0, 255})) << at(75, 75);
    EXPECT_TRUE(near(at(25, 25), {255, 0, 0, 255})) << at(25, 25);
    EXPECT_TRUE(near(at(125, 125), {255, 0, 0, 255})) << at(125, 125);
}

TEST_F(RendererScene, TransitionsComposeBothScenesAtHalfProgress)
{
    // Old scene red, new scene blue; 30 steps of a one-second transition.
    struct Case {
        const char* name;
        TransitionKind kind;
        Rgba left, right; // probes at (40,160) and (200,160)
    };
    const Rgba red{255, 0, 0, 255}, blue{0, 0, 255, 255}, black{0, 0, 0, 255};
    // Halfway, a scene moving in covers half of the width: from the left it reaches the probe at x
    // = 40 but not the one at x = 200. MoveInL leaves the old scene in place, whereas SlideInR
    // pushes it along.
    const Case cases[] = {
        {"cross-fade mixes", TransitionKind::CrossFade, {128, 0, 128, 255}, {128, 0, 128, 255}},
        {"move in from the left covers the left half", TransitionKind::MoveInL, blue, red},
        {"slide in from the right pushes the old one left", TransitionKind::SlideInR, red, blue},
        {"horizontal bar wipe", TransitionKind::ProgressHorizontal, blue, red},
        {"fade through black is black halfway", TransitionKind::FadeBlack, black, black},
        {"flip has turned the old scene edge-on", TransitionKind::FlipXLeft, black, black},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        director()->runWithScene(filledScene({255, 0, 0, 255}).get());
        director()->step(1 / 60.f);
        director()->replaceScene(
            TransitionScene::create(c.kind, 1.0f, filledScene({0, 0, 255, 255}).get()).get());
        // One step more than half a second needs. Whether or not the first step advances the
        // transition, progress is 30/60 = 0.5 or 31/60 = 0.517, both within the 0.02 allowed
        // below.
        for (int i = 0; i < 31; ++i) director()->step(1 / 60.f);
        // While it runs, the transition is itself the running scene; the cast gives null if
        // another scene has taken its place.
        auto* t = dynamic_cast<TransitionScene*>(director()->getRunningScene());
        ASSERT_NE(t, nullptr);
        ASSERT_NEAR(t->getProgress(), 0.5f, 0.02f);
        readBack();
        // The tolerance of 8 leaves room for one step of progress, which shifts a cross-faded
        // channel by about 255/60, or 4.
        EXPECT_TRUE(near(at(40, 160), c.left, 8)) << "left " << at(40, 160);
        EXPECT_TRUE(near(at(200, 160), c.right, 8)) << "right " << at(200, 160);
        director()->reset();
        director()->setView(view_.get());
        director()->setRenderer(renderer_.get());
    }
}

// Looks at each kind about a quarter of the way through, and only for what holds for them all:
// something of either scene is visible, and the frame takes at most four draw calls.
TEST_F(RendererScene, EveryTransitionKindDrawsAFrameBetweenTheScenes)
{
    // No kind may leave the frame empty: each pixel shows the old scene, the
    // new one, or (for flips, zooms and fades) the clear colour.
    for (int kind = 0; kind < int(TransitionKind::Count); ++kind) {
        SCOPED_TRACE(kind);
        director()->runWithScene(filledScene({255, 0, 0, 255}).get());
        director()->step(1 / 60.f);
        director()->replaceScene(
            TransitionScene::create(TransitionKind(kind), 1.0f, filledScene({0, 0, 255, 255}).get()).get());
        for (int i = 0; i < 16; ++i) director()->step(1 / 60.f);
        readBack();
        int coloured = 0;
        for (int y = 0; y < kHeight; y += 8)
            for (int x = 0; x < kWidth; x += 8) {
                Rgba p = at(x, y);
                // The scenes are pure red and pure blue, so either channel above zero marks a
                // pixel that shows one of them, even when faded.
                if (p.r > 0 || p.b > 0) ++coloured;
            }
        EXPECT_GT(coloured, 0);
        EXPECT_LE(renderer_->drawCallsLastFrame(), 4);
        director()->reset();
        director()->setView(view_.get());
        director()->setRenderer(renderer_.get());
    }
}

} // namespace
} // namespace diffcase::test

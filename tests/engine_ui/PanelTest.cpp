/*
 * Checks a panel's drawing and touch behaviour through the quads, clip commands and touch counts
 * it leaves behind. One test lays a panel over a listening layer to see which touches get through.
 * The other reads the draw order from the order of the recorded quads, then turns clipping on to
 * see the clip rectangle appear.
 */
#include "UiFixture.h"

#include "engine/core/Layer.h"
#include "engine/core/Sprite.h"
#include "engine/ui/Panel.h"

using namespace engine;

TEST_F(UiTest, ADimmerPanelDrawsItsColourAndBlocksTouchesOnlyWhenTouchEnabled)
{
    // What lies below the dialog: a layer that counts the touches reaching it.
    int below = 0;
    RefPtr<Layer> screen = Layer::create();
    scene->addChild(screen, -10);
    auto listener = TouchListener::create();
    listener->onTouchBegan = [&](Touch*, Event*) {
        ++below;
        return true;
    };
    Director::getInstance()->getEventDispatcher().addListener(listener, screen);

    RefPtr<Panel> dimmer = Panel::create();
    dimmer->setContentSize({720, 1520});
    // Spans y -120..1400, which is 120 beyond the 1280 high scene at either end.
    dimmer->setPosition(0, -120);
    dimmer->setBackgroundColor({0, 0, 0}, 160);
    scene->addChild(dimmer);

    auto quads = drawFrame();
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].texture, nullptr);
    EXPECT_EQ(quads[0].r + quads[0].g + quads[0].b, 0);
    EXPECT_NEAR(quads[0].a, 160 / 255.0f, 1e-4);
    EXPECT_EQ(quads[0].corners[0], Vec2(0, -120));
    EXPECT_EQ(quads[0].corners[3], Vec2(720, 1400));

    touch(TouchPhase::Began, {360, 640});
    touch(TouchPhase::Ended, {360, 640});
    EXPECT_EQ(below, 1) << "a panel takes no touches by default";

    dimmer->setTouchEnabled(true);
    touch(TouchPhase::Began, {360, 640});
    touch(TouchPhase::Ended, {360, 640});
    EXPECT_EQ(below, 1) << "a touch-enabled panel swallows what lands on it";
    // y 1450 is above the panel's top edge at 1400, so the layer hears this touch although the
    // panel is still touch-enabled.
    touch(TouchPhase::Began, {360, 1450});
    touch(TouchPhase::Ended, {360, 1450});
    EXPECT_EQ(below, 2) << "but not what lands outside it";
}

TEST_F(UiTest, APanelDrawsItsPictureOverItsColourAndClipsItsChildrenWhenAsked)
{
    RefPtr<Panel> panel = Panel::create();
    panel->setContentSize({300, 100});
    panel->setPosition(50, 60);
    panel->setBackgroundColor({200, 100, 0});
    ASSERT_TRUE(panel->setBackgroundPicture("res/ui/pic_a.png"));
    EXPECT_FALSE(panel->setBackgroundPicture("res/ui/none.png"));
    RefPtr<Sprite> child = Sprite::create("res/ui/star.png");
    panel->addChild(child);
    scene->addChild(panel);

    auto quads = drawFrame();
    ASSERT_EQ(quads.size(), 3u);
    EXPECT_EQ(quads[0].texture, nullptr) << "the colour first";
    EXPECT_NEAR(quads[0].g, 100 / 255.0f, 1e-4);
    // The texture cache gives the same pointer for the same path, so comparing pointers tells
    // which picture was drawn.
    EXPECT_EQ(quads[1].texture, TextureCache::shared().addImage("res/ui/pic_a.png"))
        << "then the picture, kept when a new one cannot be loaded";
    EXPECT_EQ(quads[1].corners[0], Vec2(50, 60)) << "stretched over the panel";
    // Position (50, 60) plus the content size 300x100 gives this corner.
    EXPECT_EQ(quads[1].corners[3], Vec2(350, 160));
    EXPECT_EQ(quads[2].texture, child->getTexture()) << "then the children";

    // Draws one frame into a renderer of its own and returns the clip rectangles, so the frames
    // before and after clipping is enabled do not mix. The director has to let go of the local
    // renderer before the lambda returns.
    auto clips = [&] {
        RecordingRenderer renderer;
        Director::getInstance()->setRenderer(&renderer);
        Director::getInstance()->drawScene();
        Director::getInstance()->setRenderer(nullptr);
        std::vector<Rect> rects;
        for (const auto& c : renderer.commands()) {
            if (c.kind == RecordingRenderer::Command::PushClip) rects.push_back(c.clip);
        }
        return rects;
    };
    EXPECT_TRUE(clips().empty());
    panel->setClippingEnabled(true);
    EXPECT_EQ(clips(), std::vector<Rect>{Rect(50, 60, 300, 100)});
}

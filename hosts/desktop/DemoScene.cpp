#include "hosts/desktop/DemoScene.h"

#include "engine/core/Actions.h"
#include "engine/core/ClippingNode.h"
#include "engine/core/Director.h"
#include "engine/core/Layer.h"
#include "engine/core/Sprite.h"
#include "engine/core/Transition.h"
#include "engine/platform/Image.h"

#include <cmath>
#include <functional>
#include <vector>

namespace diffcase::host {
namespace {

using namespace engine;

// Pictures drawn in code: a function from (x, y) in 0..1 to a straight RGBA colour.
using Painter = std::function<Color4B(float x, float y)>;

RefPtr<Texture> paint(int w, int h, const Painter& painter)
{
    std::vector<uint8_t> rgba(size_t(w) * size_t(h) * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Color4B c = painter((x + 0.5f) / float(w), (y + 0.5f) / float(h));
            uint8_t* p = &rgba[(size_t(y) * size_t(w) + size_t(x)) * 4];
            p[0] = c.r; p[1] = c.g; p[2] = c.b; p[3] = c.a;
        }
    Image image;
    image.setPixels(w, h, std::move(rgba));
    return Texture::create(image);
}

float roundedBoxAlpha(float x, float y, float aspect, float radius)
{
    // Distance outside a rounded rectangle, in units of the height.
    float px = std::abs(x - 0.5f) * aspect, py = std::abs(y - 0.5f);
    float qx = std::max(px - (aspect / 2 - radius), 0.0f), qy = std::max(py - (0.5f - radius), 0.0f);
    float d = std::sqrt(qx * qx + qy * qy) - radius;
    return std::clamp(0.5f - d * 80, 0.0f, 1.0f);
}

const Texture* pictureCard()
{
    static RefPtr<Texture> t = paint(300, 200, [](float x, float y) {
        float a = roundedBoxAlpha(x, y, 1.5f, 0.08f);
        // A little scene: sky, a hill, a sun; "y" runs from the top.
        Color4B c{196, 222, 240, 255};
        if (y > 0.62f + 0.08f * std::sin(x * 7)) c = {86, 140, 92, 255};
        float sx = x - 0.72f, sy = y - 0.3f;
        if (sx * sx * 2.25f + sy * sy < 0.012f) c = {244, 196, 82, 255};
        bool frame = x < 0.03f || x > 0.97f || y < 0.045f || y > 0.955f;
        if (frame) c = {238, 228, 206, 255};
        c.a = uint8_t(a * 255);
        return c;
    });
    return t.get();
}

const Texture* glow()
{
    static RefPtr<Texture> t = paint(64, 64, [](float x, float y) {
        float d = std::hypot(x - 0.5f, y - 0.5f) * 2;
        float a = std::clamp(1 - d, 0.0f, 1.0f);
        return Color4B{255, 210, 140, uint8_t(a * a * 255)};
    });
    return t.get();
}

// Opaque inside a circle, transparent outside: the stencil of the spotlight.
const Texture* spot()
{
    static RefPtr<Texture> t = paint(160, 160, [](float x, float y) {
        float d = std::hypot(x - 0.5f, y - 0.5f) * 2;
        return Color4B{255, 255, 255, uint8_t(d < 1 ? 255 : 0)};
    });
    return t.get();
}

const Texture* buttonPicture()
{
    static RefPtr<Texture> t = paint(280, 96, [](float x, float y) {
        float a = roundedBoxAlpha(x, y, 280.0f / 96, 0.3f);
        uint8_t shade = uint8_t(190 - 50 * y);
        return Color4B{shade, uint8_t(shade * 0.78f), 70, uint8_t(a * 255)};
    });
    return t.get();
}

const Texture* arrow()
{
    static RefPtr<Texture> t = paint(48, 48, [](float x, float y) {
        bool inside = x > 0.25f && std::abs(y - 0.5f) < (x - 0.25f) * 0.9f && x < 0.8f;
        return Color4B{30, 34, 52, uint8_t(inside ? 255 : 0)};
    });
    return t.get();
}

RefPtr<Sprite> sprite(const Texture* texture, Vec2 at)
{
    auto s = Sprite::createWithTexture(const_cast<Texture*>(texture));
    s->setAnchorPoint({0.5f, 0.5f});
    s->setPosition(at);
    return s;
}

const TransitionKind kDemoKinds[] = {
    TransitionKind::CrossFade,   TransitionKind::ZoomFlipXLeft, TransitionKind::SlideInR,
    TransitionKind::TurnOffTiles, TransitionKind::ProgressRadialCW, TransitionKind::PageTurnForward,
    TransitionKind::RotoZoom,    TransitionKind::SplitRows,     TransitionKind::FlipAngularLeft,
    TransitionKind::JumpZoom,
};

RefPtr<Scene> buildScene(int index);

void addButton(Scene* scene, int index, Vec2 at)
{
    auto button = sprite(buttonPicture(), at);
    button->setName(kDemoButtonName);
    button->addChild(sprite(arrow(), {140, 48}).get());
    auto listener = TouchListener::create();
    listener->setSwallowTouches(true);
    Node* target = button.get();
    listener->onTouchBegan = [target](Touch* touch, Event*) {
        Vec2 p = target->convertToNodeSpace(touch->getLocation());
        const Size& s = target->getContentSize();
        if (p.x < 0 || p.y < 0 || p.x > s.width || p.y > s.height) return false;
        target->setScale(0.92f);
        return true;
    };
    listener->onTouchEnded = [target, index](Touch*, Event*) {
        target->setScale(1.0f);
        static int transitions = 0;
        TransitionKind kind = kDemoKinds[size_t(transitions++) % std::size(kDemoKinds)];
        auto next = buildScene(index + 1);
        if (auto t = TransitionScene::create(kind, 1.0f, next.get())) Director::getInstance()->replaceScene(t.get());
    };
    Director::getInstance()->getEventDispatcher().addListener(listener.get(), button.get());
    scene->addChild(button.get(), 10);
}

RefPtr<Scene> buildScene(int index)
{
    auto scene = Scene::create();
    const Size size = Director::getInstance()->getVisibleSize();
    const Vec2 origin = Director::getInstance()->getVisibleOrigin();
    const float cx = origin.x + size.width / 2, top = origin.y + size.height;
    bool first = index % 2 == 0;

    auto background = LayerColor::create(first ? Color4B{24, 32, 58, 255} : Color4B{64, 30, 58, 255});
    background->setPosition(origin);
    scene->addChild(background.get(), -10);

    // Two copies of one picture, one above the other, as in a level.
    for (int i = 0; i < 2; ++i) {
        auto card = sprite(pictureCard(), {cx, top - 230 - float(i) * 380});
        card->setScale(first ? 1.8f : 1.7f);
        if (!first && i == 1) card->setColor({255, 200, 200});
        scene->addChild(card.get());
    }
    // A sprite that spins and pulses, and one at half opacity.
    auto spinner = sprite(buttonPicture(), {cx - 180, origin.y + 330});
    spinner->setScale(0.4f);
    spinner->runAction(RepeatForever::create(RotateBy::create(4.0f, 360)).get());
    scene->addChild(spinner.get());
    auto faded = sprite(pictureCard(), {cx + 200, origin.y + 330});
    faded->setScale(0.5f);
    faded->setOpacity(128);
    faded->runAction(RepeatForever::create(Sequence::create({ScaleTo::create(1.0f, 0.6f), ScaleTo::create(1.0f, 0.5f)})).get());
    scene->addChild(faded.get());

    // Additive glows drifting over the lower picture.
    for (int i = 0; i < 6; ++i) {
        auto g = sprite(glow(), {cx - 250 + float(i) * 100, top - 640});
        g->setBlendMode(BlendMode::Additive);
        g->setScale(1.5f + 0.3f * float(i % 3));
        g->runAction(RepeatForever::create(Sequence::create(
            {MoveBy::create(1.2f + 0.2f * float(i), {0, 60}), MoveBy::create(1.2f + 0.2f * float(i), {0, -60})})).get());
        scene->addChild(g.get(), 6);
    }

    // The spotlight: a dark layer everywhere except a circular hole.
    auto hole = sprite(spot(), {cx + (first ? 120.0f : -120.0f), top - 200});
    hole->setScale(first ? 1.2f : 1.6f);
    hole->runAction(RepeatForever::create(Sequence::create({ScaleBy::create(0.8f, 1.15f, 1.15f),
                                                            ScaleBy::create(0.8f, 1 / 1.15f, 1 / 1.15f)})).get());
    auto clip = ClippingNode::create(hole.get());
    clip->setInverted(true);
    clip->setAlphaThreshold(0.5f);
    auto dark = LayerColor::create({0, 0, 0, 120});
    dark->setPosition(origin);
    clip->addChild(dark.get());
    scene->addChild(clip.get(), 5);

    addButton(scene.get(), index, {cx, origin.y + 130});
    return scene;
}

} // namespace

RefPtr<Scene> createDemoScene() { return buildScene(0); }

std::string engineDemoScript()
{
    return "wait 30\n"
           "screenshot demo-01-engine-scene.png\n"
           "tap-widget demo-button\n"
           "wait 29\n"
           "screenshot demo-02-cross-fade-half.png\n"
           "wait 60\n"
           "screenshot demo-03-second-scene.png\n"
           "tap-widget demo-button\n"
           "wait 19\n"
           "screenshot demo-04-zoom-flip.png\n"
           "wait 60\n"
           "tap-widget demo-button\n"
           "wait 29\n"
           "screenshot demo-05-slide-half.png\n"
           "wait 60\n"
           "screenshot demo-06-first-scene-again.png\n"
           "quit\n";
}

} // namespace diffcase::host

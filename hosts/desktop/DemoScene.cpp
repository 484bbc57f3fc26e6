/*
 * Builds an endless chain of demo scenes whose pictures are all computed in code. Each picture
 * function paints its texture on first use and keeps it in a static, so later scenes share it and
 * the raw pointers handed out stay valid. buildScene() lays out one scene with the add functions,
 * and the button it places builds the next scene only when pressed, then replaces the running one
 * through a transition. The script at the end drives the same button by name, and its waits and
 * picture names depend on the transitions' length and order.
 */
#include "hosts/desktop/DemoScene.h"

#include "engine/core/Actions.h"
#include "engine/core/ClippingNode.h"
#include "engine/core/Director.h"
#include "engine/core/Layer.h"
#include "engine/core/Sprite.h"
#include "engine/core/Transition.h"
#include "engine/platform/Image.h"
#include "engine/ui/Button.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/TextAtlas.h"
#include "engine/ui/Timeline.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace diffcase::host {
namespace {

using namespace engine;

// Pictures drawn in code: a function from (x, y) in 0..1 to a straight RGBA colour.
using Painter = std::function<Color4B(float x, float y)>;

// Calls the painter once for each pixel, row by row from the top, and makes a texture of the
// result.
RefPtr<Texture> paint(int w, int h, const Painter& painter)
{
    std::vector<uint8_t> rgba(size_t(w) * size_t(h) * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Samples at pixel centres, so x and y never quite reach 0 or 1: a width of 64 runs
            // from about 0.008 to 0.992.
            Color4B c = painter((x + 0.5f) / float(w), (y + 0.5f) / float(h));
            uint8_t* p = &rgba[(size_t(y) * size_t(w) + size_t(x)) * 4];
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = c.a;
        }
    Image image;
    image.setPixels(w, h, std::move(rgba));
    return Texture::create(image);
}

float roundedBoxAlpha(float x, float y, float aspect, float radius)
{
    // Distance outside a rounded rectangle, in units of the height.
    float px = std::abs(x - 0.5f) * aspect, py = std::abs(y - 0.5f);
    // Measures from the inner box that remains when the corner radius is taken off each side.
    // Inside that box both values are 0 and d below becomes -radius.
    float qx = std::max(px - (aspect / 2 - radius), 0.0f), qy = std::max(py - (0.5f - radius), 0.0f);
    float d = std::sqrt(qx * qx + qy * qy) - radius;
    // Softens the edge over 1/80 of the height: alpha is 1 at d = -0.00625, 0.5 on the outline and
    // 0 at 0.00625. On the 200 pixel card that is 2.5 pixels.
    return std::clamp(0.5f - d * 80, 0.0f, 1.0f);
}

Texture* pictureCard()
{
    static RefPtr<Texture> t = paint(300, 200, [](float x, float y) {
        float a = roundedBoxAlpha(x, y, 1.5f, 0.08f);
        // A little scene: sky, a hill, a sun; "y" runs from the top.
        Color4B c{196, 222, 240, 255};
        // The hill's edge swings between 0.54 and 0.70 of the height.
        if (y > 0.62f + 0.08f * std::sin(x * 7)) c = {86, 140, 92, 255};
        float sx = x - 0.72f, sy = y - 0.3f;
        // 2.25 is the card's 1.5 aspect squared, which keeps the sun round. Its radius is about
        // 0.11 of the height, or 22 pixels.
        if (sx * sx * 2.25f + sy * sy < 0.012f) c = {244, 196, 82, 255};
        // The two margins differ because the card is not square: 0.03 of 300 and 0.045 of 200 are
        // both 9 pixels.
        bool frame = x < 0.03f || x > 0.97f || y < 0.045f || y > 0.955f;
        if (frame) c = {238, 228, 206, 255};
        c.a = uint8_t(a * 255);
        return c;
    });
    return t.get();
}

Texture* glow()
{
    static RefPtr<Texture> t = paint(64, 64, [](float x, float y) {
        float d = std::hypot(x - 0.5f, y - 0.5f) * 2;
        // Reaches 0 at the middle of each side, so no square outline shows. Squaring it below
        // makes the light fall off faster: halfway out, alpha is 63, not 127.
        float a = std::clamp(1 - d, 0.0f, 1.0f);
        return Color4B{255, 210, 140, uint8_t(a * a * 255)};
    });
    return t.get();
}

// Opaque inside a circle, transparent outside: the stencil of the spotlight.
Texture* spot()
{
    static RefPtr<Texture> t = paint(160, 160, [](float x, float y) {
        float d = std::hypot(x - 0.5f, y - 0.5f) * 2;
        return Color4B{255, 255, 255, uint8_t(d < 1 ? 255 : 0)};
    });
    return t.get();
}

Texture* buttonPicture(bool pressed)
{
    static RefPtr<Texture> normal = paint(280, 96, [](float x, float y) {
        float a = roundedBoxAlpha(x, y, 280.0f / 96, 0.3f);
        // Runs from 190 at the top to 140 at the bottom; the pressed picture runs from about 119
        // up to 161.
        float shade = 190 - 50 * y;
        return Color4B{uint8_t(shade), uint8_t(shade * 0.78f), 70, uint8_t(a * 255)};
    });
    // Pressed: darker, lit from below.
    static RefPtr<Texture> down = paint(280, 96, [](float x, float y) {
        float a = roundedBoxAlpha(x, y, 280.0f / 96, 0.3f);
        float shade = (140 + 50 * y) * 0.85f;
        return Color4B{uint8_t(shade), uint8_t(shade * 0.78f), 70, uint8_t(a * 255)};
    });
    // Both pictures are painted on the first call, whichever is asked for.
    return pressed ? down.get() : normal.get();
}

// Digits and a colon in cells of 24 x 36 pixels, for an atlas label.
constexpr int kDigitCellWidth = 24, kDigitCellHeight = 36;
// The cells follow character order from '0': in ASCII ':' comes right after '9', so the label
// finds it in the eleventh cell.
Texture* digitAtlas()
{
    // 3 x 5 dot patterns, rows from the top, for '0'..'9' and ':'.
    static const char* const glyphs[11] = {"111101101101111", "010110010010111", "111001111100111",
                                           "111001111001111", "101101111001001", "111100111001111",
                                           "111100111101111", "111001010010010", "111101111101111",
                                           "111101111001111", "000010000010000"};
    static RefPtr<Texture> t = paint(kDigitCellWidth * 11, kDigitCellHeight, [](float x, float y) {
        int cell = std::min(int(x * 11), 10);
        float cx = x * 11 - float(cell), cy = y; // 0..1 inside the cell
        // Each dot is 6 pixels wide and high. Three columns and five rows fill 18 x 30 of the 24 x
        // 36 cell, leaving a margin of 3 all round.
        int col = int((cx * kDigitCellWidth - 3) / 6), row = int((cy * kDigitCellHeight - 3) / 6);
        // The tests for >= 3 are needed because the conversion to int rounds towards zero: pixel
        // 0.5 gives -0.42, which becomes column 0 and would smear the first dot into the margin.
        // The column and row limits must come before the lookup in the pattern.
        bool dot = cx * kDigitCellWidth >= 3 && cy * kDigitCellHeight >= 3 && col < 3 && row < 5 &&
                   glyphs[cell][row * 3 + col] == '1';
        return Color4B{250, 236, 200, uint8_t(dot ? 255 : 0)};
    });
    return t.get();
}

// A four-pointed star for the timeline.
Texture* star()
{
    static RefPtr<Texture> t = paint(96, 96, [](float x, float y) {
        float dx = std::abs(x - 0.5f) * 2, dy = std::abs(y - 0.5f) * 2;
        // Equals 1 on the outline. Along an axis that is at the picture's edge, but on a diagonal
        // already at dx = dy = 0.25, which pulls the sides in between the four points.
        float edge = std::sqrt(dx) + std::sqrt(dy);
        float a = std::clamp((1.0f - edge) * 12, 0.0f, 1.0f);
        return Color4B{255, 232, 150, uint8_t(a * 255)};
    });
    return t.get();
}

Texture* arrow()
{
    static RefPtr<Texture> t = paint(48, 48, [](float x, float y) {
        // A triangle with its tip at x = 0.25, widening to almost the full height at x = 0.8.
        bool inside = x > 0.25f && std::abs(y - 0.5f) < (x - 0.25f) * 0.9f && x < 0.8f;
        return Color4B{30, 34, 52, uint8_t(inside ? 255 : 0)};
    });
    return t.get();
}

RefPtr<Sprite> sprite(Texture* texture, Vec2 at)
{
    auto s = Sprite::createWithTexture(texture);
    s->setAnchorPoint({0.5f, 0.5f});
    s->setPosition(at);
    return s;
}

// Taken in this order, one for each press. The script's screenshot names count on the first three
// being a cross-fade, a zoom flip and a slide.
const TransitionKind kDemoKinds[] = {
    TransitionKind::CrossFade,    TransitionKind::ZoomFlipXLeft,    TransitionKind::SlideInR,
    TransitionKind::TurnOffTiles, TransitionKind::ProgressRadialCW, TransitionKind::PageTurnForward,
    TransitionKind::RotoZoom,     TransitionKind::SplitRows,        TransitionKind::FlipAngularLeft,
    TransitionKind::JumpZoom,
};

// Declared ahead because the button's handler builds the next scene, and building a scene adds
// such a button.
RefPtr<Scene> buildScene(int index);

RefPtr<Button> makeButton(Vec2 at)
{
    auto button = Button::create();
    button->setTextures(buttonPicture(false), buttonPicture(true), nullptr);
    button->setPosition(at);
    button->setScaleChildrenOnPress(true);
    // The middle of the 280 x 96 button picture, in the button's own coordinates.
    auto mark = sprite(arrow(), {140, 48});
    button->addChild(mark.get());
    return button;
}

void addButtons(Scene* scene, int index, Vec2 at)
{
    auto button = makeButton({at.x - 130, at.y});
    button->setName(kDemoButtonName);
    button->addTouchEventListener([index](Ref*, TouchEventType type) {
        // Acts only when the touch ends on the button; the other touch events would start further
        // transitions from a single tap.
        if (type != TouchEventType::Ended) return;
        // Shared by the buttons of all scenes, so the kinds go on from one scene to the next and
        // start over after the last.
        static int transitions = 0;
        TransitionKind kind = kDemoKinds[size_t(transitions++) % std::size(kDemoKinds)];
        // Built at the press, not with the current scene; otherwise each scene would need its
        // successor at once, without end.
        auto next = buildScene(index + 1);
        if (auto t = TransitionScene::create(kind, 1.0f, next.get()))
            Director::getInstance()->replaceScene(t.get());
    });
    scene->addChild(button.get(), 10);

    // The same button dimmed: drawn darker, takes no touches.
    auto dimmed = makeButton({at.x + 190, at.y});
    // A name of its own lets a search by name tell it from the working button.
    dimmed->setName("demo-button-dimmed");
    dimmed->setScale(0.75f);
    dimmed->setBright(false);
    scene->addChild(dimmed.get(), 10);
}

// A clock label from the digit atlas, counting the seconds the scene has run.
void addClock(Scene* scene, Vec2 at)
{
    auto label = TextAtlas::create();
    label->setCharMap(digitAtlas(), kDigitCellWidth, kDigitCellHeight, '0');
    label->setString("00:00");
    label->setAnchorPoint({0.5f, 0.5f});
    label->setPosition(at);
    label->setScale(1.5f);
    label->setName("demo-clock");
    // A plain pointer, since a counted reference inside the label's own timer could keep the label
    // alive for good. It relies on the timer not outliving the label.
    TextAtlas* target = label.get();
    // Held by pointer so that copies of the callback go on counting the same number.
    auto seconds = std::make_shared<int>(0);
    label->schedule(
        [target, seconds](float) {
            ++*seconds;
            char text[16];
            // 75 seconds show as "01:15". The minutes wrap at 100 to stay within two digits, so
            // 6000 seconds show "00:00" again.
            std::snprintf(text, sizeof text, "%02d:%02d", (*seconds / 60) % 100, *seconds % 60);
            target->setString(text);
        },
        1.0f, "demo-clock");
    scene->addChild(label.get(), 10);
}

// A star animated by a timeline: it turns, swells and blushes, looping every two seconds.
void addTimelineStar(Scene* scene, Vec2 at)
{
    RefPtr<TimelineData> data(new TimelineData());
    data->file = "demo-star";
    // The last key of each track sits on this frame and looks the same as its first (360 degrees
    // matches 0), so the loop has no visible jump.
    data->length = 120;
    // How many of the three values count depends on the track: one for rotation, two for scale,
    // three for colour. The rest are passed as 0.
    auto key = [](int frame, float a, float b, float c, Ease ease) {
        TimelineKey k;
        k.frame = frame;
        k.value[0] = a;
        k.value[1] = b;
        k.value[2] = c;
        k.ease = ease;
        return k;
    };
    data->tracks.push_back(
        {"", TrackProperty::Rotation, {key(0, 0, 0, 0, Ease::Linear), key(120, 360, 0, 0, Ease::Linear)}});
    data->tracks.push_back({"",
                            TrackProperty::Scale,
                            {key(0, 1, 1, 0, Ease::SineInOut), key(60, 1.5f, 1.5f, 0, Ease::SineInOut),
                             key(120, 1, 1, 0, Ease::Linear)}});
    data->tracks.push_back({"",
                            TrackProperty::Color,
                            {key(0, 255, 255, 255, Ease::Linear), key(60, 255, 150, 120, Ease::Linear),
                             key(120, 255, 255, 255, Ease::Linear)}});
    auto node = sprite(star(), at);
    node->setName("demo-star");
    auto timeline = Timeline::create(data.get());
    node->runAction(timeline.get());
    timeline->play(0, true);
    scene->addChild(node.get(), 8);
}

// A fountain of additive sparks with a fixed seed, so every run looks the same.
void addFountain(Scene* scene, Vec2 at, bool warm)
{
    ParticleConfig c;
    c.blend = BlendMode::Additive;
    // Leaves a little room: 45 sparks a second living at most 1.9 seconds come to about 86, so the
    // limit does not interrupt the stream.
    c.maxParticles = 90;
    c.emissionRate = 45;
    c.life = 1.6f;
    c.lifeVariance = 0.3f;
    c.speed = 260;
    c.speedVariance = 50;
    c.angle = 90;
    c.angleVariance = 18;
    // At 260 units a second upwards, a typical spark peaks after about 1.1 seconds, some 140 units
    // up, and is falling again when its 1.6 seconds are over.
    c.gravity = {0, -240};
    c.positionVariance = {14, 0};
    c.startSize = 34;
    c.startSizeVariance = 8;
    c.endSize = 10;
    c.startColor = warm ? Color4B{255, 200, 110, 255} : Color4B{140, 200, 255, 255};
    // Alpha ends at 0, so sparks fade out instead of vanishing.
    c.endColor = warm ? Color4B{255, 80, 40, 0} : Color4B{90, 110, 255, 0};
    auto fountain = ParticleSystem::create(c, glow());
    fountain->setSeed(7);
    fountain->setPosition(at);
    fountain->setName("demo-fountain");
    scene->addChild(fountain.get(), 7);
}

// Even numbers give the blue look, odd ones the purple, so neighbouring scenes are easy to tell
// apart in a transition. The pictures hang from the top edge and the buttons stand on the bottom
// one, while the middle row takes half of any height beyond 1280: at 1600 it lies 560 above the
// origin, not 400.
RefPtr<Scene> buildScene(int index)
{
    auto scene = Scene::create();
    const Size size = Director::getInstance()->getVisibleSize();
    const Vec2 origin = Director::getInstance()->getVisibleOrigin();
    const float cx = origin.x + size.width / 2, top = origin.y + size.height;
    bool first = index % 2 == 0;
    // The middle row sits in the middle of what a tall screen adds.
    const float rowY = origin.y + 400 + std::max(size.height - 1280, 0.0f) / 2;

    auto background = LayerColor::create(first ? Color4B{24, 32, 58, 255} : Color4B{64, 30, 58, 255});
    background->setPosition(origin);
    // Drawing order by the second number: background -10, cards and the small sprites 0, the dark
    // layer 5, glows 6, sparks 7, star 8, clock and buttons 10. The spotlight therefore dims only
    // what lies below 5.
    scene->addChild(background.get(), -10);

    // Two copies of one picture, one above the other, as in a level.
    for (int i = 0; i < 2; ++i) {
        // The centres are 360 apart and a card is 320 high at scale 1.6, which leaves a gap of 40;
        // at scale 1.5 the gap is 60.
        auto card = sprite(pictureCard(), {cx, top - 270 - float(i) * 360});
        card->setScale(first ? 1.6f : 1.5f);
        if (!first && i == 1) card->setColor({255, 200, 200});
        scene->addChild(card.get());
    }
    // A sprite that spins and pulses, and one at half opacity.
    auto spinner = sprite(buttonPicture(false), {cx - 230, rowY});
    spinner->setScale(0.4f);
    spinner->runAction(RepeatForever::create(RotateBy::create(4.0f, 360)).get());
    scene->addChild(spinner.get());
    auto faded = sprite(pictureCard(), {cx + 230, rowY});
    faded->setScale(0.5f);
    faded->setOpacity(128);
    // ScaleTo takes absolute sizes, so the second step must name the starting scale of 0.5 for the
    // loop to close smoothly.
    faded->runAction(
        RepeatForever::create(Sequence::create({ScaleTo::create(1.0f, 0.6f), ScaleTo::create(1.0f, 0.5f)}))
            .get());
    scene->addChild(faded.get());

    // Additive glows drifting over the lower picture.
    for (int i = 0; i < 6; ++i) {
        auto g = sprite(glow(), {cx - 250 + float(i) * 100, top - 680});
        g->setBlendMode(BlendMode::Additive);
        g->setScale(1.5f + 0.3f * float(i % 3));
        // The two moves cancel out, so a glow does not wander however long it runs. The durations
        // grow from 1.2 to 2.2 seconds across the row, which keeps the glows out of step.
        g->runAction(
            RepeatForever::create(Sequence::create({MoveBy::create(1.2f + 0.2f * float(i), {0, 60}),
                                                    MoveBy::create(1.2f + 0.2f * float(i), {0, -60})}))
                .get());
        scene->addChild(g.get(), 6);
    }

    // The spotlight: a dark layer everywhere except a circular hole.
    auto hole = sprite(spot(), {cx + (first ? 120.0f : -120.0f), top - 250});
    hole->setScale(first ? 1.2f : 1.6f);
    // Relative factors suit both starting scales, and as they multiply to 1 the hole returns to
    // its size after each pulse.
    hole->runAction(RepeatForever::create(Sequence::create({ScaleBy::create(0.8f, 1.15f, 1.15f),
                                                            ScaleBy::create(0.8f, 1 / 1.15f, 1 / 1.15f)}))
                        .get());
    auto clip = ClippingNode::create(hole.get());
    clip->setInverted(true);
    // Makes the stencil follow the circle: the picture's corners have alpha 0 and fall below the
    // threshold. Without it the whole square could count as the hole.
    clip->setAlphaThreshold(0.5f);
    auto dark = LayerColor::create({0, 0, 0, 120});
    dark->setPosition(origin);
    clip->addChild(dark.get());
    scene->addChild(clip.get(), 5);

    addClock(scene.get(), {cx, top - 50});
    addTimelineStar(scene.get(), {cx, rowY});
    addFountain(scene.get(), {cx, rowY - 200}, first);
    addButtons(scene.get(), index, {cx, origin.y + 100});
    return scene;
}

} // namespace

RefPtr<Scene> createDemoScene() { return buildScene(0); }

// Each transition lasts one second, so at 60 frames a second a wait of 29 catches it about halfway
// and one of 19 about a third through. The waits of 60 carry it past its end before the next step.
// The kinds match the file names only if no demo button was pressed earlier in the same process,
// because the handler's counter is never reset.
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

/*
 * Layers take their size from the director's visible size at init, and a coloured one draws a
 * single quad over its content area.
 */
#include "engine/core/Layer.h"

#include "engine/core/Director.h"
#include "engine/core/Renderer.h"

namespace engine {

bool Layer::init()
{
    setContentSize(Director::getInstance()->getVisibleSize());
    return true;
}

bool LayerColor::init(Color4B color)
{
    Size s = Director::getInstance()->getVisibleSize();
    return init(color, s.width, s.height);
}

bool LayerColor::init(Color4B color, float width, float height)
{
    setContentSize({width, height});
    setColor({color.r, color.g, color.b});
    // The alpha becomes the node's opacity and reaches draw() through ctx.opacity.
    setOpacity(color.a);
    return true;
}

void LayerColor::draw(Renderer& renderer, const DrawContext& ctx)
{
    if (ctx.opacity <= 0) return;
    Quad q;
    const Size& s = getContentSize();
    // Each corner is transformed by itself, so a rotated layer stays a rotated quad.
    q.corners[0] = ctx.transform.apply({0, 0});
    q.corners[1] = ctx.transform.apply({s.width, 0});
    q.corners[2] = ctx.transform.apply({0, s.height});
    q.corners[3] = ctx.transform.apply({s.width, s.height});
    q.r = ctx.r;
    q.g = ctx.g;
    q.b = ctx.b;
    q.a = ctx.opacity;
    q.blend = BlendMode::Normal;
    renderer.drawQuad(q);
}

} // namespace engine

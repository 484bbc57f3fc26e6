/*
 * Draws up to two quads over the whole content size, the colour fill first and the picture on top
 * of it. Both start from the context's tint, and a part that is not set is skipped.
 */
#include "engine/ui/Panel.h"

#include "engine/ui/detail/QuadBuilder.h"

namespace engine {

void Panel::setBackgroundColor(Color3B color, uint8_t opacity)
{
    background_ = color;
    backgroundOpacity_ = opacity;
}

bool Panel::setBackgroundPicture(const std::string& path)
{
    Texture* t = TextureCache::shared().addImage(path);
    if (!t) return false;
    picture_ = t;
    return true;
}

void Panel::draw(Renderer& renderer, const DrawContext& context)
{
    Rect local(0, 0, size_.width, size_.height);
    if (background_) {
        Tint t = tintOf(context);
        t.r *= background_->r / 255.0f;
        t.g *= background_->g / 255.0f;
        t.b *= background_->b / 255.0f;
        // Multiplied, so a fill opacity of 51 under a tint alpha of 0.5 gives 0.1.
        t.a *= backgroundOpacity_ / 255.0f;
        renderer.drawQuad(makeQuad(context, local, nullptr, t));
    }
    if (picture_) renderer.drawQuad(makeQuad(context, local, picture_.get(), tintOf(context)));
}

} // namespace engine

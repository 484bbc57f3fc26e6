/*
 * Draws one picture over the widget's content rectangle and ties the content size to the picture
 * while stretching is off.
 */
#include "engine/ui/ImageView.h"

#include "engine/ui/detail/QuadBuilder.h"

namespace engine {

bool ImageView::init()
{
    if (!Widget::init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

bool ImageView::init(const std::string& path) { return init() && loadTexture(path); }

bool ImageView::loadTexture(const std::string& path)
{
    Texture* t = TextureCache::shared().addImage(path);
    if (!t) return false;
    path_ = path;
    setTexture(t);
    return true;
}

void ImageView::setTexture(Texture* texture)
{
    texture_ = texture;
    // A null texture keeps the last size; draw then does nothing.
    if (!stretch_ && texture_) setContentSize(texture_->size());
}

void ImageView::setStretchEnabled(bool on)
{
    stretch_ = on;
    // Turning stretching off discards a size set meanwhile.
    if (!stretch_ && texture_) setContentSize(texture_->size());
}

void ImageView::draw(Renderer& renderer, const DrawContext& context)
{
    if (!texture_) return;
    renderer.drawQuad(
        makeQuad(context, Rect(0, 0, size_.width, size_.height), texture_.get(), tintOf(context)));
}

} // namespace engine

/*
 * Draws the left or right part of a picture, cropping it instead of squeezing it, so the shown
 * part keeps its scale as the percent changes. Loading goes through setTexture, which with stretch
 * off also sets the content size to the picture's; draw then combines that size, the percent and
 * the direction into one quad.
 */
#include "engine/ui/LoadingBar.h"

#include "engine/ui/detail/QuadBuilder.h"

#include <algorithm>
#include <cmath>

namespace engine {

bool LoadingBar::init()
{
    if (!Widget::init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

bool LoadingBar::init(const std::string& path, float percent)
{
    if (!init() || !loadTexture(path)) return false;
    setPercent(percent);
    return true;
}

bool LoadingBar::loadTexture(const std::string& path)
{
    Texture* t = TextureCache::shared().addImage(path);
    if (!t) return false;
    setTexture(t);
    return true;
}

void LoadingBar::setTexture(Texture* texture)
{
    texture_ = texture;
    if (!stretch_ && texture_) setContentSize(texture_->size());
}

void LoadingBar::setStretchEnabled(bool on)
{
    stretch_ = on;
    if (!stretch_ && texture_) setContentSize(texture_->size());
}

void LoadingBar::setPercent(float percent)
{
    // clamp would let NaN through, so it is turned into 0 first.
    percent_ = std::isnan(percent) ? 0 : std::clamp(percent, 0.0f, 100.0f);
}

void LoadingBar::draw(Renderer& renderer, const DrawContext& context)
{
    if (!texture_ || percent_ <= 0) return;
    float part = percent_ / 100.0f;
    float w = size_.width * part;
    float tw = float(texture_->width()) * part, th = float(texture_->height());
    Rect local(0, 0, w, size_.height);
    Rect pixels(0, 0, tw, th);
    // At 25% of a bar 200 wide, w is 50 and the quad starts at x 150; the picture's part moves
    // alike.
    if (direction_ == Direction::RightToLeft) {
        local.origin.x = size_.width - w;
        pixels.origin.x = float(texture_->width()) - tw;
    }
    renderer.drawQuad(makeQuad(context, local, texture_.get(), pixels, tintOf(context)));
}

} // namespace engine

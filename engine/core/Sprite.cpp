/*
 * Shows a rectangle of a texture as one quad. Setting a texture or a rectangle also sets the
 * content size, and draw() turns that size into corners and the rectangle into texture
 * coordinates. Setting a texture selects the whole picture again, so a partial rectangle has to be
 * set after it.
 */
#include "engine/core/Sprite.h"

#include "engine/core/Renderer.h"

namespace engine {

RefPtr<Sprite> Sprite::createWithData(const uint8_t* data, size_t size, const std::string& key)
{
    auto sprite = create();
    if (Texture* t = TextureCache::shared().addImageData(data, size, key)) sprite->setTexture(t);
    return sprite;
}

bool Sprite::init()
{
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

bool Sprite::init(const std::string& path)
{
    init();
    setTexture(path);
    return true;
}

bool Sprite::init(Texture* texture)
{
    init();
    setTexture(texture);
    return true;
}

bool Sprite::setTexture(const std::string& path)
{
    Texture* t = TextureCache::shared().addImage(path);
    if (!t) return false;
    setTexture(t);
    return true;
}

void Sprite::setTexture(Texture* texture)
{
    texture_ = texture;
    if (texture) {
        textureRect_ = Rect(0, 0, texture->size().width, texture->size().height);
        setContentSize(texture->size());
    } else {
        textureRect_ = Rect();
        setContentSize({});
    }
}

void Sprite::setTextureRect(const Rect& rect)
{
    textureRect_ = rect;
    setContentSize(rect.size);
}

void Sprite::draw(Renderer& renderer, const DrawContext& ctx)
{
    if (!texture_ || ctx.opacity <= 0) return;
    const Size& s = getContentSize();
    Quad q;
    q.corners[0] = ctx.transform.apply({0, 0});
    q.corners[1] = ctx.transform.apply({s.width, 0});
    q.corners[2] = ctx.transform.apply({0, s.height});
    q.corners[3] = ctx.transform.apply({s.width, s.height});
    float tw = float(texture_->width()), th = float(texture_->height());
    // Pixels become fractions of the texture: a rectangle at x 16 and 32 wide in a texture 64 wide
    // gives u from 0.25 to 0.75.
    float u0 = textureRect_.minX() / tw, u1 = textureRect_.maxX() / tw;
    float v0 = textureRect_.minY() / th, v1 = textureRect_.maxY() / th; // v0 is the top edge
    if (flipX_) std::swap(u0, u1);
    if (flipY_) std::swap(v0, v1);
    // Corners start at the bottom-left while v grows downwards, so the bottom corners take v1,
    // which is the lower edge of the rectangle unless flipped.
    q.uv[0] = {u0, v1};
    q.uv[1] = {u1, v1};
    q.uv[2] = {u0, v0};
    q.uv[3] = {u1, v0};
    float dim = ctx.bright ? 1.0f : kDimmedFactor;
    q.r = ctx.r * dim;
    q.g = ctx.g * dim;
    q.b = ctx.b * dim;
    q.a = ctx.opacity;
    q.texture = texture_.get();
    q.blend = blend_;
    renderer.drawQuad(q);
}

} // namespace engine

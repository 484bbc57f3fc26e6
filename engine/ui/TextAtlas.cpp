/*
 * Draws a string as one textured quad per byte, each cut from a grid of equal cells. The texture,
 * cell size and first character choose the cell in cellFor(), while the byte's place in the string
 * alone fixes where it is drawn. Changes to the text or the cell size both update the content
 * size.
 */
#include "engine/ui/TextAtlas.h"

#include "engine/ui/detail/QuadBuilder.h"

namespace engine {

bool TextAtlas::init()
{
    if (!Widget::init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

bool TextAtlas::init(const std::string& text, const std::string& charMap, int itemWidth, int itemHeight,
                     char firstChar)
{
    return init() && setProperty(text, charMap, itemWidth, itemHeight, firstChar);
}

bool TextAtlas::setProperty(const std::string& text, const std::string& charMap, int itemWidth,
                            int itemHeight, char firstChar)
{
    Texture* t = TextureCache::shared().addImage(charMap);
    // The text is replaced only after the picture and cell size were accepted, so a failure leaves
    // the old label intact.
    if (!t || !setCharMap(t, itemWidth, itemHeight, firstChar)) return false;
    setString(text);
    return true;
}

bool TextAtlas::setCharMap(Texture* texture, int itemWidth, int itemHeight, char firstChar)
{
    if (!texture || itemWidth <= 0 || itemHeight <= 0) return false;
    charMap_ = texture;
    itemWidth_ = itemWidth;
    itemHeight_ = itemHeight;
    firstChar_ = firstChar;
    updateSize();
    return true;
}

void TextAtlas::setString(const std::string& text)
{
    text_ = text;
    updateSize();
}

void TextAtlas::updateSize()
{
    // Bytes are counted, so a character of three UTF-8 bytes takes three cells of width.
    setContentSize(Size(float(text_.size()) * float(itemWidth_), float(itemHeight_)));
}

bool TextAtlas::cellFor(char c, Rect& pixels) const
{
    if (!charMap_ || itemWidth_ <= 0 || itemHeight_ <= 0) return false;
    int columns = charMap_->width() / itemWidth_;
    int rows = charMap_->height() / itemHeight_;
    // With a 200x60 picture, 20x30 cells and '0' first, 'A' gives 65 - 48 = 17: column 7, row 1,
    // pixel (140, 30). Going through unsigned char keeps bytes above 127 from turning negative.
    int index = int(static_cast<unsigned char>(c)) - int(static_cast<unsigned char>(firstChar_));
    // Partial cells at the edges don't count, and a picture narrower than one cell has no columns,
    // which must be caught before the division below.
    if (columns <= 0 || index < 0 || index >= columns * rows) return false;
    pixels = Rect(float(index % columns * itemWidth_), float(index / columns * itemHeight_),
                  float(itemWidth_), float(itemHeight_));
    return true;
}

void TextAtlas::draw(Renderer& renderer, const DrawContext& context)
{
    Tint tint = tintOf(context);
    for (size_t i = 0; i < text_.size(); ++i) {
        Rect cell;
        if (!cellFor(text_[i], cell)) continue;
        Rect local(float(i) * float(itemWidth_), 0, float(itemWidth_), float(itemHeight_));
        renderer.drawQuad(makeQuad(context, local, charMap_.get(), cell, tint));
    }
}

} // namespace engine

#pragma once
// A label drawn from a character-map picture: cells of itemWidth x itemHeight
// pixels, read left to right then top to bottom, the first holding
// `firstChar` and each next cell the next byte value. Its content size is
// (characters x itemWidth, itemHeight) and follows setString; a character
// without a cell leaves a blank.
#include "engine/core/Texture.h"
#include "engine/ui/Widget.h"

#include <string>

namespace engine {

class TextAtlas : public Widget {
public:
    static RefPtr<TextAtlas> create() { return makeRef<TextAtlas>(); }
    static RefPtr<TextAtlas> create(const std::string& text, const std::string& charMap, int itemWidth,
                                    int itemHeight, char firstChar)
    {
        return makeRef<TextAtlas>(text, charMap, itemWidth, itemHeight, firstChar);
    }
    bool init() override;
    bool init(const std::string& text, const std::string& charMap, int itemWidth, int itemHeight,
              char firstChar);

    // False when the picture cannot be loaded or the cell size is not positive.
    bool setProperty(const std::string& text, const std::string& charMap, int itemWidth, int itemHeight,
                     char firstChar);
    bool setCharMap(Texture* texture, int itemWidth, int itemHeight, char firstChar);
    void setString(const std::string& text);
    const std::string& getString() const { return text_; }

    int getItemWidth() const { return itemWidth_; }
    int getItemHeight() const { return itemHeight_; }
    char getFirstChar() const { return firstChar_; }
    Texture* getCharMap() const { return charMap_.get(); }
    // The cell of a character in the picture, in pixels from its top-left; false when it has none.
    bool cellFor(char c, Rect& pixels) const;

    void draw(Renderer& renderer, const DrawContext& context) override;

private:
    void updateSize();

    RefPtr<Texture> charMap_;
    std::string text_;
    int itemWidth_ = 0, itemHeight_ = 0;
    char firstChar_ = '0';
};

} // namespace engine

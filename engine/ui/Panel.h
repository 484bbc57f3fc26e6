#pragma once
// A rectangle of its content size: an optional colour fill, an optional
// picture stretched over it, and optional clipping of its children to it.
#include "engine/core/Texture.h"
#include "engine/ui/Widget.h"

#include <optional>
#include <string>

namespace engine {

class Panel : public Widget {
public:
    static RefPtr<Panel> create() { return makeRef<Panel>(); }

    void setBackgroundColor(Color3B color, uint8_t opacity = 255);
    void clearBackgroundColor() { background_.reset(); }
    std::optional<Color3B> getBackgroundColor() const { return background_; }
    uint8_t getBackgroundOpacity() const { return backgroundOpacity_; }
    // False (and the old picture kept) when it cannot be loaded.
    bool setBackgroundPicture(const std::string& path);
    void setBackgroundTexture(Texture* texture) { picture_ = texture; }
    Texture* getBackgroundTexture() const { return picture_.get(); }

    void setClippingEnabled(bool on) { clip_ = on; }
    bool isClippingEnabled() const { return clip_; }
    bool clipsChildren() const override { return clip_; }

    void draw(Renderer& renderer, const DrawContext& context) override;

private:
    std::optional<Color3B> background_;
    uint8_t backgroundOpacity_ = 255;
    RefPtr<Texture> picture_;
    bool clip_ = false;
};

} // namespace engine

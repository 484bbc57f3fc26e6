#pragma once
// A picture widget. Unless stretching is on, its content size is the
// picture's size and follows every new picture.
#include "engine/core/Texture.h"
#include "engine/ui/Widget.h"

#include <string>

namespace engine {

class ImageView : public Widget {
public:
    static RefPtr<ImageView> create() { return makeRef<ImageView>(); }
    static RefPtr<ImageView> create(const std::string& path) { return makeRef<ImageView>(path); }
    bool init() override;
    bool init(const std::string& path);

    // False (and the old picture kept) when the picture cannot be loaded.
    bool loadTexture(const std::string& path);
    void setTexture(Texture* texture);
    Texture* getTexture() const { return texture_.get(); }
    const std::string& getPicturePath() const { return path_; }

    void setStretchEnabled(bool on);
    bool isStretchEnabled() const { return stretch_; }

    void draw(Renderer& renderer, const DrawContext& context) override;

private:
    RefPtr<Texture> texture_;
    std::string path_;
    bool stretch_ = false;
};

} // namespace engine

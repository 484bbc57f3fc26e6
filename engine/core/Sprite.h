#pragma once
// A textured rectangle. A sprite whose picture cannot be loaded logs why and
// stays empty (size 0, draws nothing) instead of failing its parent.
#include "engine/core/Node.h"
#include "engine/core/Renderer.h"
#include "engine/core/Texture.h"

namespace engine {

class Sprite : public Node {
public:
    static RefPtr<Sprite> create() { return makeRef<Sprite>(); }
    static RefPtr<Sprite> create(const std::string& path) { return makeRef<Sprite>(path); }
    static RefPtr<Sprite> createWithTexture(Texture* texture) { return makeRef<Sprite>(texture); }
    // PNG bytes from memory (a downloaded picture), cached under key when given.
    static RefPtr<Sprite> createWithData(const uint8_t* data, size_t size, const std::string& key = {});

    bool init() override;
    bool init(const std::string& path);
    bool init(Texture* texture);

    // Replaces the picture and takes its size; false (picture kept) when it cannot be loaded.
    bool setTexture(const std::string& path);
    void setTexture(Texture* texture);
    Texture* getTexture() const { return texture_.get(); }
    // Part of the texture to show, in texture pixels from the top-left.
    void setTextureRect(const Rect& rect);
    const Rect& getTextureRect() const { return textureRect_; }
    void setFlippedX(bool f) { flipX_ = f; }
    void setFlippedY(bool f) { flipY_ = f; }
    bool isFlippedX() const { return flipX_; }
    bool isFlippedY() const { return flipY_; }
    void setBlendMode(BlendMode mode) { blend_ = mode; }
    BlendMode getBlendMode() const { return blend_; }

    void draw(Renderer& renderer, const DrawContext& context) override;

protected:
    RefPtr<Texture> texture_;
    Rect textureRect_;
    bool flipX_ = false, flipY_ = false;
    BlendMode blend_ = BlendMode::Normal;
};

} // namespace engine

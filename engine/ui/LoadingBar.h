/*
 * Holds the state of a progress bar, which draw reads afresh on each call, so a change needs no
 * rebuild step. Texture and stretch together decide the content size: with stretch off it is set
 * to the picture's, with stretch on neither setter touches it.
 */
#pragma once
// A bar picture shown from one side up to a percent (0..100) of its width.
#include "engine/core/Texture.h"
#include "engine/ui/Widget.h"

#include <string>

namespace engine {

class LoadingBar : public Widget {
public:
    enum class Direction { LeftToRight, RightToLeft };

    static RefPtr<LoadingBar> create() { return makeRef<LoadingBar>(); }
    static RefPtr<LoadingBar> create(const std::string& path, float percent = 100)
    {
        return makeRef<LoadingBar>(path, percent);
    }
    bool init() override;
    bool init(const std::string& path, float percent);

    bool loadTexture(const std::string& path);
    void setTexture(Texture* texture);
    Texture* getTexture() const { return texture_.get(); }

    // Clamped to 0..100.
    void setPercent(float percent);
    float getPercent() const { return percent_; }
    void setDirection(Direction d) { direction_ = d; }
    Direction getDirection() const { return direction_; }
    void setStretchEnabled(bool on);
    bool isStretchEnabled() const { return stretch_; }

    void draw(Renderer& renderer, const DrawContext& context) override;

private:
    RefPtr<Texture> texture_;
    float percent_ = 100;
    Direction direction_ = Direction::LeftToRight;
    // Turning this off resizes the bar to its texture, if it has one.
    bool stretch_ = false;
};

} // namespace engine

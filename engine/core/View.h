#pragma once
// The surface the game draws on: its size in pixels (the "frame") and the
// design resolution mapped onto it. Hosts report touches here in pixels with
// the origin at the top-left; the view turns them into design space.
#include "engine/core/Events.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace engine {

enum class ResolutionPolicy {
    ExactFit,   // both axes stretched independently to fill the surface
    FixedWidth, // the design width fills the surface; the visible height follows its aspect
    FixedHeight,
    ShowAll, // whole design area visible, uniform scale, borders where needed
};

struct ContextAttributes {
    int red = 8, green = 8, blue = 8, alpha = 8, depth = 24, stencil = 8, multisamplingCount = 0;
};

class View : public Ref {
public:
    static RefPtr<View> create(const std::string& name, Size frameSize);

    const std::string& getName() const { return name_; }
    Size getFrameSize() const { return frame_; }
    void setFrameSize(Size size);
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    Size getDesignResolutionSize() const { return design_; }
    ResolutionPolicy getResolutionPolicy() const { return policy_; }
    bool hasDesignResolution() const { return hasDesign_; }
    // Before a design resolution is set these are the frame itself.
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }

    // Pixel (top-left origin) to design space (bottom-left origin) and back.
    Vec2 screenToDesign(Vec2 pixel) const;
    Vec2 designToScreen(Vec2 design) const;

    // The touches `ids` at `pixels` began, moved, ended or were cancelled.
    void handleTouches(TouchPhase phase, const std::vector<int>& ids, const std::vector<Vec2>& pixels);
    void handleTouchesBegin(const std::vector<int>& ids, const std::vector<Vec2>& pixels);
    void handleTouchesMove(const std::vector<int>& ids, const std::vector<Vec2>& pixels);
    void handleTouchesEnd(const std::vector<int>& ids, const std::vector<Vec2>& pixels);
    void handleTouchesCancel(const std::vector<int>& ids, const std::vector<Vec2>& pixels);

private:
    void updateScale();
    std::string name_;
    Size frame_;
    Size design_;
    bool hasDesign_ = false;
    ResolutionPolicy policy_ = ResolutionPolicy::ExactFit;
    float scaleX_ = 1, scaleY_ = 1;
    Vec2 viewportOffset_; // pixels of border (ShowAll)
};

} // namespace engine

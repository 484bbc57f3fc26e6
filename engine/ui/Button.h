#pragma once
// A button with normal, pressed and disabled pictures. It takes a touch that
// begins on it (hit-tested with its full world transform) while it is
// visible, bright and touch enabled, and swallows it. Its callback receives,
// in order: Began (0), Moved (1) for every move, then Ended (2) when released
// inside or Cancelled (3) when released outside or when the touch is cancelled.
// A scrolling ancestor (page view, scroll view) may take the drag over; the
// button then reports Cancelled and nothing more for that touch.
//
// A dimmed (not bright) button shows its disabled picture, or its normal one
// drawn grey, and takes no touches.
//
// A finger covers more than a small picture: a button takes touches over at
// least kMinimumTouchSize x kMinimumTouchSize design units about its centre,
// however small it is drawn (96 units are a fingertip on a 720-unit-wide design).
#include "engine/core/Texture.h"
#include "engine/ui/Widget.h"

#include <functional>
#include <string>

namespace engine {

enum class TouchEventType : int { Began = 0, Moved = 1, Ended = 2, Canceled = 3 };

class Button : public Widget {
public:
    using TouchCallback = std::function<void(Ref* sender, TouchEventType type)>;

    static RefPtr<Button> create() { return makeRef<Button>(); }
    static RefPtr<Button> create(const std::string& normal, const std::string& pressed = {},
                                 const std::string& disabled = {})
    {
        return makeRef<Button>(normal, pressed, disabled);
    }
    bool init() override;
    bool init(const std::string& normal, const std::string& pressed, const std::string& disabled);

    // Each is false (picture kept) when the picture cannot be loaded. An empty
    // path removes the pressed or disabled picture.
    bool loadTextureNormal(const std::string& path);
    bool loadTexturePressed(const std::string& path);
    bool loadTextureDisabled(const std::string& path);
    void setTextures(Texture* normal, Texture* pressed, Texture* disabled);
    Texture* getNormalTexture() const { return normal_.get(); }
    Texture* getPressedTexture() const { return pressed_.get(); }
    Texture* getDisabledTexture() const { return disabled_.get(); }

    static constexpr float kMinimumTouchSize = 96;
    // The picture's rectangle, grown about its centre where it is drawn
    // smaller than kMinimumTouchSize on a side.
    Rect touchRect() const override;

    void setStretchEnabled(bool on);
    bool isStretchEnabled() const { return stretch_; }
    // Children drawn scaled by 1.1 about the centre while pressed.
    void setScaleChildrenOnPress(bool on) { scaleChildren_ = on; }
    bool isScaleChildrenOnPress() const { return scaleChildren_; }
    static constexpr float kPressedChildScale = 1.1f;

    // Touch enabled and bright together.
    void setEnabled(bool enabled);
    bool isEnabled() const { return touchEnabled_ && bright_; }
    bool isHighlighted() const { return highlighted_; }

    void addTouchEventListener(TouchCallback callback) { callback_ = std::move(callback); }

    void visit(Renderer& renderer, const DrawContext& parent) override;
    void draw(Renderer& renderer, const DrawContext& context) override;
    void setBright(bool bright) override;
    void setTouchEnabled(bool enabled) override;
    // Leaving the scene drops a press in progress: its touch no longer reaches the button.
    void onExit() override;

protected:
    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;

private:
    void report(TouchEventType type);
    // Stops tracking the touch that ended; false when it was not this button's
    // to report (never tracked, or handed to a scrolling ancestor, now told).
    bool finishTouch(Touch* touch);
    void updateSize();
    void releaseTouch();

    RefPtr<Texture> normal_, pressed_, disabled_;
    TouchCallback callback_;
    bool stretch_ = false;
    bool scaleChildren_ = false;
    bool tracking_ = false;    // a touch that began here is down
    bool handedOver_ = false;  // a scrolling ancestor took that touch
    bool highlighted_ = false; // pressed and inside
};

} // namespace engine

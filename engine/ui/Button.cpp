/*
 * Turns the touches on a widget into callback events and picks the picture that shows the
 * resulting state. A touch sets tracking_ when it begins, and the later handlers ignore touches
 * while that flag is clear. During a move a DragHost may take the touch over; from then on moves
 * and the end go to the host instead of the callback. highlighted_ is separate from tracking_: it
 * follows whether the finger is inside, and drawing depends on it alone.
 */
#include "engine/ui/Button.h"

#include "engine/ui/detail/QuadBuilder.h"

#include <algorithm>
#include <cmath>

namespace engine {

bool Button::init()
{
    if (!Widget::init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    touchEnabled_ = true;
    return true;
}

bool Button::init(const std::string& normal, const std::string& pressed, const std::string& disabled)
{
    if (!init() || !loadTextureNormal(normal)) return false;
    if (!pressed.empty() && !loadTexturePressed(pressed)) return false;
    if (!disabled.empty() && !loadTextureDisabled(disabled)) return false;
    return true;
}

// The slot changes after the picture has loaded, so a failed load keeps the old one. An empty path
// clears the slot and counts as success.
static bool loadInto(RefPtr<Texture>& slot, const std::string& path)
{
    if (path.empty()) {
        slot = nullptr;
        return true;
    }
    Texture* t = TextureCache::shared().addImage(path);
    if (!t) return false;
    slot = t;
    return true;
}

bool Button::loadTextureNormal(const std::string& path)
{
    // An empty path is refused first, since loadInto would clear the normal picture and report
    // success.
    if (path.empty() || !loadInto(normal_, path)) return false;
    updateSize();
    return true;
}

bool Button::loadTexturePressed(const std::string& path) { return loadInto(pressed_, path); }

bool Button::loadTextureDisabled(const std::string& path) { return loadInto(disabled_, path); }

void Button::setTextures(Texture* normal, Texture* pressed, Texture* disabled)
{
    normal_ = normal;
    pressed_ = pressed;
    disabled_ = disabled;
    updateSize();
}

Rect Button::touchRect() const
{
    Rect area = Widget::touchRect();
    const Transform toWorld = getNodeToWorldTransform();
    // How long one unit of each local axis is drawn on the screen.
    const float unitX = std::hypot(toWorld.a, toWorld.b);
    const float unitY = std::hypot(toWorld.c, toWorld.d);
    // A side scaled to zero is left as it is, which avoids dividing by zero.
    if (unitX > 0) {
        // The minimum is converted to local units: a 100-wide button drawn at half size needs 96 /
        // 0.5 = 192, so it grows by 92, 46 on either side. A button already large enough gives a
        // negative difference, cut to 0.
        const float grow = std::max(0.0f, kMinimumTouchSize / unitX - area.size.width);
        area.origin.x -= grow / 2;
        area.size.width += grow;
    }
    if (unitY > 0) {
        const float grow = std::max(0.0f, kMinimumTouchSize / unitY - area.size.height);
        area.origin.y -= grow / 2;
        area.size.height += grow;
    }
    return area;
}

void Button::setStretchEnabled(bool on)
{
    stretch_ = on;
    updateSize();
}

void Button::updateSize()
{
    if (!stretch_ && normal_) setContentSize(normal_->size());
}

void Button::setEnabled(bool enabled)
{
    setTouchEnabled(enabled);
    setBright(enabled);
}

void Button::setBright(bool bright)
{
    Widget::setBright(bright);
    if (!bright) releaseTouch();
}

void Button::setTouchEnabled(bool enabled)
{
    Widget::setTouchEnabled(enabled);
    if (!enabled) releaseTouch();
}

// A press in progress stops showing as pressed when the button stops taking
// touches; its release then reports Cancelled.
void Button::releaseTouch() { highlighted_ = false; }

void Button::onExit()
{
    // No event is reported here; a late move or release finds tracking_ clear and is ignored.
    tracking_ = false;
    handedOver_ = false;
    highlighted_ = false;
    Widget::onExit();
}

void Button::report(TouchEventType type)
{
    if (!callback_) return;
    TouchCallback callback = callback_; // the callee may replace or clear it
    callback(this, type);
}

bool Button::onTouchBegan(Touch* touch, Event* event)
{
    if (!Widget::onTouchBegan(touch, event)) return false;
    // The state is set before the report, so a callback that disables the button has the last word
    // on highlighted_.
    tracking_ = true;
    handedOver_ = false;
    highlighted_ = true;
    report(TouchEventType::Began);
    return true;
}

void Button::onTouchMoved(Touch* touch, Event*)
{
    if (!tracking_) return;
    if (handedOver_) {
        if (DragHost* host = findDragHost()) host->dragMoved(touch);
        return;
    }
    // The host is asked before the move is reported. Once it accepts, this one Canceled closes the
    // sequence for the callback.
    if (DragHost* host = findDragHost(); host && host->takeOverDrag(touch)) {
        handedOver_ = true;
        highlighted_ = false;
        report(TouchEventType::Canceled);
        return;
    }
    // Sliding out drops the highlight and sliding back in restores it; Moved is reported either
    // way.
    highlighted_ = hitTest(touch->getLocation()) && acceptsTouches();
    report(TouchEventType::Moved);
}

bool Button::finishTouch(Touch* touch)
{
    if (!tracking_) return false;
    tracking_ = false;
    highlighted_ = false;
    // The flags are already reset here, so a callback run by the caller sees the button at rest.
    if (!handedOver_) return true;
    handedOver_ = false;
    if (DragHost* host = findDragHost()) host->dragEnded(touch);
    return false;
}

void Button::onTouchEnded(Touch* touch, Event*)
{
    if (!finishTouch(touch)) return;
    // acceptsTouches is asked again at release, so a button disabled during the press ends with
    // Canceled even under the finger.
    bool inside = hitTest(touch->getLocation()) && acceptsTouches();
    report(inside ? TouchEventType::Ended : TouchEventType::Canceled);
}

void Button::onTouchCancelled(Touch* touch, Event*)
{
    if (finishTouch(touch)) report(TouchEventType::Canceled);
}

void Button::visit(Renderer& renderer, const DrawContext& parent)
{
    if (!(scaleChildren_ && highlighted_) || !isVisible()) {
        Widget::visit(renderer, parent);
        return;
    }
    // The children are drawn scaled about the centre; the button itself is not.
    DrawContext own = makeChildContext(parent);
    DrawContext forChildren = own;
    float cx = size_.width / 2, cy = size_.height / 2;
    // Read from right to left: centre to origin, scale, and back. In a 200-wide button x = 200
    // lands at (200 - 100) * 1.1 + 100 = 210, while x = 100 stays put.
    forChildren.transform = own.transform * Transform::translation(cx, cy) *
                            Transform::scaling(kPressedChildScale, kPressedChildScale) *
                            Transform::translation(-cx, -cy);
    drawInOrder(renderer, own, forChildren);
}

void Button::draw(Renderer& renderer, const DrawContext& context)
{
    Texture* picture = normal_.get();
    DrawContext ctx = context;
    // Dimming, its own or from the context, wins over a press. Without a matching picture the
    // normal one stays.
    if (!bright_ || !context.bright) {
        if (disabled_) {
            picture = disabled_.get();
            ctx.bright = true; // the disabled picture already looks disabled
        }
    } else if (highlighted_ && pressed_) {
        picture = pressed_.get();
    }
    if (!picture) return;
    renderer.drawQuad(makeQuad(ctx, Rect(0, 0, size_.width, size_.height), picture, tintOf(ctx)));
}

} // namespace engine

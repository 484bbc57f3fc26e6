/*
 * Connects a node to touch dispatch for as long as it is entered, decides which touches it claims,
 * and clips what it draws. onEnter registers a listener whose handlers forward to the virtual
 * onTouch methods, and onExit removes it. A touch is claimed when acceptsTouches finds the whole
 * ancestor chain willing and hitTest finds the point inside. Drawing and hit-testing both ask
 * clipsChildren, so children cut off by a clipping ancestor can't be touched there either.
 */
#include "engine/ui/Widget.h"

#include "engine/core/Director.h"
#include "engine/ui/detail/QuadBuilder.h"

namespace engine {

bool Widget::init() { return Node::init(); }

bool Widget::hitTest(Vec2 worldPoint) const
{
    // A widget scaled to nothing (as at the start of a pop-in) covers no point;
    // its transform cannot be inverted.
    Transform toWorld = getNodeToWorldTransform();
    if (toWorld.a * toWorld.d - toWorld.b * toWorld.c == 0) return false;
    Vec2 local = toWorld.inverse().apply(worldPoint);
    if (!touchRect().containsPoint(local)) return false;
    for (const Node* n = getParent(); n; n = n->getParent()) {
        auto* w = dynamic_cast<const Widget*>(n);
        // The ancestor is tested by its axis-aligned bounds, so a rotated one also admits points
        // in the corners of its bounding box.
        if (w && w->clipsChildren() && !worldContentRect(*w).containsPoint(worldPoint)) return false;
    }
    return true;
}

Rect Widget::touchRect() const
{
    const Size& s = getContentSize();
    return Rect(0, 0, s.width, s.height);
}

bool Widget::acceptsTouches() const
{
    if (!touchEnabled_ || !isRunning()) return false;
    // Starts at the widget itself, so hiding or dimming any node on the path to the root turns off
    // touches below it.
    for (const Node* n = this; n; n = n->getParent()) {
        if (!n->isVisible() || !n->isBright()) return false;
    }
    return true;
}

DragHost* Widget::findDragHost() const
{
    // Starts at the parent, so a widget that is itself a DragHost gets the next one outwards,
    // never itself.
    for (Node* n = getParent(); n; n = n->getParent()) {
        if (auto* host = dynamic_cast<DragHost*>(n)) return host;
    }
    return nullptr;
}

void Widget::visit(Renderer& renderer, const DrawContext& parent)
{
    if (!clipsChildren() || !isVisible()) {
        Node::visit(renderer, parent);
        return;
    }
    // Needed only to place the clip rectangle; Node::visit is still given the parent's context.
    DrawContext own = makeChildContext(parent);
    renderer.pushClipRect(own.transform.applyToRect(Rect(0, 0, size_.width, size_.height)));
    Node::visit(renderer, parent);
    // Each push must be matched by this pop, or the clip would also cut whatever is drawn after
    // this widget.
    renderer.popClipRect();
}

bool Widget::onTouchBegan(Touch* touch, Event*) { return acceptsTouches() && hitTest(touch->getLocation()); }

void Widget::onEnter()
{
    Node::onEnter();
    if (!listener_) {
        listener_ = TouchListener::create();
        listener_->setSwallowTouches(true);
        // The listener belongs to this node and goes with it; keep the node
        // alive while one of its handlers runs.
        listener_->onTouchBegan = [this](Touch* t, Event* e) {
            RefPtr<Widget> keep(this);
            return onTouchBegan(t, e);
        };
        listener_->onTouchMoved = [this](Touch* t, Event* e) {
            RefPtr<Widget> keep(this);
            onTouchMoved(t, e);
        };
        listener_->onTouchEnded = [this](Touch* t, Event* e) {
            RefPtr<Widget> keep(this);
            onTouchEnded(t, e);
        };
        listener_->onTouchCancelled = [this](Touch* t, Event* e) {
            RefPtr<Widget> keep(this);
            onTouchCancelled(t, e);
        };
        // The handlers capture a bare this, so the registration must not outlast the widget;
        // onExit ends it.
        Director::getInstance()->getEventDispatcher().addListener(listener_.get(), this);
    }
}

void Widget::onExit()
{
    if (listener_) {
        Director::getInstance()->getEventDispatcher().removeListener(listener_.get());
        // Clearing the pointer lets a later onEnter build and register a new listener.
        listener_ = nullptr;
    }
    Node::onExit();
}

} // namespace engine

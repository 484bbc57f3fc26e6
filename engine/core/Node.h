#pragma once
// The scene-graph node: a transform (position, anchor, size, scale, rotation),
// a local z-order, colour and opacity that cascade to children, a name and a
// tag, and ownership of its children. Actions, scheduled callbacks and event
// listeners of a node stop when it is cleaned up or destroyed.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Action;
class Renderer;
class Scene;

// What a parent hands to each child while drawing.
struct DrawContext {
    Transform transform;       // node space to design (world) space
    float opacity = 1.0f;      // displayed opacity, 0..1
    float r = 1, g = 1, b = 1; // displayed colour, 0..1
    bool bright = true;        // false while an ancestor widget is dimmed
};

// Colour multiplier of whatever is drawn in a context that is not bright.
inline constexpr float kDimmedFactor = 0.55f;

class Node : public Ref {
public:
    static RefPtr<Node> create() { return makeRef<Node>(); }
    Node();
    ~Node() override;
    virtual bool init() { return true; }

    // Identity.
    const std::string& getName() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    Ref* getUserObject() const { return userObject_.get(); }
    void setUserObject(Ref* object) { userObject_ = object; }

    // Transform.
    Vec2 getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    virtual void setPosition(Vec2 p) { position_ = p; }
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    Vec2 getAnchorPoint() const { return anchor_; }
    virtual void setAnchorPoint(Vec2 a) { anchor_ = a; }
    Vec2 getAnchorPointInPoints() const { return {anchor_.x * size_.width, anchor_.y * size_.height}; }
    const Size& getContentSize() const { return size_; }
    virtual void setContentSize(const Size& s) { size_ = s; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    float getScale() const { return scaleX_; }
    void setScale(float s) { scaleX_ = scaleY_ = s; }
    void setScale(float sx, float sy)
    {
        scaleX_ = sx;
        scaleY_ = sy;
    }
    void setScaleX(float s) { scaleX_ = s; }
    void setScaleY(float s) { scaleY_ = s; }
    float getRotation() const { return rotation_; }
    void setRotation(float degrees) { rotation_ = degrees; }

    Transform getNodeToParentTransform() const;
    Transform getNodeToWorldTransform() const;
    Transform getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }
    Vec2 convertToWorldSpace(Vec2 nodePoint) const;
    Vec2 convertToNodeSpace(Vec2 worldPoint) const;
    // The same, measured from the anchor point instead of the bottom-left corner.
    Vec2 convertToWorldSpaceAR(Vec2 nodePoint) const;
    Vec2 convertToNodeSpaceAR(Vec2 worldPoint) const;
    // Content rectangle in the parent's space.
    Rect getBoundingBox() const;

    // Visibility, colour and opacity. Opacity and colour cascade to children.
    bool isVisible() const { return visible_; }
    virtual void setVisible(bool v) { visible_ = v; }
    uint8_t getOpacity() const { return opacity_; }
    virtual void setOpacity(uint8_t o) { opacity_ = o; }
    const Color3B& getColor() const { return color_; }
    virtual void setColor(const Color3B& c) { color_ = c; }
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    void setCascadeOpacityEnabled(bool on) { cascadeOpacity_ = on; }
    bool isCascadeColorEnabled() const { return cascadeColor_; }
    void setCascadeColorEnabled(bool on) { cascadeColor_ = on; }
    uint8_t getDisplayedOpacity() const;
    Color3B getDisplayedColor() const;
    // The dimmed ("not bright") state of widgets; it cascades into drawing.
    bool isBright() const { return bright_; }
    virtual void setBright(bool bright) { bright_ = bright; }

    // Children. Equal z-orders keep the order in which children arrived.
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    virtual void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    Node* getParent() const { return parent_; }
    // Children sorted by z-order, then arrival.
    const std::vector<RefPtr<Node>>& getChildren() const;
    size_t getChildrenCount() const { return children_.size(); }
    Node* getChildByName(const std::string& name) const;
    Node* getChildByTag(int tag) const;
    int getLocalZOrder() const { return localZOrder_; }
    void setLocalZOrder(int z);
    void reorderChild(Node* child, int localZOrder);
    // Innermost scene this node is in, or null.
    Scene* getScene() const;

    // Lifecycle. A node is running while it is in the running scene.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish() {}
    virtual void onExit();
    // Stops actions, scheduled callbacks and listeners of this node and its children.
    virtual void cleanup();
    bool isRunning() const { return running_; }

    // Actions.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // Scheduling. update(dt) runs each frame after scheduleUpdate().
    virtual void update(float /*dt*/) {}
    void scheduleUpdate();
    void unscheduleUpdate();
    using Callback = std::function<void(float)>;
    void schedule(Callback callback, float interval, const std::string& key);
    void schedule(Callback callback, float interval, int repeat, float delay, const std::string& key);
    void scheduleOnce(Callback callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();
    bool isScheduled(const std::string& key) const;

    // Drawing. visit() draws the subtree in z-order: negative z children,
    // this node, the rest.
    virtual void visit(Renderer& renderer, const DrawContext& parent);
    virtual void draw(Renderer& /*renderer*/, const DrawContext& /*context*/) {}
    DrawContext makeChildContext(const DrawContext& parent) const;
    // A full-screen dialog's foreground: what the frame draws before this node
    // is a backdrop that a renderer may keep as a picture while it stays the
    // same (Renderer::endBackdrop), instead of drawing it again each frame.
    void setDrawnOverBackdrop(bool on) { drawnOverBackdrop_ = on; }
    bool isDrawnOverBackdrop() const { return drawnOverBackdrop_; }

    // Order of arrival, used to keep equal z-orders stable.
    uint64_t getOrderOfArrival() const { return arrival_; }
    void sortAllChildren() const;

protected:
    void setParent(Node* parent) { parent_ = parent; }
    // visit() once the contexts are made: children with negative z, then this
    // node with `own`, then the rest; children are handed `forChildren`.
    void drawInOrder(Renderer& renderer, const DrawContext& own, const DrawContext& forChildren);
    void detachChild(size_t index, bool cleanup);

    std::string name_;
    int tag_ = -1;
    Vec2 position_;
    Vec2 anchor_;
    Size size_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    bool visible_ = true;
    bool drawnOverBackdrop_ = false;
    bool running_ = false;
    bool bright_ = true;
    bool cascadeOpacity_ = true;
    bool cascadeColor_ = true;
    uint8_t opacity_ = 255;
    Color3B color_;
    int localZOrder_ = 0;
    uint64_t arrival_ = 0;
    Node* parent_ = nullptr;
    mutable std::vector<RefPtr<Node>> children_;
    mutable bool childrenSorted_ = true;
    RefPtr<Ref> userObject_;
};

} // namespace engine

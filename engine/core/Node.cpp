/*
 * The scene graph lives here: a node holds its children by reference, and transform, opacity and
 * colour are combined along the parent links. Adding a child to a running node enters it, and
 * removing a running child exits it; cleanup is a separate step that drops the actions, schedules
 * and listeners of a whole subtree. Those are kept by the director's managers, with the node as
 * their key. Drawing walks the children in z order, sorted only when the list is next read.
 */
#include "engine/core/Node.h"

#include "engine/core/Director.h"
#include "engine/core/Renderer.h"
#include "engine/core/Scene.h"

#include <algorithm>

namespace engine {

namespace {
// One counter serves all nodes, so arrival numbers do not repeat and a later number means added or
// reordered later.
uint64_t nextArrival = 1;
}

Node::Node() : arrival_(nextArrival++) {}

Node::~Node()
{
    // A node may be destroyed without cleanup() having run, for example after a removal with
    // cleanup false, so the managers are told here to drop what is bound to this pointer.
    auto* director = Director::getInstance();
    director->getActionManager().removeAllActionsFromTarget(this);
    director->getScheduler().unscheduleAllForTarget(this);
    director->getEventDispatcher().removeListenersForNode(this);
    // Children that are held elsewhere outlive this node and must not keep a link to it.
    for (auto& child : children_) child->setParent(nullptr);
}

Transform Node::getNodeToParentTransform() const
{
    // The product works from right to left: anchor to the origin, scale, rotate, then move. With
    // position (100, 50), anchor (10, 10) and scale 2, the point (10, 10) lands on (100, 50) and
    // (0, 0) on (80, 30).
    Vec2 anchor = getAnchorPointInPoints();
    return Transform::translation(position_.x, position_.y) * Transform::rotation(rotation_) *
           Transform::scaling(scaleX_, scaleY_) * Transform::translation(-anchor.x, -anchor.y);
}

Transform Node::getNodeToWorldTransform() const
{
    Transform t = getNodeToParentTransform();
    // Each ancestor goes on the left, because its transform applies after those below it.
    for (const Node* p = parent_; p; p = p->parent_) t = p->getNodeToParentTransform() * t;
    return t;
}

Vec2 Node::convertToWorldSpace(Vec2 p) const { return getNodeToWorldTransform().apply(p); }
Vec2 Node::convertToNodeSpace(Vec2 p) const { return getWorldToNodeTransform().apply(p); }
// The AR variants take or give points measured from the anchor instead of the node's corner.
Vec2 Node::convertToWorldSpaceAR(Vec2 p) const { return convertToWorldSpace(p + getAnchorPointInPoints()); }
Vec2 Node::convertToNodeSpaceAR(Vec2 p) const { return convertToNodeSpace(p) - getAnchorPointInPoints(); }

Rect Node::getBoundingBox() const
{
    return getNodeToParentTransform().applyToRect(Rect(0, 0, size_.width, size_.height));
}

uint8_t Node::getDisplayedOpacity() const
{
    float o = opacity_ / 255.0f;
    const Node* child = this;
    // The flag of the lower node decides whether the opacity above it counts, and the walk ends at
    // the first node that does not cascade. Opacity 128 under a parent of 128 gives 0.252, shown
    // as 64.
    for (const Node* p = parent_; p && child->cascadeOpacity_; child = p, p = p->parent_)
        o *= p->opacity_ / 255.0f;
    return uint8_t(std::lround(o * 255));
}

Color3B Node::getDisplayedColor() const
{
    float r = color_.r / 255.0f, g = color_.g / 255.0f, b = color_.b / 255.0f;
    const Node* child = this;
    for (const Node* p = parent_; p && child->cascadeColor_; child = p, p = p->parent_) {
        r *= p->color_.r / 255.0f;
        g *= p->color_.g / 255.0f;
        b *= p->color_.b / 255.0f;
    }
    return {uint8_t(std::lround(r * 255)), uint8_t(std::lround(g * 255)), uint8_t(std::lround(b * 255))};
}

void Node::addChild(Node* child) { addChild(child, child ? child->localZOrder_ : 0); }

void Node::addChild(Node* child, int z, int tag)
{
    if (child) child->setTag(tag);
    addChild(child, z);
}

void Node::addChild(Node* child, int z, const std::string& name)
{
    if (child) child->setName(name);
    addChild(child, z);
}

void Node::addChild(Node* child, int z)
{
    if (!child || child == this) return;
    if (child->parent_) {
        // A node has one parent: moving it keeps it alive across the switch.
        RefPtr<Node> keep(child);
        // Without cleanup, actions, schedules and listeners survive the move. The second call then
        // finds no parent and takes the path below.
        child->removeFromParentAndCleanup(false);
        addChild(child, z);
        return;
    }
    child->localZOrder_ = z;
    // A new arrival number puts the child on top of its siblings with the same z.
    child->arrival_ = nextArrival++;
    child->setParent(this);
    children_.push_back(RefPtr<Node>(child));
    childrenSorted_ = false;
    // Entering comes last, so onEnter() already finds the parent set and the child in the list.
    if (running_) child->onEnter();
}

void Node::detachChild(size_t index, bool cleanup)
{
    // The reference keeps the child alive after the erase. Its exit and cleanup run while it still
    // has its parent, so getScene() works inside them.
    RefPtr<Node> child = children_[index];
    if (child->running_) child->onExit();
    if (cleanup) child->cleanup();
    children_.erase(children_.begin() + long(index));
    child->setParent(nullptr);
}

void Node::removeChild(Node* child, bool cleanup)
{
    if (!child) return;
    for (size_t i = 0; i < children_.size(); ++i) {
        if (children_[i].get() == child) {
            detachChild(i, cleanup);
            return;
        }
    }
}

void Node::removeChildByTag(int tag, bool cleanup) { removeChild(getChildByTag(tag), cleanup); }
void Node::removeChildByName(const std::string& name, bool cleanup)
{
    removeChild(getChildByName(name), cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup)
{
    // The list is taken out first, so a child added by one of the callbacks goes into the fresh
    // list and is not removed by this loop.
    auto old = std::move(children_);
    children_.clear();
    for (auto& child : old) {
        if (child->running_) child->onExit();
        if (cleanup) child->cleanup();
        child->setParent(nullptr);
    }
}

void Node::removeFromParentAndCleanup(bool cleanup)
{
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::sortAllChildren() const
{
    // Sorting is put off until the list is read, so adding many children in a row costs one sort.
    if (childrenSorted_) return;
    std::stable_sort(children_.begin(), children_.end(), [](const RefPtr<Node>& a, const RefPtr<Node>& b) {
        if (a->localZOrder_ != b->localZOrder_) return a->localZOrder_ < b->localZOrder_;
        return a->arrival_ < b->arrival_;
    });
    childrenSorted_ = true;
}

const std::vector<RefPtr<Node>>& Node::getChildren() const
{
    sortAllChildren();
    return children_;
}

Node* Node::getChildByName(const std::string& name) const
{
    // Only direct children are searched; when a name occurs twice, the one drawn first wins.
    for (auto& c : getChildren())
        if (c->name_ == name) return c.get();
    return nullptr;
}

Node* Node::getChildByTag(int tag) const
{
    for (auto& c : getChildren())
        if (c->tag_ == tag) return c.get();
    return nullptr;
}

void Node::setLocalZOrder(int z)
{
    if (parent_) {
        // Going through the parent marks its list as unsorted; without that the new z would not
        // affect the drawing order.
        parent_->reorderChild(this, z);
    } else {
        localZOrder_ = z;
    }
}

void Node::reorderChild(Node* child, int z)
{
    if (!child || child->parent_ != this) return;
    child->localZOrder_ = z;
    // Even an unchanged z gives a new arrival number, which brings the child in front of its
    // siblings of equal z.
    child->arrival_ = nextArrival++;
    childrenSorted_ = false;
}

Scene* Node::getScene() const
{
    const Node* n = this;
    while (n->parent_) n = n->parent_;
    // The topmost ancestor need not be a Scene; for a detached subtree the result is null.
    return dynamic_cast<Scene*>(const_cast<Node*>(n));
}

void Node::onEnter()
{
    // Set before the walk, so a child added from a child's onEnter() is entered by addChild() at
    // once.
    running_ = true;
    // Children may be removed by their own onEnter; walk a copy.
    auto children = getChildren();
    // An earlier sibling may have removed this child or caused it to enter already; both are
    // skipped.
    for (auto& c : children)
        if (c->parent_ == this && !c->running_) c->onEnter();
}

void Node::onExit()
{
    running_ = false;
    auto children = getChildren();
    for (auto& c : children)
        if (c->running_) c->onExit();
}

void Node::cleanup()
{
    auto* director = Director::getInstance();
    director->getActionManager().removeAllActionsFromTarget(this);
    director->getScheduler().unscheduleAllForTarget(this);
    director->getEventDispatcher().removeListenersForNode(this);
    // The copy keeps the children alive and the walk steady if cleaning one up changes the list.
    // Nothing is detached here.
    auto children = children_;
    for (auto& c : children) c->cleanup();
}

Action* Node::runAction(Action* action)
{
    if (!action) return nullptr;
    Director::getInstance()->getActionManager().addAction(action, this);
    return action;
}

void Node::stopAllActions() { Director::getInstance()->getActionManager().removeAllActionsFromTarget(this); }
// Unlike the calls by tag, this one does not pass the node along.
void Node::stopAction(Action* action) { Director::getInstance()->getActionManager().removeAction(action); }
void Node::stopActionByTag(int tag)
{
    Director::getInstance()->getActionManager().removeActionByTag(tag, this);
}
void Node::stopAllActionsByTag(int tag)
{
    Director::getInstance()->getActionManager().removeAllActionsByTag(tag, this);
}
Action* Node::getActionByTag(int tag) const
{
    return Director::getInstance()->getActionManager().getActionByTag(tag, this);
}
size_t Node::getNumberOfRunningActions() const
{
    return Director::getInstance()->getActionManager().numberOfRunningActions(this);
}

void Node::scheduleUpdate() { Director::getInstance()->getScheduler().scheduleUpdate(this); }
void Node::unscheduleUpdate() { Director::getInstance()->getScheduler().unscheduleUpdate(this); }

void Node::schedule(Callback callback, float interval, const std::string& key)
{
    schedule(std::move(callback), interval, Scheduler::kRepeatForever, 0, key);
}

void Node::schedule(Callback callback, float interval, int repeat, float delay, const std::string& key)
{
    Director::getInstance()->getScheduler().schedule(std::move(callback), this, interval, repeat, delay, key);
}

void Node::scheduleOnce(Callback callback, float delay, const std::string& key)
{
    // Interval 0 and repeat 0 leave the delay as the only timing.
    schedule(std::move(callback), 0, 0, delay, key);
}

void Node::unschedule(const std::string& key)
{
    Director::getInstance()->getScheduler().unschedule(key, this);
}
void Node::unscheduleAllCallbacks() { Director::getInstance()->getScheduler().unscheduleAllForTarget(this); }
bool Node::isScheduled(const std::string& key) const
{
    return Director::getInstance()->getScheduler().isScheduled(key, const_cast<Node*>(this));
}

DrawContext Node::makeChildContext(const DrawContext& parent) const
{
    DrawContext ctx;
    ctx.transform = parent.transform * getNodeToParentTransform();
    float o = opacity_ / 255.0f;
    // The same cascade rule as getDisplayedOpacity(), but kept as a float from level to level, so
    // no rounding adds up in deep trees.
    ctx.opacity = cascadeOpacity_ ? parent.opacity * o : o;
    if (cascadeColor_) {
        ctx.r = parent.r * color_.r / 255.0f;
        ctx.g = parent.g * color_.g / 255.0f;
        ctx.b = parent.b * color_.b / 255.0f;
    } else {
        ctx.r = color_.r / 255.0f;
        ctx.g = color_.g / 255.0f;
        ctx.b = color_.b / 255.0f;
    }
    // One ancestor that is not bright turns this off for everything below it, whatever the cascade
    // flags say.
    ctx.bright = parent.bright && bright_;
    return ctx;
}

void Node::visit(Renderer& renderer, const DrawContext& parent)
{
    // Hiding a node hides its whole subtree; drawPosition() in the event code follows the same
    // rule, so hidden nodes get no input.
    if (!visible_) return;
    if (drawnOverBackdrop_) renderer.endBackdrop();
    DrawContext ctx = makeChildContext(parent);
    drawInOrder(renderer, ctx, ctx);
}

void Node::drawInOrder(Renderer& renderer, const DrawContext& own, const DrawContext& forChildren)
{
    // A draw callback may remove this node from its parent, which could otherwise destroy it in
    // the middle of the walk.
    RefPtr<Node> keep(this);
    auto children = getChildren(); // a draw callback may change the list
    size_t i = 0;
    // The sorted copy lets one index split the walk: z below 0 goes behind the node, and the loop
    // after draw() carries on from z 0. DrawStep in the event code mirrors this order, so change
    // both together.
    for (; i < children.size() && children[i]->localZOrder_ < 0; ++i)
        children[i]->visit(renderer, forChildren);
    draw(renderer, own);
    for (; i < children.size(); ++i) children[i]->visit(renderer, forChildren);
}

} // namespace engine

/*
 * Static helpers that animate, find and rearrange nodes for the screens. The open, exit and button
 * effects build an eased scale action and pass it to runWithCallback, which adds the callback at
 * the end. Particle helpers share selfRemovingParticles, and the file-based timeline helpers share
 * runTimeline, which attaches the timeline to the node before it is played or set to a frame. Most
 * helpers do nothing when given a null node.
 */
#include "game/app/uiTools.h"

#include "engine/core/Actions.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/NodeSearch.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/Timeline.h"

using namespace engine;

namespace {

void runWithCallback(Node* node, ActionPtr action, const uiTools::NodeCallback& callback)
{
    // An empty callback is left out of the sequence, so it is not called when the scaling ends.
    if (!callback) {
        node->runAction(action);
        return;
    }
    node->runAction(Sequence::create({action, CallFuncN::create(callback)}));
}

RefPtr<ParticleSystem> selfRemovingParticles(const std::string& file)
{
    RefPtr<ParticleSystem> particles = ParticleSystem::create(file);
    // Nothing here keeps a handle to the particles after adding them, so they have to remove
    // themselves when finished.
    if (particles) particles->setAutoRemoveOnFinish(true);
    return particles;
}

} // namespace

uiTools* uiTools::getInstance()
{
    static uiTools* instance = new uiTools();
    return instance;
}

void uiTools::uiOpenEffect(Node* node, NodeCallback callback, float seconds, float sx, float sy)
{
    if (!node) return;
    // The start scale is set at once, before the action runs, so the node does not show at its old
    // scale first.
    node->setScale(sx, sy);
    runWithCallback(node, EaseAction::create(Ease::SineOut, ScaleTo::create(seconds, 1.0f)), callback);
}

void uiTools::uiExitEffect(Node* node, NodeCallback callback, float seconds, float sx, float sy)
{
    if (!node) return;
    runWithCallback(node, EaseAction::create(Ease::SineIn, ScaleTo::create(seconds, sx, sy)), callback);
}

void uiTools::uiButtonPressedEffect(Node* node, NodeCallback callback, float seconds, float sx, float sy)
{
    if (!node) return;
    node->setScale(sx, sy);
    runWithCallback(node, EaseAction::create(Ease::BounceOut, ScaleTo::create(seconds, 1.0f)), callback);
}

void uiTools::uiButtonReleaseEffect(Node* node, NodeCallback callback, float seconds, float sx, float sy)
{
    if (!node) return;
    runWithCallback(node, EaseAction::create(Ease::SineIn, ScaleTo::create(seconds, sx, sy)), callback);
}

Node* uiTools::seekNodeByName(Node* root, const std::string& name) { return findNodeByName(root, name); }

Node* uiTools::seekNodeByTag(Node* root, int tag) { return findNodeByTag(root, tag); }

void uiTools::playPaticeChildTo(Node* node, const std::string& plistFile, Vec2 offset)
{
    if (!node) return;
    RefPtr<ParticleSystem> particles = selfRemovingParticles(plistFile);
    if (!particles) return;
    const Size& size = node->getContentSize();
    particles->setPosition(Vec2(size.width / 2, size.height / 2) + offset);
    node->addChild(particles, 1);
}

void uiTools::playPaticePosTo(Node* node, const std::string& plistFile, Vec2 offset)
{
    if (!node || !node->getParent()) return;
    RefPtr<ParticleSystem> particles = selfRemovingParticles(plistFile);
    if (!particles) return;
    // The particles become a sibling of the node, so its position can be used unconverted and its
    // own scale does not affect them.
    particles->setPosition(node->getPosition() + offset);
    node->getParent()->addChild(particles, 1);
}

Node* uiTools::moveNodeTo(Node* root, const std::string& name, Node* target, int z)
{
    Node* node = seekNodeByName(root, name);
    if (!node || !target) return nullptr;
    moveNodeToNodeChild(node, target, z);
    return node;
}

void uiTools::moveNodeToNodeChild(Node* node, Node* target, int z)
{
    if (!node || !target) return;
    // Holds a reference across the move: detaching may drop the parent's, which could be the last
    // one, before the target takes its own.
    RefPtr<Node> keep(node);
    // No cleanup, so that the node's running actions survive the change of parent.
    node->removeFromParentAndCleanup(false);
    target->addChild(node, z);
    const Size& size = target->getContentSize();
    node->setPosition(size.width / 2, size.height / 2);
}

void uiTools::movePositionTo(Node* node, Node* ref)
{
    // Copies the local position without conversion, so the two nodes meet on screen only if their
    // parents share the same coordinate space.
    if (node && ref) node->setPosition(ref->getPosition());
}

void uiTools::movePositionTo(Node* root, const std::string& name, Node* ref)
{
    // Here the named node moves to ref; in the overload below the named node is the reference and
    // node moves. A name that is not found gives null, and nothing moves.
    movePositionTo(seekNodeByName(root, name), ref);
}

void uiTools::movePositionTo(Node* ref, Node* node, const std::string& name)
{
    movePositionTo(node, seekNodeByName(ref, name));
}

void uiTools::NodeJumpAction(Node* node, float seconds, float factor, float base)
{
    if (!node) return;
    // The first step starts from the node's current scale. With factor 1.2 and base 0.5 it goes to
    // 0.6, then settles at 0.5.
    node->runAction(
        Sequence::create({ScaleTo::create(seconds, factor * base), ScaleTo::create(seconds, base)}));
}

void uiTools::NodeJumpRepeatAction(Node* node, int tag, float factor, float base)
{
    // The tag marks a bounce already running, so repeated calls do not stack a second one; a new
    // factor or base is ignored until the first is stopped.
    if (!node || node->getActionByTag(tag)) return;
    RefPtr<RepeatForever> bounce = RepeatForever::create(
        Sequence::create({ScaleTo::create(0.2f, factor * base), ScaleTo::create(0.2f, base)}));
    bounce->setTag(tag);
    node->runAction(bounce);
}

void uiTools::NodeJumpRepeatActionStop(Node* node, int tag)
{
    // Only the action is stopped; the scale is not set back to base here.
    if (node && node->getActionByTag(tag)) node->stopActionByTag(tag);
}

bool uiTools::isRectCollision(Vec2 centreA, Size sizeA, Vec2 centreB, Size sizeB)
{
    // Strictly greater, so touching counts as overlap: widths 40 and 60 with centres 50 apart give
    // 50 > 50, which is false.
    const bool apartX = std::abs(centreA.x - centreB.x) > (sizeA.width + sizeB.width) / 2;
    const bool apartY = std::abs(centreA.y - centreB.y) > (sizeA.height + sizeB.height) / 2;
    return !apartX && !apartY;
}

namespace {
// Returns null if the node is null or the file gives no timeline. The raw pointer is good only
// while something else, such as the node's actions, holds the timeline.
Timeline* runTimeline(Node* node, const std::string& file)
{
    if (!node) return nullptr;
    RefPtr<Timeline> timeline = LayoutLoader::loadTimeline(file);
    if (!timeline) return nullptr;
    node->runAction(timeline.get());
    return timeline.get(); // the node's actions keep it
}
} // namespace

Timeline* uiTools::playTimeLineAni(Node* node, const std::string& file, bool loop)
{
    Timeline* timeline = runTimeline(node, file);
    if (timeline) timeline->play(0, loop);
    return timeline;
}

Timeline* uiTools::playTimeLineAni(Node* node, const std::string& file, int state)
{
    Timeline* timeline = runTimeline(node, file);
    // State 3 shows frame 15. The argument's type picks the overload: an int 1 stops at frame 5,
    // while true plays in a loop.
    if (timeline) timeline->gotoFrameAndPause(5 * state);
    return timeline;
}

Timeline* uiTools::playLayoutTimeline(const Layout& layout, bool loop)
{
    if (!layout.root || !layout.timeline) return nullptr;
    // Runs the layout's own timeline object rather than loading a new one, so the layout and the
    // root share it.
    layout.root->runAction(layout.timeline.get());
    layout.timeline->play(0, loop);
    return layout.timeline.get();
}

/*
 * Brackets the drawing of a stencil node and of this node's own children between the renderer's
 * stencil calls, and passes enter, exit and cleanup on to the stencil, which is held apart from
 * the children.
 */
#include "engine/core/ClippingNode.h"

#include "engine/core/Renderer.h"

namespace engine {

void ClippingNode::setStencil(Node* stencil)
{
    if (stencil_ && running_) stencil_->onExit();
    stencil_ = stencil;
    if (stencil_ && running_) stencil_->onEnter();
}

void ClippingNode::onEnter()
{
    Node::onEnter();
    if (stencil_ && !stencil_->isRunning()) stencil_->onEnter();
}

void ClippingNode::onExit()
{
    if (stencil_ && stencil_->isRunning()) stencil_->onExit();
    Node::onExit();
}

void ClippingNode::cleanup()
{
    if (stencil_) stencil_->cleanup();
    Node::cleanup();
}

void ClippingNode::visit(Renderer& renderer, const DrawContext& parent)
{
    if (!visible_) return;
    if (!stencil_) {
        Node::visit(renderer, parent);
        return;
    }
    // Holds a reference until endStencil, in case a draw releases the node's last other one.
    RefPtr<Node> keep(this);
    DrawContext ctx = makeChildContext(parent);
    renderer.beginStencil(inverted_, alphaThreshold_);
    stencil_->visit(renderer, ctx);
    renderer.beginStencilContent();
    drawInOrder(renderer, ctx, ctx);
    renderer.endStencil();
}

} // namespace engine

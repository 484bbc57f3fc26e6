#pragma once
// Draws its children only where the stencil node covers (or, inverted, only
// where it does not). With an alpha threshold below 1 the stencil counts only
// where its pictures are more opaque than the threshold.
#include "engine/core/Node.h"

namespace engine {

class ClippingNode : public Node {
public:
    static RefPtr<ClippingNode> create() { return makeRef<ClippingNode>(); }
    static RefPtr<ClippingNode> create(Node* stencil) { return makeRef<ClippingNode>(stencil); }
    bool init() override { return true; }
    bool init(Node* stencil)
    {
        setStencil(stencil);
        return true;
    }

    Node* getStencil() const { return stencil_.get(); }
    void setStencil(Node* stencil);
    bool isInverted() const { return inverted_; }
    void setInverted(bool inverted) { inverted_ = inverted; }
    float getAlphaThreshold() const { return alphaThreshold_; }
    void setAlphaThreshold(float threshold) { alphaThreshold_ = threshold; }

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void visit(Renderer& renderer, const DrawContext& parent) override;

private:
    RefPtr<Node> stencil_;
    bool inverted_ = false;
    float alphaThreshold_ = 1.0f;
};

} // namespace engine

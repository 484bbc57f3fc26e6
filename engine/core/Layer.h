#pragma once
// Layer: a node the size of the visible area. LayerColor: the same, filled with
// one colour at an opacity (the dimmer behind dialogs).
#include "engine/core/Node.h"

namespace engine {

class Layer : public Node {
public:
    static RefPtr<Layer> create() { return makeRef<Layer>(); }
    bool init() override;
};

class LayerColor : public Layer {
public:
    static RefPtr<LayerColor> create() { return makeRef<LayerColor>(); }
    static RefPtr<LayerColor> create(Color4B color) { return makeRef<LayerColor>(color); }
    static RefPtr<LayerColor> create(Color4B color, float width, float height)
    {
        return makeRef<LayerColor>(color, width, height);
    }
    bool init() override { return init(Color4B{0, 0, 0, 0}); }
    bool init(Color4B color);
    bool init(Color4B color, float width, float height);
    void draw(Renderer& renderer, const DrawContext& context) override;
};

} // namespace engine

#pragma once
// A scene is the root of what the director runs; it fills the visible area.
#include "engine/core/Node.h"

namespace engine {

class Scene : public Node {
public:
    static RefPtr<Scene> create() { return makeRef<Scene>(); }
    bool init() override;
};

} // namespace engine

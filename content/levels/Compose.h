#pragma once
// Composes the scene of one level from its chapter's theme: the backdrop, the furniture and
// the standing things, the props on every surface. The same (chapter, level) always gives
// the same scene.

#include "content/levels/ComposedScene.h"
#include "content/levels/Theme.h"

#include <string>

namespace content::levels {

struct SceneRequest {
    int chapter = 0;
    int level = 0;
    double sizeScale = 1.0; // props grow in the early chapters and shrink in the late ones
    std::string clueObject; // a drawn object the scene must hold once, or empty
    double busy = 0;        // 0: a calm scene (the first chapter); 1: the busiest
};

// The index of the clue object's item is stored in `clueItem` (-1 without a clue).
ComposedScene composeScene(const SceneRequest& request, Random& random, int& clueItem);

} // namespace content::levels

#pragma once
// Combines the two layers of a transition (the outgoing scene and the incoming
// one, each drawn into a texture) into the current framebuffer. Moves, slides,
// zooms, flips and rotations place each layer as a quad in a perspective
// view; wipes, fades, tiles and split rows mix the two textures per pixel.
#include "engine/core/Math.h"
#include "engine/core/TransitionKind.h"
#include "engine/render/detail/ShaderProgram.h"

#include <GLES2/gl2.h>

namespace engine::render {

// Where and how one layer is drawn. Lengths in pixels, angles in degrees.
struct LayerPlacement {
    float offsetX = 0, offsetY = 0;
    float scale = 1;
    float pivotX = 0.5f, pivotY = 0.5f; // fraction of the surface the layer turns and scales about
    float axisX = 0, axisY = 1;         // in-plane axis of the 3D turn
    float turn = 0;                     // degrees about that axis
    float spin = 0;                     // degrees in the plane, clockwise
    float shade = 1;                    // colour multiplier
};

class TransitionCompositor {
public:
    bool init();
    // Draws into the bound framebuffer; returns the number of draw calls.
    int compose(TransitionKind kind, float progress, GLuint oldLayer, GLuint newLayer, int width, int height,
                Color4B background);
    // The context that held the programs is gone: forget them without deleting.
    void abandon()
    {
        place_.abandon();
        mix_.abandon();
    }

private:
    int place(GLuint texture, const LayerPlacement& placement, int width, int height);
    int mix(int mode, float progress, GLuint oldLayer, GLuint newLayer, int width, int height);

    ShaderProgram place_, mix_;
    GLint placeColor_ = -1, placeTexture_ = -1;
    GLint mixMode_ = -1, mixProgress_ = -1, mixTiles_ = -1, mixAspect_ = -1, mixOld_ = -1, mixNew_ = -1;
};

} // namespace engine::render

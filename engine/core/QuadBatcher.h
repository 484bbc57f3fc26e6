#pragma once
// Groups the quads of a frame into as few draw calls as the picture allows,
// for a backend to draw; it knows no graphics API. Textures are numbers the
// backend chose (0: none, a plain colour quad). A batch draws with up to
// maxTextures() textures bound at once, one blend mode, one shader kind and
// one scissor box; each vertex says which of the batch's textures it samples.
//
// A quad may join an earlier batch when it overlaps no quad of the batches
// drawn after that one, so the picture is the one drawn in order. Overlap is
// judged on a coarse grid over the surface. Every texture of a batch costs
// each of its pixels a texture read on some GPUs (a software GL reads them
// all), so quads that cover a large part of the surface never share a batch
// with a second texture, and the reads beyond one a pixel that a frame's
// batches add up to stay under four times the surface's pixels (what the
// busiest screens need to stay near 20 draw calls).
//
// A large plain colour quad (a dimmer) and textured quads never share a
// batch: its pixels would read a texture they do not show.
//
// A large quad that hides what is below it (the caller says so) goes into a
// batch drawn without blending, which costs a software GL less per pixel.
//
// Clipping is per quad: a quad inside the scissor box needs none, one outside
// it (or outside the surface) is dropped, and only the ones across its edge
// carry the box into their batch.
#include "engine/core/Renderer.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// Pixels x0 <= x < x1, y0 <= y < y1 of the surface, origin bottom-left.
struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool operator==(const PixelBox& o) const { return x0 == o.x0 && y0 == o.y0 && x1 == o.x1 && y1 == o.y1; }
};

class QuadBatcher {
public:
    static constexpr int kTextureSlots = 8;
    static constexpr size_t kMaxQuadsPerBatch = 8192; // 32768 vertices: indices fit 16 bits

    struct Vertex {
        float x, y, u, v; // design space; texture 0..1 from the top-left
        uint8_t r, g, b, a;
        uint8_t slot; // 0: plain colour; n: the batch's textures[n - 1]
        uint8_t pad;
        uint16_t order; // the quad's place in its batch, 0 first
    };
    struct Batch {
        uint32_t textures[kTextureSlots];
        int textureCount;
        BlendMode blend;
        uint8_t shader;
        int clip;            // index into clipBoxes(), -1: no scissor
        bool hasPlainColour; // some quad samples no texture
        int64_t pixels;      // the quads' areas on the surface
        bool large;          // holds a large quad: takes no second texture
        bool largePlain;     // holds a large plain colour quad: takes no texture
        bool opaque;         // drawn without blending: each quad covers what is below it
        bool texelExact;     // every quad reads one whole texel a pixel (see texelExact)
        bool white;          // every quad's colour is opaque white: its texels as they are
        std::vector<Vertex> vertices;
        // The opaque cores of its quads (see add), four vertices each with
        // their quad's order, in the order added.
        std::vector<Vertex> cores;
    };

    // The texture slots of the program a batch of this many textures draws
    // with: 0, 1, 2, 4 or 8, so that a few programs serve every batch (a
    // software GL compiles each program on its first draw: a long frame).
    static int programTextures(int textures);

    // At most this many textures per batch (1..kTextureSlots), e.g. what the GPU can bind.
    void setMaxTextures(int count);
    int maxTextures() const { return maxTextures_; }

    // Starts a frame: the visible design area maps onto a surface of this many pixels.
    void beginFrame(Vec2 visibleOrigin, Size visibleSize, int surfaceWidth, int surfaceHeight);
    // The scissor box for the quads that follow; null for none.
    void setClip(const PixelBox* box);
    // Adds a quad (colour straight, 0..1) that samples `texture` (0: none).
    // `opaque`: every pixel of the quad is fully opaque and blends normally.
    // `core`: a part of the quad (same texture) whose pixels are fully
    // opaque, kept with the batch so that a backend may draw it first.
    // False when it draws nothing: outside the clip or the surface.
    // `texelExact`: the quad reads one whole texel a pixel (see texelExact).
    bool add(const Quad& quad, uint32_t texture, uint8_t shader = 0, bool opaque = false,
             const Quad* core = nullptr, bool texelExact = false);

    // Whether a quad whose uv are 0..1 of a texture of this many texels maps
    // each pixel of the surface onto one whole texel: an axis-aligned
    // rectangle at whole pixels, one texel a pixel, texel centres on pixel
    // centres (mirrored along either axis or not). Bilinear filtering then
    // reads exactly one texel a pixel, as nearest filtering does.
    bool texelExact(const Quad& quad, int textureWidth, int textureHeight) const;

    // The pending batches, in draw order.
    size_t size() const { return count_; }
    const Batch& operator[](size_t i) const { return batches_[i]; }
    const std::vector<PixelBox>& clipBoxes() const { return clips_; }
    // The pending batches were drawn: later quads start new ones.
    void clear();

private:
    size_t choose(const PixelBox& bounds, int64_t area, uint32_t texture, bool large, bool opaque,
                  BlendMode blend, uint8_t shader, int clip);
    void markCells(const PixelBox& bounds, uint32_t serial);
    uint32_t earliestSerial(const PixelBox& bounds) const;

    int maxTextures_ = 1;
    Vec2 origin_;
    float toPixelX_ = 1, toPixelY_ = 1;
    int surfaceW_ = 1, surfaceH_ = 1;
    std::vector<PixelBox> clips_;
    int clip_ = -1;
    int64_t extraReadsLeft_ = 0; // texture reads beyond one a pixel the frame may still add

    std::vector<Batch> batches_; // the first count_ are pending; the rest keep their memory
    size_t count_ = 0;
    // Each cell of the grid holds the serial of the last-drawn pending batch
    // with a quad touching it: a new quad touching the cell must go into that
    // batch or a later one. batches_[i] has serial firstSerial_ + i; older
    // serials mean "nothing pending here".
    std::vector<uint32_t> cells_;
    uint32_t firstSerial_ = 1;
};

} // namespace engine

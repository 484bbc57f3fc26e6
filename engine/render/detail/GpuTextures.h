#pragma once
// GPU copies of engine textures, keyed by Texture::serial(). A texture is
// uploaded the first time a quad uses it; when the engine destroys it, its GPU
// copy is freed at the start of the next frame (never while a batch that may
// still use it is pending). Once uploaded, a texture read from a file lets go
// of its CPU pixels (Texture::releasePixels); they are read again only if a
// later context needs them.
#include "engine/render/OpaqueCore.h"
#include "engine/render/TextureAtlas.h"

#include <GLES2/gl2.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace engine {
class Texture;
}

namespace engine::render {

class GpuTextures {
public:
    GpuTextures();
    ~GpuTextures();
    GpuTextures(const GpuTextures&) = delete;
    GpuTextures& operator=(const GpuTextures&) = delete;

    // Where a texture is on the GPU (uploaded now if needed): a page of the
    // atlas for a small picture (its place within it), its own GL texture for
    // a large one; the white texture for null.
    TextureAtlas::Place get(const Texture* texture);
    // The texture's own GL texture, for quads that sample outside its 0..1
    // (clamped at its edges, which a page would not do).
    GLuint getAlone(const Texture* texture);
    GLuint white() const { return white_; }
    // The opaque core of an uploaded texture (found at upload for pictures
    // up to kMaxCorePixels); empty when it has none or is not uploaded.
    OpaqueCore opaqueCore(const Texture* texture) const;
    static constexpr int64_t kMaxCorePixels = 512 * 512;
    // Frees the GPU copies of textures the engine has destroyed since the last call.
    void collectReleased();
    size_t residentCount() const { return resident_.size(); }
    size_t uploadCount() const { return uploads_ + atlas_.uploadCount(); }
    size_t atlasPageCount() const { return atlas_.pageCount(); }
    // The context that held the copies is gone: forget them without deleting
    // (a texture used again is uploaded to whatever context comes next).
    void abandon()
    {
        resident_.clear();
        alone_.clear();
        cores_.clear();
        atlas_.abandon();
        white_ = 0;
    }

private:
    GLuint upload(const Texture* texture);
    std::unordered_map<uint64_t, TextureAtlas::Place> resident_;
    std::unordered_map<uint64_t, GLuint> alone_;     // own copies of atlas pictures (getAlone)
    std::unordered_map<uint64_t, OpaqueCore> cores_; // only the textures that have one
    TextureAtlas atlas_;
    bool atlasUsable_ = false;
    GLuint white_ = 0;
    size_t uploads_ = 0;
    // Shared with the release hook, which may outlive this object.
    struct Released {
        std::mutex mutex;
        std::vector<uint64_t> serials;
    };
    std::shared_ptr<Released> released_;
};

} // namespace engine::render

#pragma once
// GPU copies of engine textures, keyed by Texture::serial(). A texture is
// uploaded the first time a quad uses it; when the engine destroys it, its GPU
// copy is freed at the start of the next frame (never while a batch that may
// still use it is pending).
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

    // The GL name for a texture (uploaded now if needed); the white texture for null.
    GLuint get(const Texture* texture);
    GLuint white() const { return white_; }
    // Frees the GPU copies of textures the engine has destroyed since the last call.
    void collectReleased();
    size_t residentCount() const { return resident_.size(); }
    size_t uploadCount() const { return uploads_; }
    // The context that held the copies is gone: forget them without deleting
    // (a texture used again is uploaded to whatever context comes next).
    void abandon()
    {
        resident_.clear();
        white_ = 0;
    }

private:
    std::unordered_map<uint64_t, GLuint> resident_;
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

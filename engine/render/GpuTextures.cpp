#include "engine/render/detail/GpuTextures.h"

#include "engine/core/Texture.h"

namespace engine::render {
namespace {

GLuint createTexture(int width, int height, const uint8_t* rgba)
{
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    // Non-power-of-two sizes are allowed in ES 2 only without mipmaps and with clamping.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return id;
}

} // namespace

GpuTextures::GpuTextures() : released_(std::make_shared<Released>())
{
    const uint8_t whitePixel[4] = {255, 255, 255, 255};
    white_ = createTexture(1, 1, whitePixel);
    std::weak_ptr<Released> weak = released_;
    Texture::setReleaseHook([weak](uint64_t serial) {
        if (auto released = weak.lock()) {
            std::lock_guard lock(released->mutex);
            released->serials.push_back(serial);
        }
    });
}

GpuTextures::~GpuTextures()
{
    Texture::setReleaseHook({});
    for (auto& [serial, id] : resident_) glDeleteTextures(1, &id);
    glDeleteTextures(1, &white_);
}

GLuint GpuTextures::get(const Texture* texture)
{
    if (!texture) return white_;
    auto found = resident_.find(texture->serial());
    if (found != resident_.end()) return found->second;
    const auto& pixels = texture->pixels();
    int w = texture->width(), h = texture->height();
    if (w <= 0 || h <= 0 || pixels.size() < size_t(w) * size_t(h) * 4) return white_;
    GLuint id = createTexture(w, h, pixels.data());
    resident_.emplace(texture->serial(), id);
    ++uploads_;
    return id;
}

void GpuTextures::collectReleased()
{
    std::vector<uint64_t> serials;
    {
        std::lock_guard lock(released_->mutex);
        serials.swap(released_->serials);
    }
    for (uint64_t serial : serials) {
        auto found = resident_.find(serial);
        if (found == resident_.end()) continue;
        glDeleteTextures(1, &found->second);
        resident_.erase(found);
    }
}

} // namespace engine::render

/*
 * Pictures are uploaded the first time they are asked for and remembered by serial, either as a
 * region of a shared atlas page or as a texture of their own. A null or unusable picture gets a
 * white texel instead, so there is still something to bind. The release hook only queues serials;
 * the GL objects go when collectReleased runs, which therefore needs the context current, as do
 * construction, destruction and both getters.
 */
#include "engine/render/detail/GpuTextures.h"

#include "engine/core/Texture.h"

namespace engine::render {
namespace {

// Leaves the new texture bound on the active unit, replacing what was bound there.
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
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    atlasUsable_ = maxSize >= TextureAtlas::kPageSize;
    // The hook holds the queue weakly, so a serial released after this object is gone is dropped.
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
    // A place with a region points at a page shared with other pictures, so only textures of their
    // own are deleted here.
    for (auto& [serial, place] : resident_)
        if (place.region < 0) glDeleteTextures(1, &place.texture);
    for (auto& [serial, id] : alone_) glDeleteTextures(1, &id);
    glDeleteTextures(1, &white_);
}

TextureAtlas::Place GpuTextures::get(const Texture* texture)
{
    TextureAtlas::Place place;
    place.texture = white_;
    if (!texture) return place;
    auto found = resident_.find(texture->serial());
    if (found != resident_.end()) return found->second;
    texture->restorePixels(); // released after an upload to a context that is gone
    const auto& pixels = texture->pixels();
    int w = texture->width(), h = texture->height();
    // The white place is not recorded, so a later call tries the picture again. A 2x2 picture
    // needs 16 bytes.
    if (w <= 0 || h <= 0 || pixels.size() < size_t(w) * size_t(h) * 4) return place;
    if (atlasUsable_ && TextureAtlas::fits(w, h)) place = atlas_.place(w, h, pixels.data());
    if (place.region < 0) {
        place = {};
        place.texture = createTexture(w, h, pixels.data());
        ++uploads_;
    }
    resident_.emplace(texture->serial(), place);
    // The core must be found before the pixels are released below. Larger pictures skip the search
    // and report an empty core.
    if (int64_t(w) * h <= kMaxCorePixels) {
        const OpaqueCore core =
            texture->isOpaque() ? OpaqueCore{0, 0, w, h} : findOpaqueCore(pixels.data(), w, h);
        if (!core.empty()) cores_.emplace(texture->serial(), core);
    }
    texture->releasePixels(); // the GPU holds them now
    return place;
}

GLuint GpuTextures::getAlone(const Texture* texture)
{
    // A null texture returns at the next line, before it is dereferenced.
    const TextureAtlas::Place place = get(texture);
    if (place.region < 0) return place.texture;
    auto found = alone_.find(texture->serial());
    if (found != alone_.end()) return found->second;
    std::vector<uint8_t> pixels;
    // get may have released the pixels, so they are read anew.
    if (!texture->readPixels(pixels)) return white_;
    GLuint id = createTexture(texture->width(), texture->height(), pixels.data());
    ++uploads_;
    alone_.emplace(texture->serial(), id);
    return id;
}

OpaqueCore GpuTextures::opaqueCore(const Texture* texture) const
{
    if (!texture) return {};
    auto found = cores_.find(texture->serial());
    return found == cores_.end() ? OpaqueCore{} : found->second;
}

void GpuTextures::collectReleased()
{
    // Swapping keeps the lock short: the GL calls below run without it.
    std::vector<uint64_t> serials;
    {
        std::lock_guard lock(released_->mutex);
        serials.swap(released_->serials);
    }
    for (uint64_t serial : serials) {
        cores_.erase(serial);
        // An atlas picture may also have a separate copy from getAlone, so both maps are checked.
        if (auto alone = alone_.find(serial); alone != alone_.end()) {
            glDeleteTextures(1, &alone->second);
            alone_.erase(alone);
        }
        auto found = resident_.find(serial);
        if (found == resident_.end()) continue;
        if (found->second.region >= 0) atlas_.release(found->second.region);
        else glDeleteTextures(1, &found->second.texture);
        resident_.erase(found);
    }
    if (!serials.empty()) atlas_.freeUnusedPages();
}

} // namespace engine::render

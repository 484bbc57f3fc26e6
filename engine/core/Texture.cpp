/*
 * Loads PNG pictures into reference-counted textures and shares them by key. A texture takes its
 * pixels, then finish() gives it a serial and works out whether it is opaque. Pixels that came
 * from a file can be dropped by releasePixels() and read again later, since keep() records the
 * file name; pixels from memory have no source and stay. The cache holds a reference to each entry
 * and returns plain pointers, so a caller that needs a texture beyond its removal must hold its
 * own RefPtr.
 */
#include "engine/core/Texture.h"

#include "engine/platform/FileUtils.h"
#include "engine/platform/Image.h"
#include "engine/platform/Log.h"

#include <algorithm>
#include <atomic>
#include <cstring>

namespace engine {

namespace {
std::atomic<uint64_t> nextSerial{1};
std::function<void(uint64_t)>& releaseHook()
{
    static std::function<void(uint64_t)> hook;
    return hook;
}

// ANDs the pixels as words a block at a time: a loop the compiler vectorises,
// where a test of each alpha byte in turn is not (a level picture has 380 000).
bool allAlphaFull(const std::vector<uint8_t>& pixels)
{
    constexpr size_t kBlock = 1024; // pixels: a picture with transparency usually stops in the first
    const size_t count = pixels.size() / 4;
    const uint8_t* data = pixels.data();
    for (size_t start = 0; start < count; start += kBlock) {
        const size_t end = std::min(count, start + kBlock);
        // AND keeps a bit only if each word in the block has it, so a single alpha of 254 among
        // 255s leaves 254 in the alpha byte and fails the test below.
        uint32_t all = ~0u;
        for (size_t i = start; i < end; ++i) {
            uint32_t word;
            std::memcpy(&word, data + i * 4, 4);
            all &= word;
        }
        uint8_t bytes[4];
        std::memcpy(bytes, &all, 4);
        if (bytes[3] != 255) return false; // the alpha byte of every pixel, whatever the byte order
    }
    return true;
}
} // namespace

RefPtr<Texture> Texture::create(const Image& image, std::string key)
{
    if (image.empty() || image.width() <= 0 || image.height() <= 0) return nullptr;
    RefPtr<Texture> t(new Texture());
    t->width_ = image.width();
    t->height_ = image.height();
    t->pixels_ = image.pixels();
    t->finish(std::move(key));
    return t;
}

RefPtr<Texture> Texture::create(Image&& image, std::string key)
{
    if (image.empty() || image.width() <= 0 || image.height() <= 0) return nullptr;
    RefPtr<Texture> t(new Texture());
    t->width_ = image.width();
    t->height_ = image.height();
    t->pixels_ = std::move(image.pixels());
    image = Image();
    t->finish(std::move(key));
    return t;
}

// Runs after the pixels are in place, because the opacity flag is worked out from them; the flag
// then outlives a release of the pixels.
void Texture::finish(std::string key)
{
    key_ = std::move(key);
    serial_ = nextSerial++;
    opaque_ = allAlphaFull(pixels_);
}

Texture::~Texture()
{
    if (releaseHook()) releaseHook()(serial_);
}

bool Texture::readFile(std::vector<uint8_t>& out) const
{
    if (sourceFile_.empty()) return false;
    Image image;
    // A file that now holds a picture of another size is refused, since its rows would no longer
    // fit the stored width and height; out is left as it was.
    if (!image.loadFile(sourceFile_) || image.width() != width_ || image.height() != height_) {
        log("texture: cannot read \"%s\" again as the %dx%d picture it was", sourceFile_.c_str(), width_,
            height_);
        return false;
    }
    out = std::move(image.pixels());
    return true;
}

bool Texture::readPixels(std::vector<uint8_t>& out) const
{
    if (!pixels_.empty()) {
        out = pixels_;
        return true;
    }
    return readFile(out);
}

void Texture::releasePixels() const
{
    if (keepPixels_ || sourceFile_.empty()) return;
    // Swapping with an empty temporary gives the memory back, whereas clear() would keep the
    // capacity.
    std::vector<uint8_t>().swap(pixels_);
}

bool Texture::restorePixels() const { return !pixels_.empty() || readFile(pixels_); }

void Texture::setReleaseHook(std::function<void(uint64_t)> hook) { releaseHook() = std::move(hook); }

TextureCache& TextureCache::shared()
{
    // Never deleted, so the textures still held here are not destroyed during static destruction
    // at exit.
    static TextureCache* cache = new TextureCache();
    return *cache;
}

Texture* TextureCache::addImage(const std::string& path)
{
    if (auto it = textures_.find(path); it != textures_.end()) return it->second.get();
    auto& files = FileUtils::getInstance();
    if (auto ahead = decodedAhead_.find(path); ahead != decodedAhead_.end()) {
        // The picture leaves the map whether or not it is used, so one whose name now leads to
        // another file is dropped and the file is read below.
        DecodedAhead decoded = std::move(ahead->second);
        decodedAhead_.erase(ahead);
        if (decoded.file == files.fullPathForFilename(path)) return keep(path, std::move(decoded.image));
    }
    auto bytes = files.readFile(path);
    if (!bytes) {
        log("texture: cannot find \"%s\"", path.c_str());
        return nullptr;
    }
    Image image;
    if (!image.decodePng(bytes->data(), bytes->size())) {
        log("texture: cannot decode \"%s\": %s", path.c_str(), image.error().c_str());
        return nullptr;
    }
    return keep(path, std::move(image));
}

Texture* TextureCache::keep(const std::string& path, Image&& image)
{
    auto texture = Texture::create(std::move(image), path);
    if (!texture) return nullptr;
    texture->sourceFile_ = path;
    textures_[path] = texture;
    return texture.get();
}

void TextureCache::putDecodedAhead(const std::string& name, std::string file, Image&& image)
{
    if (textures_.count(name) || image.empty()) return;
    decodedAhead_[name] = {std::move(file), std::move(image)};
}

Texture* TextureCache::addImageData(const uint8_t* data, size_t size, const std::string& key)
{
    if (!key.empty())
        if (auto it = textures_.find(key); it != textures_.end()) return it->second.get();
    Image image;
    if (!data || !image.decodePng(data, size)) {
        log("texture: cannot decode picture data \"%s\": %s", key.c_str(), image.error().c_str());
        return nullptr;
    }
    auto texture = Texture::create(std::move(image), key);
    if (!texture) return nullptr;
    // Data without a key gets an entry of its own, such as "#data-7" for serial 7, so the same
    // bytes given twice make two textures.
    std::string k = key.empty() ? "#data-" + std::to_string(texture->serial()) : key;
    textures_[k] = texture;
    return texture.get();
}

Texture* TextureCache::getTextureForKey(const std::string& key) const
{
    auto it = textures_.find(key);
    return it == textures_.end() ? nullptr : it->second.get();
}

// Only the cache's reference goes: a texture held elsewhere lives on, and a later addImage of that
// name loads a second one.
void TextureCache::removeTextureForKey(const std::string& key) { textures_.erase(key); }
void TextureCache::removeAllTextures()
{
    textures_.clear();
    decodedAhead_.clear();
}

size_t TextureCache::removeUnusedTextures()
{
    decodedAhead_.clear();
    size_t removed = 0;
    for (auto it = textures_.begin(); it != textures_.end();) {
        // A count of 1 is the cache's own reference; plain pointers are not counted and do not
        // keep a texture here.
        if (it->second->referenceCount() == 1) {
            it = textures_.erase(it);
            ++removed;
        } else {
            ++it;
        }
    }
    return removed;
}

} // namespace engine

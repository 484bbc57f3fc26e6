#pragma once
// A decoded RGBA8 picture that renderers upload on first use, and the cache
// that loads each picture file once.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/platform/Image.h"

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Texture : public Ref {
public:
    // Null when the image holds no pixels.
    static RefPtr<Texture> create(const Image& image, std::string key = {});
    // Takes the image's pixels instead of copying them; the image is left empty.
    static RefPtr<Texture> create(Image&& image, std::string key = {});
    ~Texture() override;

    int width() const { return width_; }
    int height() const { return height_; }
    Size size() const { return {float(width_), float(height_)}; }
    // The RGBA8 rows from the top; empty once released after an upload.
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    // The pixels, from memory or read again from their file; false when neither works.
    bool readPixels(std::vector<uint8_t>& out) const;
    const std::string& key() const { return key_; }
    // Every pixel has alpha 255: drawn at full opacity it hides what is below.
    bool isOpaque() const { return opaque_; }
    // Unique for the life of the process; renderers key their GPU copies by it.
    uint64_t serial() const { return serial_; }

    // A renderer holds the pixels now (on the GPU): the CPU copy is dropped
    // when it can be read again from its file and nothing asked to keep it.
    void releasePixels() const;
    // The pixels back in memory after a release (a new GL context needs them
    // again); false when the file is gone or no longer matches.
    bool restorePixels() const;
    // Something reads the pixels on the CPU: they are never released.
    void keepPixels() { keepPixels_ = true; }
    bool pixelsReleased() const { return pixels_.empty(); }

    // Called with the serial of every texture that is destroyed.
    static void setReleaseHook(std::function<void(uint64_t)> hook);

private:
    friend class TextureCache;
    Texture() = default;
    bool readFile(std::vector<uint8_t>& out) const;
    int width_ = 0, height_ = 0;
    mutable std::vector<uint8_t> pixels_;
    std::string sourceFile_; // read through FileUtils; empty: the pixels came from memory
    bool keepPixels_ = false;
    std::string key_;
    uint64_t serial_ = 0;
    bool opaque_ = false;
    void finish(std::string key);
};

class TextureCache {
public:
    static TextureCache& shared();
    // Loads a picture by file name through FileUtils; null (and a log line) when
    // it cannot be read or decoded.
    Texture* addImage(const std::string& path);
    // Decodes PNG bytes and keeps them under a key (for downloaded pictures).
    Texture* addImageData(const uint8_t* data, size_t size, const std::string& key);
    Texture* getTextureForKey(const std::string& key) const;
    void removeTextureForKey(const std::string& key);
    void removeAllTextures();
    // Drops the textures that nothing but the cache holds; returns how many.
    size_t removeUnusedTextures();
    size_t count() const { return textures_.size(); }

    // A picture decoded before its first use (PictureReadAhead) from `file`,
    // the full path its name led to then: addImage takes it when the name
    // still leads there, and otherwise reads the file as ever. Cleared with
    // the unused textures.
    void putDecodedAhead(const std::string& name, std::string file, Image&& image);
    size_t decodedAheadCount() const { return decodedAhead_.size(); }
    void dropDecodedAhead() { decodedAhead_.clear(); }

private:
    struct DecodedAhead {
        std::string file;
        Image image;
    };
    Texture* keep(const std::string& path, Image&& image);
    std::unordered_map<std::string, RefPtr<Texture>> textures_;
    std::unordered_map<std::string, DecodedAhead> decodedAhead_;
};

} // namespace engine

// libFuzzer target for pictures that arrive as bytes (downloaded, not read
// from the asset folder): TextureCache::addImageData and the sprite made from
// them must take any bytes, give a texture of consistent size or none (and
// leave the cache as it was), never crash or leak. Seeds: fuzz/corpus/png/
// (`make fuzz` gives this target that corpus too).
#include "engine/core/Sprite.h"
#include "engine/core/Texture.h"
#include "engine/platform/Log.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    engine::setLogSink([](std::string_view) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto& cache = engine::TextureCache::shared();
    const size_t before = cache.count();
    engine::Texture* texture = cache.addImageData(data, size, "downloaded");
    if (!texture) {
        if (cache.count() != before || cache.getTextureForKey("downloaded")) __builtin_trap();
    } else {
        if (texture->width() <= 0 || texture->height() <= 0 ||
            texture->pixels().size() != size_t(texture->width()) * size_t(texture->height()) * 4)
            __builtin_trap();
        if (cache.getTextureForKey("downloaded") != texture) __builtin_trap();
        // The same key again is the cached texture, whatever the bytes.
        if (cache.addImageData(data, size / 2, "downloaded") != texture) __builtin_trap();
    }
    // A sprite from the bytes, as a screen showing a downloaded picture makes it.
    engine::RefPtr<engine::Sprite> sprite = engine::Sprite::createWithData(data, size, "");
    if (!sprite) __builtin_trap();
    cache.removeTextureForKey("downloaded");
    cache.removeAllTextures();
    return 0;
}

// engine::Image for the browser build: libspng is not built for WebAssembly
// here, so PNGs are decoded with stb_image (Debian's libstb headers), after the
// same size limits the desktop applies. The pictures come from the game's own
// asset package; the promotion images fetched over HTTP pass the same limits.
#include "engine/platform/Image.h"

#include <climits>
#include <cstring>

#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_MAX_DIMENSIONS 8192
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
#define STBIW_ZLIB_COMPRESS_LEVEL 4
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>

namespace engine {

namespace {
constexpr int kMaxSide = 8192;
constexpr size_t kMaxInflateRatio = 1100; // deflate expands at most ~1032 times
} // namespace

bool Image::decodeWithLibrary(const uint8_t* data, size_t size)
{
    if (size > size_t(INT_MAX)) {
        error_ = "PNG too large";
        return false;
    }
    int w = 0, h = 0, channels = 0;
    if (!stbi_info_from_memory(data, int(size), &w, &h, &channels)) {
        error_ = std::string("PNG header: ") + stbi_failure_reason();
        return false;
    }
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) {
        error_ = "PNG too large";
        return false;
    }
    if ((size_t(w) * size_t(channels) + 1) * size_t(h) / kMaxInflateRatio > size) {
        error_ = "PNG data too short for a " + std::to_string(w) + "x" + std::to_string(h) + " picture";
        return false;
    }
    stbi_uc* decoded = stbi_load_from_memory(data, int(size), &w, &h, &channels, 4);
    if (!decoded) {
        error_ = std::string("PNG data: ") + stbi_failure_reason();
        return false;
    }
    pixels_.assign(decoded, decoded + size_t(w) * size_t(h) * 4);
    stbi_image_free(decoded);
    width_ = w;
    height_ = h;
    return true;
}

bool Image::encodePng(int width, int height, const uint8_t* rgba, std::vector<uint8_t>& out)
{
    out.clear();
    if (!rgba || width <= 0 || height <= 0) return false;
    auto append = [](void* context, void* bytes, int length) {
        auto* target = static_cast<std::vector<uint8_t>*>(context);
        const auto* begin = static_cast<const uint8_t*>(bytes);
        target->insert(target->end(), begin, begin + length);
    };
    return stbi_write_png_to_func(append, &out, width, height, 4, rgba, width * 4) != 0 && !out.empty();
}

} // namespace engine

#include "engine/platform/Image.h"

#include <spng.h>

#include <cstdlib>
#include <memory>

namespace engine {

namespace {

// Limits that keep hostile input from exhausting memory: the largest picture
// the game could want is far below these.
constexpr uint32_t kMaxSide = 8192;
constexpr size_t kMaxDecodedBytes = size_t{kMaxSide} * kMaxSide * 4;
constexpr size_t kMaxChunkBytes = 4u << 20;  // one ancillary chunk (text, ICC profile, ...)
constexpr size_t kMaxChunkCache = 16u << 20; // all ancillary chunks kept together

struct ContextDeleter {
    void operator()(spng_ctx* ctx) const { spng_ctx_free(ctx); }
};
using Context = std::unique_ptr<spng_ctx, ContextDeleter>;

// Deflate cannot expand data more than about 1032 times, so a stream of `size`
// bytes holds at most this many bytes of scanlines.
constexpr size_t kMaxInflateRatio = 1100;

std::string spngError(const char* what, int code) { return std::string(what) + ": " + spng_strerror(code); }

int channelsOf(uint8_t colorType)
{
    switch (colorType) {
    case SPNG_COLOR_TYPE_GRAYSCALE_ALPHA: return 2;
    case SPNG_COLOR_TYPE_TRUECOLOR: return 3;
    case SPNG_COLOR_TYPE_TRUECOLOR_ALPHA: return 4;
    default: return 1; // grayscale, indexed
    }
}

// The scanline bytes of the picture without interlacing (an interlaced one needs more).
size_t scanlineBytes(const spng_ihdr& ihdr)
{
    const size_t bitsPerRow = size_t{ihdr.width} * size_t(channelsOf(ihdr.color_type)) * ihdr.bit_depth;
    return ((bitsPerRow + 7) / 8 + 1) * ihdr.height;
}

} // namespace

bool Image::decodeWithLibrary(const uint8_t* data, size_t size)
{
    // Every chunk's CRC is checked, the pixel data's included (see the end);
    // the zlib stream's Adler-32 over the same bytes inflated adds nothing to
    // that and costs about a tenth of a decode.
    Context ctx(spng_ctx_new(SPNG_CTX_IGNORE_ADLER32));
    if (!ctx) {
        error_ = "out of memory";
        return false;
    }
    spng_set_image_limits(ctx.get(), kMaxSide, kMaxSide);
    spng_set_chunk_limits(ctx.get(), kMaxChunkBytes, kMaxChunkCache);

    if (int rc = spng_set_png_buffer(ctx.get(), data, size)) {
        error_ = spngError("PNG buffer", rc);
        return false;
    }
    spng_ihdr ihdr{};
    if (int rc = spng_get_ihdr(ctx.get(), &ihdr)) {
        error_ = spngError("PNG header", rc);
        return false;
    }
    // A tiny file that claims a huge picture is refused before the pixels are allocated.
    if (scanlineBytes(ihdr) / kMaxInflateRatio > size) {
        error_ = "PNG data too short for a " + std::to_string(ihdr.width) + "x" +
                 std::to_string(ihdr.height) + " picture";
        return false;
    }
    size_t decodedSize = 0;
    if (int rc = spng_decoded_image_size(ctx.get(), SPNG_FMT_RGBA8, &decodedSize)) {
        error_ = spngError("PNG size", rc);
        return false;
    }
    if (decodedSize != size_t{ihdr.width} * ihdr.height * 4 || decodedSize > kMaxDecodedBytes) {
        error_ = "PNG too large";
        return false;
    }
    std::vector<uint8_t> pixels(decodedSize);
    if (int rc =
            spng_decode_image(ctx.get(), pixels.data(), pixels.size(), SPNG_FMT_RGBA8, SPNG_DECODE_TRNS)) {
        error_ = spngError("PNG data", rc);
        return false;
    }
    // The chunks after the pixels, up to IEND: this checks the last IDAT's CRC,
    // which the decoding itself leaves unread.
    if (int rc = spng_decode_chunks(ctx.get())) {
        error_ = spngError("PNG end", rc);
        return false;
    }
    width_ = static_cast<int>(ihdr.width);
    height_ = static_cast<int>(ihdr.height);
    pixels_ = std::move(pixels);
    return true;
}

bool Image::encodePng(int width, int height, const uint8_t* rgba, std::vector<uint8_t>& out)
{
    out.clear();
    if (!rgba || width <= 0 || height <= 0) return false;
    Context ctx(spng_ctx_new(SPNG_CTX_ENCODER));
    if (!ctx) return false;
    spng_set_option(ctx.get(), SPNG_ENCODE_TO_BUFFER, 1);
    // zlib level 4: about half the time of the default for some 15% more bytes,
    // the better trade for screenshots.
    spng_set_option(ctx.get(), SPNG_IMG_COMPRESSION_LEVEL, 4);

    spng_ihdr ihdr{};
    ihdr.width = static_cast<uint32_t>(width);
    ihdr.height = static_cast<uint32_t>(height);
    ihdr.bit_depth = 8;
    ihdr.color_type = SPNG_COLOR_TYPE_TRUECOLOR_ALPHA;
    if (spng_set_ihdr(ctx.get(), &ihdr)) return false;

    const size_t size = size_t(width) * size_t(height) * 4;
    if (spng_encode_image(ctx.get(), rgba, size, SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE)) return false;

    size_t length = 0;
    int error = 0;
    void* buffer = spng_get_png_buffer(ctx.get(), &length, &error);
    if (!buffer || error) {
        std::free(buffer);
        return false;
    }
    const auto* bytes = static_cast<const uint8_t*>(buffer);
    out.assign(bytes, bytes + length);
    std::free(buffer);
    return true;
}

} // namespace engine

/*
 * Encodes packed 8-bit pixel rows as a PNG in memory with libspng. The input is checked first,
 * then options and header are set on a context, the image is encoded in one call and the finished
 * buffer is copied into a string.
 */
#include "content/common/PngEncoder.h"

#include <spng.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>

namespace content {

std::string unfilteredPngBytes(const std::vector<uint8_t>& rows, int width, int height, int channels)
{
    if (channels != 3 && channels != 4)
        throw std::runtime_error("PNG encoder: " + std::to_string(channels) + " channels");
    // The sign checks come first, so the casts to size_t cannot wrap, and multiplying as size_t
    // avoids int overflow. A 2x2 RGBA picture must bring exactly 16 bytes.
    if (width <= 0 || height <= 0 || rows.size() != size_t(width) * size_t(height) * size_t(channels))
        throw std::runtime_error("PNG encoder: " + std::to_string(rows.size()) + " bytes for " +
                                 std::to_string(width) + "x" + std::to_string(height) + "x" +
                                 std::to_string(channels));
    // The deleter frees the context on the throwing paths too.
    std::unique_ptr<spng_ctx, void (*)(spng_ctx*)> ctx(spng_ctx_new(SPNG_CTX_ENCODER), spng_ctx_free);
    if (!ctx) throw std::runtime_error("PNG encoder: out of memory");
    spng_set_option(ctx.get(), SPNG_ENCODE_TO_BUFFER, 1);
    spng_set_option(ctx.get(), SPNG_FILTER_CHOICE, SPNG_FILTER_CHOICE_NONE);
    spng_set_option(ctx.get(), SPNG_IMG_COMPRESSION_LEVEL, 8);
    spng_ihdr ihdr{};
    ihdr.width = uint32_t(width);
    ihdr.height = uint32_t(height);
    ihdr.bit_depth = 8;
    ihdr.color_type = channels == 3 ? SPNG_COLOR_TYPE_TRUECOLOR : SPNG_COLOR_TYPE_TRUECOLOR_ALPHA;
    spng_set_ihdr(ctx.get(), &ihdr);
    if (int rc = spng_encode_image(ctx.get(), rows.data(), rows.size(), SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE))
        throw std::runtime_error(std::string("PNG encoder: ") + spng_strerror(rc));
    size_t size = 0;
    int error = 0;
    // The buffer now belongs to the caller, not to the context, hence std::free on both ways out.
    void* png = spng_get_png_buffer(ctx.get(), &size, &error);
    if (!png || error) {
        std::free(png);
        throw std::runtime_error("PNG encoder: no output");
    }
    std::string out(static_cast<const char*>(png), size);
    std::free(png);
    return out;
}

} // namespace content

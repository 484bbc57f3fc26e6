#include "content/levels/LevelPng.h"

#include <spng.h>

#include <cstdlib>

#include <memory>
#include <stdexcept>
#include <vector>

namespace content::levels {

std::string opaquePngBytes(const Canvas& canvas)
{
    const std::vector<uint8_t> rgba = canvas.rgbaPixels();
    const int w = canvas.width(), h = canvas.height();
    std::vector<uint8_t> rgb(static_cast<size_t>(w) * h * 3);
    for (size_t i = 0, n = static_cast<size_t>(w) * h; i < n; ++i)
        for (int c = 0; c < 3; ++c) rgb[i * 3 + c] = rgba[i * 4 + c];
    std::unique_ptr<spng_ctx, void (*)(spng_ctx*)> ctx(spng_ctx_new(SPNG_CTX_ENCODER), spng_ctx_free);
    if (!ctx) throw std::runtime_error("PNG encoder: out of memory");
    spng_set_option(ctx.get(), SPNG_ENCODE_TO_BUFFER, 1);
    // The pictures are flat colours with long runs and repeats: unfiltered rows compress
    // better than the adaptive per-row filters (which favour photographs), and deflate at
    // level 8 finds the long matches in less time than level 6 took on filtered rows
    // (level 9 saves 0.3 % more for half as much time again).
    spng_set_option(ctx.get(), SPNG_FILTER_CHOICE, SPNG_FILTER_CHOICE_NONE);
    spng_set_option(ctx.get(), SPNG_IMG_COMPRESSION_LEVEL, 8);
    spng_ihdr ihdr{};
    ihdr.width = static_cast<uint32_t>(w);
    ihdr.height = static_cast<uint32_t>(h);
    ihdr.bit_depth = 8;
    ihdr.color_type = SPNG_COLOR_TYPE_TRUECOLOR;
    spng_set_ihdr(ctx.get(), &ihdr);
    if (int rc = spng_encode_image(ctx.get(), rgb.data(), rgb.size(), SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE))
        throw std::runtime_error(std::string("PNG encoder: ") + spng_strerror(rc));
    size_t size = 0;
    int error = 0;
    void* png = spng_get_png_buffer(ctx.get(), &size, &error);
    if (!png || error) throw std::runtime_error("PNG encoder: no output");
    std::string out(static_cast<const char*>(png), size);
    free(png);
    return out;
}

} // namespace content::levels

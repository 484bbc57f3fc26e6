#include "content/common/Canvas.h"

#include "content/common/PngEncoder.h"

#include <bit>
#include <cstring>
#include <stdexcept>

namespace content {

Canvas::Canvas(int width, int height)
    : width_(width), height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)), cr_(cairo_create(surface_))
{
    if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot create a picture of " + std::to_string(width) + "x" +
                                 std::to_string(height));
    cairo_set_antialias(cr_, CAIRO_ANTIALIAS_GOOD);
}

Canvas::~Canvas()
{
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

std::string Canvas::pngBytes() const
{
    // Straight colours, as cairo's own PNG writer gives them (rounded the same
    // way), and RGB without alpha when every pixel is opaque.
    std::vector<uint8_t> rgba = rgbaPixels();
    bool opaque = true;
    for (size_t i = 3; i < rgba.size(); i += 4) {
        const uint32_t a = rgba[i];
        if (a == 255) continue;
        opaque = false;
        for (size_t c = i - 3; c < i; ++c) rgba[c] = a == 0 ? 0 : uint8_t((rgba[c] * 255u + a / 2) / a);
    }
    const int channels = opaque ? 3 : 4;
    std::vector<uint8_t> rows(size_t(width_) * size_t(height_) * size_t(channels));
    for (size_t i = 0, n = size_t(width_) * size_t(height_); i < n; ++i)
        std::memcpy(&rows[i * size_t(channels)], &rgba[i * 4], size_t(channels));
    return unfilteredPngBytes(rows, width_, height_, channels);
}

std::vector<uint8_t> Canvas::rgbaPixels() const
{
    cairo_surface_flush(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    std::vector<uint8_t> out(static_cast<size_t>(width_) * height_ * 4);
    std::vector<uint32_t> packed(static_cast<size_t>(width_));
    for (int y = 0; y < height_; ++y) {
        const uint32_t* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
        uint8_t* o = out.data() + static_cast<size_t>(y) * width_ * 4;
        if constexpr (std::endian::native == std::endian::little) {
            // 0xAARRGGBB in memory as B G R A; swapping red and blue gives R G B A. A loop
            // the compiler vectorises: the levels generator reads every picture it draws.
            for (int x = 0; x < width_; ++x) {
                uint32_t p = row[x];
                packed[x] = (p & 0xff00ff00u) | ((p >> 16) & 0xffu) | ((p & 0xffu) << 16);
            }
            std::memcpy(o, packed.data(), packed.size() * 4);
        } else {
            for (int x = 0; x < width_; ++x) {
                uint32_t p = row[x];
                o[x * 4 + 0] = (p >> 16) & 0xff;
                o[x * 4 + 1] = (p >> 8) & 0xff;
                o[x * 4 + 2] = p & 0xff;
                o[x * 4 + 3] = (p >> 24) & 0xff;
            }
        }
    }
    return out;
}

} // namespace content

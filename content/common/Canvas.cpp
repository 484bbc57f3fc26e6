#include "content/common/Canvas.h"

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
    cairo_surface_flush(surface_);
    std::string out;
    auto append = [](void* closure, const unsigned char* data, unsigned int length) {
        static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
        return CAIRO_STATUS_SUCCESS;
    };
    if (cairo_surface_write_to_png_stream(surface_, append, &out) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot encode a PNG");
    return out;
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

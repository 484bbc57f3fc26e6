// The parts of Image that do not depend on the PNG library: the checks before
// decoding, reading and writing a file and taking pixels as they are. Shared by the native decoder
// (Image.cpp) and the browser's (hosts/web/platform/WebImage.cpp).
#include "engine/platform/FileUtils.h"
#include "engine/platform/Image.h"

#include <cstdio>

namespace engine {

bool Image::decodePng(const uint8_t* data, size_t size)
{
    width_ = height_ = 0;
    pixels_.clear();
    error_.clear();
    if (!data || size == 0) {
        error_ = "no PNG data";
        return false;
    }
    return decodeWithLibrary(data, size);
}

bool Image::loadFile(const std::string& path)
{
    auto data = FileUtils::getInstance().readFile(path);
    if (!data) {
        width_ = height_ = 0;
        pixels_.clear();
        error_ = "cannot read " + path;
        return false;
    }
    if (!decodePng(data->data(), data->size())) {
        error_ += " (" + path + ")";
        return false;
    }
    return true;
}

void Image::setPixels(int width, int height, std::vector<uint8_t> rgba)
{
    error_.clear();
    if (width <= 0 || height <= 0 || rgba.size() != size_t(width) * size_t(height) * 4) {
        width_ = height_ = 0;
        pixels_.clear();
        error_ = "pixel buffer does not match its size";
        return;
    }
    width_ = width;
    height_ = height;
    pixels_ = std::move(rgba);
}

bool Image::writePng(const std::string& path, int width, int height, const uint8_t* rgba)
{
    std::vector<uint8_t> png;
    if (!encodePng(width, height, rgba, png)) return false;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    bool ok = std::fwrite(png.data(), 1, png.size(), file) == png.size();
    ok = (std::fclose(file) == 0) && ok;
    return ok;
}

} // namespace engine

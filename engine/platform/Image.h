#pragma once
// PNG decoding to RGBA8 (straight alpha). Bad or truncated data gives an
// error message, never a crash.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Image {
public:
    bool decodePng(const uint8_t* data, size_t size);
    bool loadFile(const std::string& path); // through FileUtils

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return pixels_.empty(); }
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    std::vector<uint8_t>& pixels() { return pixels_; }
    const std::string& error() const { return error_; }
    void setPixels(int width, int height, std::vector<uint8_t> rgba);

    // Encodes RGBA8 to PNG (screenshots, generated pictures).
    static bool encodePng(int width, int height, const uint8_t* rgba, std::vector<uint8_t>& out);
    static bool writePng(const std::string& path, int width, int height, const uint8_t* rgba);

private:
    // The PNG library's part of decodePng, on data that is there; on failure
    // error_ says why and the image stays empty.
    bool decodeWithLibrary(const uint8_t* data, size_t size);

    int width_ = 0, height_ = 0;
    std::vector<uint8_t> pixels_;
    std::string error_;
};

} // namespace engine

#pragma once
// Builds PNG files byte by byte (stored, uncompressed deflate blocks), so that
// tests can make exactly the header, chunk or colour type they need, valid or not.
#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace pngbuilder {

using Bytes = std::vector<uint8_t>;

inline uint32_t crc32(const uint8_t* data, size_t size, uint32_t crc = 0)
{
    crc = ~crc;
    for (size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

inline void put32(Bytes& out, uint32_t v)
{
    out.push_back(uint8_t(v >> 24));
    out.push_back(uint8_t(v >> 16));
    out.push_back(uint8_t(v >> 8));
    out.push_back(uint8_t(v));
}

inline void chunk(Bytes& png, const char type[4], const Bytes& data)
{
    put32(png, static_cast<uint32_t>(data.size()));
    Bytes body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    png.insert(png.end(), body.begin(), body.end());
    put32(png, crc32(body.data(), body.size()));
}

// A zlib stream of stored blocks.
inline Bytes zlibStored(const Bytes& raw)
{
    Bytes out{0x78, 0x01};
    size_t pos = 0;
    do {
        size_t n = std::min<size_t>(raw.size() - pos, 65535);
        bool last = pos + n == raw.size();
        out.push_back(last ? 1 : 0);
        out.push_back(uint8_t(n));
        out.push_back(uint8_t(n >> 8));
        out.push_back(uint8_t(~n));
        out.push_back(uint8_t(~n >> 8));
        out.insert(out.end(), raw.begin() + static_cast<long>(pos), raw.begin() + static_cast<long>(pos + n));
        pos += n;
    } while (pos < raw.size());
    uint32_t a = 1, b = 0;
    for (uint8_t byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    put32(out, (b << 16) | a);
    return out;
}

inline Bytes ihdr(uint32_t width, uint32_t height, uint8_t bitDepth, uint8_t colorType)
{
    Bytes data;
    put32(data, width);
    put32(data, height);
    data.insert(data.end(), {bitDepth, colorType, 0, 0, 0});
    return data;
}

inline Bytes signature() { return {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'}; }

// scanlines: each row starts with its filter byte. `before` chunks go between IHDR and IDAT.
inline Bytes png(uint32_t width, uint32_t height, uint8_t bitDepth, uint8_t colorType, const Bytes& scanlines,
                 const std::vector<std::pair<std::string, Bytes>>& before = {})
{
    Bytes out = signature();
    chunk(out, "IHDR", ihdr(width, height, bitDepth, colorType));
    for (const auto& [type, data] : before) chunk(out, type.c_str(), data);
    chunk(out, "IDAT", zlibStored(scanlines));
    chunk(out, "IEND", {});
    return out;
}

} // namespace pngbuilder

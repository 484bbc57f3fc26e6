#pragma once
// What the two GL benchmarks (bench_renderer, bench_peer) draw with: the 720x1280
// surface, a wall clock, the sprites' soft-edged disc textures and the surface's
// pixels read back.
#include "engine/core/Texture.h"
#include "engine/platform/Image.h"
#include "hosts/desktop/SdlWindow.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace gl_bench {

constexpr int kSurfaceW = 720, kSurfaceH = 1280;
constexpr int kTextureSize = 64;
constexpr int kDiscColours = 4;

// Opens `window` on SDL's offscreen driver at the surface's size, without vsync; false
// (the reason printed after `program`'s name) when it cannot.
inline bool openSurfaceWindow(diffcase::host::SdlWindow& window, const char* program)
{
    diffcase::host::WindowRequest request;
    request.title = program;
    request.offscreen = true;
    request.vsync = false;
    request.screen = {kSurfaceW, kSurfaceH};
    if (window.open(request)) return true;
    std::fprintf(stderr, "%s: %s\n", program, window.error().c_str());
    return false;
}

inline double nowSeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// A soft-edged disc in its own colour (index below kDiscColours) on a transparent
// square, as a sprite of the game is: blending matters at the edges.
inline engine::RefPtr<engine::Texture> discTexture(int index)
{
    static const uint8_t colours[kDiscColours][3] = {
        {230, 80, 60}, {60, 170, 90}, {70, 110, 230}, {240, 200, 50}};
    std::vector<uint8_t> rgba(size_t(kTextureSize) * kTextureSize * 4);
    const float r = kTextureSize / 2.0f;
    for (int y = 0; y < kTextureSize; ++y)
        for (int x = 0; x < kTextureSize; ++x) {
            float d = std::hypot(float(x) + 0.5f - r, float(y) + 0.5f - r);
            float alpha = std::clamp((r - d) / 4.0f, 0.0f, 1.0f);
            uint8_t* p = &rgba[(size_t(y) * kTextureSize + size_t(x)) * 4];
            float shade = 0.75f + 0.25f * float(y) / kTextureSize; // a little vertical gradient
            for (int c = 0; c < 3; ++c) p[c] = uint8_t(float(colours[index][c]) * shade);
            p[3] = uint8_t(std::lround(alpha * 255));
        }
    engine::Image image;
    image.setPixels(kTextureSize, kTextureSize, std::move(rgba));
    return engine::Texture::create(image);
}

// The current GL surface's RGBA rows, bottom row first.
inline std::vector<uint8_t> readSurface()
{
    std::vector<uint8_t> pixels(size_t(kSurfaceW) * kSurfaceH * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, kSurfaceW, kSurfaceH, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

} // namespace gl_bench

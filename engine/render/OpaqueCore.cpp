#include "engine/render/OpaqueCore.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine::render {

OpaqueCore findOpaqueCore(const uint8_t* rgba, int width, int height)
{
    if (width <= 0 || height <= 0) return {};
    // Summed counts of the texels that are not fully opaque.
    const size_t stride = size_t(width) + 1;
    std::vector<int> below(stride * (size_t(height) + 1), 0);
    for (int y = 0; y < height; ++y) {
        int row = 0;
        for (int x = 0; x < width; ++x) {
            row += rgba[(size_t(y) * size_t(width) + size_t(x)) * 4 + 3] != 255;
            below[(size_t(y) + 1) * stride + size_t(x) + 1] = below[size_t(y) * stride + size_t(x) + 1] + row;
        }
    }
    auto clear = [&](int x0, int y0, int x1, int y1) {
        return below[size_t(y1) * stride + size_t(x1)] - below[size_t(y0) * stride + size_t(x1)] -
                   below[size_t(y1) * stride + size_t(x0)] + below[size_t(y0) * stride + size_t(x0)] ==
               0;
    };
    // Insets grow along the longer side; the shorter one follows in proportion.
    const int longer = std::max(width, height);
    for (int inset = 0; inset * 2 < longer; ++inset) {
        const int ix = int(int64_t(inset) * width / longer), iy = int(int64_t(inset) * height / longer);
        const OpaqueCore c{ix, iy, width - ix, height - iy};
        if (c.empty()) break;
        if (int64_t(c.x1 - c.x0) * (c.y1 - c.y0) * 4 < int64_t(width) * height) break;
        if (clear(c.x0, c.y0, c.x1, c.y1)) return c;
    }
    return {};
}

bool coreQuad(const Quad& quad, const OpaqueCore& core, int width, int height, Quad& out)
{
    if (core.empty() || width <= 0 || height <= 0) return false;
    if (quad.a < 1.0f || quad.blend != BlendMode::Normal) return false;
    // Corners 0, 1, 2 span the quad; corner 3 must close the parallelogram in
    // place and in texture coordinates alike.
    const Vec2 p0 = quad.corners[0], e1 = quad.corners[1] - p0, e2 = quad.corners[2] - p0;
    const Vec2 t0 = quad.uv[0], f1 = quad.uv[1] - t0, f2 = quad.uv[2] - t0;
    auto near = [](Vec2 a, Vec2 b, float scale) {
        return std::fabs(a.x - b.x) <= 1e-4f * scale && std::fabs(a.y - b.y) <= 1e-4f * scale;
    };
    const float size = std::max({std::fabs(e1.x), std::fabs(e1.y), std::fabs(e2.x), std::fabs(e2.y), 1.0f});
    if (!near(quad.corners[3], p0 + e1 + e2, size) || !near(quad.uv[3], t0 + f1 + f2, 1.0f)) return false;
    for (const auto& uv : quad.uv)
        if (uv.x < 0 || uv.x > 1 || uv.y < 0 || uv.y > 1) return false;
    // The texture's rectangle on the quad lies along its axes (turned a quarter or not).
    if ((f1.x != 0 && f1.y != 0) || (f2.x != 0 && f2.y != 0)) return false;
    const float det = f1.x * f2.y - f1.y * f2.x;
    if (std::fabs(det) < 1e-12f) return false;
    float minU = 1, maxU = 0, minV = 1, maxV = 0;
    for (const auto& uv : quad.uv) {
        minU = std::min(minU, uv.x);
        maxU = std::max(maxU, uv.x);
        minV = std::min(minV, uv.y);
        maxV = std::max(maxV, uv.y);
    }
    // The core less one texel each side (a bilinear sample inside it reads
    // core texels only), within the part of the picture the quad shows.
    const float u0 = std::max(float(core.x0 + 1) / float(width), minU);
    const float u1 = std::min(float(core.x1 - 1) / float(width), maxU);
    const float v0 = std::max(float(core.y0 + 1) / float(height), minV);
    const float v1 = std::min(float(core.y1 - 1) / float(height), maxV);
    if (u1 <= u0 || v1 <= v0) return false;
    // The texture coordinates run over the quad as t0 + s * f1 + t * f2; the
    // same s and t place a point: p0 + s * e1 + t * e2.
    auto place = [&](Vec2 uv) {
        const Vec2 d = uv - t0;
        const float s = (d.x * f2.y - d.y * f2.x) / det, t = (f1.x * d.y - f1.y * d.x) / det;
        return p0 + e1 * s + e2 * t;
    };
    // Each corner of the part takes the core corner on the same side as the quad's own corner.
    out = quad;
    for (int i = 0; i < 4; ++i) {
        const Vec2 uv{quad.uv[i].x <= (minU + maxU) / 2 ? u0 : u1,
                      quad.uv[i].y <= (minV + maxV) / 2 ? v0 : v1};
        out.uv[i] = uv;
        out.corners[i] = place(uv);
    }
    return true;
}

} // namespace engine::render

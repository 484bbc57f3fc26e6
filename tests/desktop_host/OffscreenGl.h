#pragma once
// A real window with an OpenGL ES 2 context on SDL's offscreen driver, shared
// by the tests of one program, and helpers to read back what was drawn.
#include "engine/core/Renderer.h"
#include "engine/core/Sprite.h"
#include "engine/core/Texture.h"
#include "engine/platform/Image.h"
#include "engine/render/GlesRenderer.h"
#include "hosts/desktop/SdlWindow.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace diffcase::test {

struct Rgba {
    int r, g, b, a;
};

inline std::ostream& operator<<(std::ostream& os, const Rgba& c)
{
    return os << "(" << c.r << "," << c.g << "," << c.b << "," << c.a << ")";
}

// True when every channel is within the tolerance.
inline bool near(const Rgba& got, const Rgba& want, int tolerance = 3)
{
    return std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
           std::abs(got.b - want.b) <= tolerance;
}

class OffscreenGl : public ::testing::Test {
public:
    static constexpr int kWidth = 240, kHeight = 320;

    static void SetUpTestSuite()
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        window_ = new host::SdlWindow();
        host::WindowRequest request;
        request.offscreen = true;
        request.screen = {kWidth, kHeight};
        if (!window_->open(request)) {
            openError_ = window_->error();
            delete window_;
            window_ = nullptr;
        }
    }
    static void TearDownTestSuite()
    {
        delete window_;
        window_ = nullptr;
    }

protected:
    void SetUp() override
    {
        ASSERT_NE(window_, nullptr) << openError_;
        window_->makeCurrent(); // a host test may have made its own context current
        renderer_ = std::make_unique<engine::GlesRenderer>();
        ASSERT_TRUE(renderer_->isReady());
    }
    void TearDown() override { renderer_.reset(); }

    // A frame whose design space equals the surface (1 unit = 1 pixel) unless given.
    static engine::FrameInfo frameInfo(engine::Size design = {float(kWidth), float(kHeight)},
                                       engine::Color4B clear = {0, 0, 0, 255})
    {
        engine::FrameInfo f;
        f.designVisibleSize = design;
        f.surfaceSize = {float(kWidth), float(kHeight)};
        f.clearColor = clear;
        return f;
    }

    static engine::Quad rect(float x, float y, float w, float h, float r, float g, float b, float a = 1,
                             const engine::Texture* texture = nullptr,
                             engine::BlendMode blend = engine::BlendMode::Normal)
    {
        engine::Quad q;
        q.corners[0] = {x, y};
        q.corners[1] = {x + w, y};
        q.corners[2] = {x, y + h};
        q.corners[3] = {x + w, y + h};
        q.uv[0] = {0, 1};
        q.uv[1] = {1, 1};
        q.uv[2] = {0, 0};
        q.uv[3] = {1, 0};
        q.r = r;
        q.g = g;
        q.b = b;
        q.a = a;
        q.texture = texture;
        q.blend = blend;
        return q;
    }

    static engine::RefPtr<engine::Texture> texture(int w, int h, std::vector<uint8_t> rgba)
    {
        engine::Image image;
        image.setPixels(w, h, std::move(rgba));
        return engine::Texture::create(image);
    }

    void readBack() { pixels_ = renderer_->readFrame(readW_, readH_); }
    // A pixel by design coordinates of a 1:1 frame (origin bottom-left).
    Rgba at(int x, int y) const { return atTopLeft(x, readH_ - 1 - y); }
    Rgba atTopLeft(int x, int y) const
    {
        size_t i = (size_t(y) * size_t(readW_) + size_t(x)) * 4;
        return {pixels_[i], pixels_[i + 1], pixels_[i + 2], pixels_[i + 3]};
    }

    static inline host::SdlWindow* window_ = nullptr;
    static inline std::string openError_;
    std::unique_ptr<engine::GlesRenderer> renderer_;
    std::vector<uint8_t> pixels_;
    int readW_ = 0, readH_ = 0;
};

} // namespace diffcase::test

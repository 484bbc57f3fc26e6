// What our renderer costs against the floor: 1000 sprites from 4 textures on
// a 720x1280 surface, drawn
//   - as a frame of the game is drawn: sprites in a scene, the director's step
//     visiting them into the OpenGL ES 2 renderer (BM_SceneThroughRenderer);
//   - the same quads handed straight to the renderer, without the scene graph
//     (BM_QuadsThroughRenderer), to tell the two costs apart;
//   - by a minimal hand-written GL ES 2 loop (BM_HandWrittenFloor): one shader,
//     one vertex upload per frame, one draw call per texture;
//   - by the same loop keeping the sprites' order, so one draw call per quad
//     when the textures take turns (BM_HandWrittenDrawPerQuad): what a draw
//     call costs on this GL, with no renderer around it.
// Every frame ends with glFinish, so the GPU's work is inside the timing; the
// times are wall-clock.
//
// Counters: "draw_calls" per frame. "pixels_off": pixels that differ from the
// sprites drawn one by one in their order (the right picture). On every run
// but the floor's own, "vs_floor": its time per frame over the floor's with
// the same arguments, the floor's frames drawn (untimed) in turn with its own
// so that a change of load on the machine touches both alike; "floor_us" is
// the floor's time per frame there.
//
// Arguments: the order of the sprites (0: each texture's sprites one after
// another, 1: the textures taking turns) and their size in pixels (24: no two
// overlap, 64: they overlap). The floor sorts the quads by texture in both
// orders, as a hand-written loop would; with overlapping sprites taking turns
// that changes the picture, which the floor's pixels_off shows.
//
// Runs headless on SDL's offscreen video driver (EGL, no display needed).
#include "bench/GlBenchSurface.h"
#include "engine/core/Director.h"
#include "engine/core/Layer.h"
#include "engine/core/Renderer.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/core/Texture.h"
#include "engine/core/View.h"
#include "engine/platform/Image.h"
#include "engine/render/GlesRenderer.h"
#include "hosts/desktop/SdlWindow.h"

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace engine;
using namespace gl_bench;

namespace {

constexpr int kSprites = 1000, kTextures = kDiscColours;
constexpr int kColumns = 25, kRows = 40; // the sprites' grid: 28.8 x 32 px cells

enum Order { Grouped = 0, Interleaved = 1 };

struct Placement {
    float cx, cy; // centre, design space = pixels
    int texture;
};

std::vector<Placement> placements(Order order)
{
    std::vector<Placement> out;
    out.reserve(kSprites);
    const float cellW = float(kSurfaceW) / kColumns, cellH = float(kSurfaceH) / kRows;
    for (int i = 0; i < kSprites; ++i) {
        int col = i % kColumns, row = i / kColumns;
        int texture = order == Grouped ? i / (kSprites / kTextures) : i % kTextures;
        out.push_back({(float(col) + 0.5f) * cellW, (float(row) + 0.5f) * cellH, texture});
    }
    return out;
}

struct Shared {
    diffcase::host::SdlWindow window;
    std::array<RefPtr<Texture>, kTextures> textures;
};
Shared* shared = nullptr;

// The scene graph and the director, set up as the host sets them up.
class SceneFrame {
public:
    SceneFrame(Order order, float size)
    {
        auto* d = Director::getInstance();
        d->reset();
        view_ = View::create("bench", {float(kSurfaceW), float(kSurfaceH)});
        view_->setDesignResolutionSize(float(kSurfaceW), float(kSurfaceH), ResolutionPolicy::FixedWidth);
        d->setView(view_.get());
        d->setRenderer(&renderer_);
        auto scene = Scene::create();
        auto layer = Layer::create();
        for (const auto& p : placements(order)) {
            auto sprite = Sprite::createWithTexture(shared->textures[size_t(p.texture)].get());
            sprite->setPosition(p.cx, p.cy);
            sprite->setScale(size / kTextureSize);
            layer->addChild(sprite.get());
        }
        scene->addChild(layer.get());
        d->runWithScene(scene.get());
    }
    ~SceneFrame() { Director::getInstance()->reset(); }
    void draw() { Director::getInstance()->step(1.0f / 60); }
    GlesRenderer& renderer() { return renderer_; }

private:
    GlesRenderer renderer_;
    RefPtr<View> view_;
};

// A hand-written OpenGL ES 2 sprite loop: the least a frame of these quads can cost.
class Floor {
public:
    // sortByTexture: one draw call per texture; otherwise the sprites' own
    // order with a draw call wherever the texture changes.
    Floor(Order order, float size, bool sortByTexture = true)
    {
        program_ = link();
        glUseProgram(program_);
        toClip_ = glGetUniformLocation(program_, "u_designToClip");
        glUniform4f(toClip_, 2.0f / kSurfaceW, 2.0f / kSurfaceH, -1, -1);
        glUniform1i(glGetUniformLocation(program_, "u_texture"), 0);

        for (int t = 0; t < kTextures; ++t) {
            const Texture& texture = *shared->textures[size_t(t)];
            glGenTextures(1, &textures_[size_t(t)]);
            glBindTexture(GL_TEXTURE_2D, textures_[size_t(t)]);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, texture.width(), texture.height(), 0, GL_RGBA,
                         GL_UNSIGNED_BYTE, texture.pixels().data());
        }

        // Quads sorted by texture (stable, so each texture keeps its own order).
        sprites_ = placements(order);
        if (sortByTexture)
            std::stable_sort(sprites_.begin(), sprites_.end(),
                             [](const Placement& a, const Placement& b) { return a.texture < b.texture; });
        for (const auto& s : sprites_) {
            if (runs_.empty() || runs_.back().first != s.texture) runs_.push_back({s.texture, 0});
            ++runs_.back().second;
        }
        half_ = size / 2;

        std::vector<uint16_t> indices(size_t(kSprites) * 6);
        for (int q = 0; q < kSprites; ++q) {
            uint16_t b = uint16_t(q * 4);
            const uint16_t quad[6] = {
                b, uint16_t(b + 1), uint16_t(b + 2), uint16_t(b + 2), uint16_t(b + 1), uint16_t(b + 3)};
            std::copy(quad, quad + 6, indices.begin() + q * 6);
        }
        glGenBuffers(1, &indexBuffer_);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * 2), indices.data(), GL_STATIC_DRAW);
        glGenBuffers(1, &vertexBuffer_);
        glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
        vertices_.resize(size_t(kSprites) * 16);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices_.size() * sizeof(float)), nullptr, GL_STREAM_DRAW);
        bind();
    }
    ~Floor()
    {
        glDeleteBuffers(1, &vertexBuffer_);
        glDeleteBuffers(1, &indexBuffer_);
        glDeleteTextures(kTextures, textures_.data());
        glDeleteProgram(program_);
    }

    // Sets the GL state the loop keeps (again, after another drawer changed it).
    void bind()
    {
        glUseProgram(program_);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
        glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
        glEnableVertexAttribArray(0);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 16, nullptr);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 16, reinterpret_cast<void*>(8));
        glDisableVertexAttribArray(2); // the renderer's colour attribute, unused here

        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, kSurfaceW, kSurfaceH);
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_STENCIL_TEST);
        glDisable(GL_DEPTH_TEST);
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glClearColor(0, 0, 0, 1);
        glActiveTexture(GL_TEXTURE0);
    }

    // Returns the draw calls made.
    int draw()
    {
        glClear(GL_COLOR_BUFFER_BIT);
        // Vertices written every frame, as a game whose sprites move must.
        float* v = vertices_.data();
        for (const auto& s : sprites_) {
            const float x0 = s.cx - half_, x1 = s.cx + half_, y0 = s.cy - half_, y1 = s.cy + half_;
            const float quad[16] = {x0, y0, 0, 1, x1, y0, 1, 1, x0, y1, 0, 0, x1, y1, 1, 0};
            std::copy(quad, quad + 16, v);
            v += 16;
        }
        glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(vertices_.size() * sizeof(float)), vertices_.data());
        size_t first = 0;
        for (const auto& [texture, count] : runs_) {
            glBindTexture(GL_TEXTURE_2D, textures_[size_t(texture)]);
            glDrawElements(GL_TRIANGLES, GLsizei(count * 6), GL_UNSIGNED_SHORT,
                           reinterpret_cast<void*>(first * 6 * sizeof(uint16_t)));
            first += count;
        }
        return int(runs_.size());
    }

private:
    static GLuint compile(GLenum kind, const char* source)
    {
        GLuint shader = glCreateShader(kind);
        glShaderSource(shader, 1, &source, nullptr);
        glCompileShader(shader);
        return shader;
    }
    static GLuint link()
    {
        const char* vertex =
            "#version 100\n"
            "attribute vec2 a_position;\n"
            "attribute vec2 a_uv;\n"
            "uniform vec4 u_designToClip;\n"
            "varying vec2 v_uv;\n"
            "void main() {\n"
            "  v_uv = a_uv;\n"
            "  gl_Position = vec4(a_position * u_designToClip.xy + u_designToClip.zw, 0.0, 1.0);\n"
            "}\n";
        const char* fragment = "#version 100\n"
                               "precision mediump float;\n"
                               "uniform sampler2D u_texture;\n"
                               "varying vec2 v_uv;\n"
                               "void main() { gl_FragColor = texture2D(u_texture, v_uv); }\n";
        GLuint program = glCreateProgram();
        GLuint vs = compile(GL_VERTEX_SHADER, vertex), fs = compile(GL_FRAGMENT_SHADER, fragment);
        glAttachShader(program, vs);
        glAttachShader(program, fs);
        glBindAttribLocation(program, 0, "a_position");
        glBindAttribLocation(program, 1, "a_uv");
        glLinkProgram(program);
        glDeleteShader(vs);
        glDeleteShader(fs);
        GLint linked = 0;
        glGetProgramiv(program, GL_LINK_STATUS, &linked);
        if (!linked) {
            std::fprintf(stderr, "bench_renderer: the floor's shaders do not link\n");
            std::exit(1);
        }
        return program;
    }

    GLuint program_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0;
    GLint toClip_ = -1;
    std::array<GLuint, kTextures> textures_{};
    std::vector<std::pair<int, size_t>> runs_; // texture, quads
    std::vector<Placement> sprites_;
    std::vector<float> vertices_;
    float half_ = 0;
};

Order orderOf(const benchmark::State& state) { return Order(state.range(0)); }
float sizeOf(const benchmark::State& state) { return float(state.range(1)); }

// The floor's frame drawn after each measured frame, outside the benchmark's
// timing, so that both see the same load on the machine (llvmpipe shares the
// cores with everything else running).
class FloorAlongside {
public:
    explicit FloorAlongside(const benchmark::State& state) : floor_(orderOf(state), sizeOf(state)) {}
    void frame(benchmark::State& state)
    {
        state.PauseTiming();
        double start = nowSeconds();
        floor_.bind();
        floor_.draw();
        glFinish();
        seconds_ += nowSeconds() - start;
        state.ResumeTiming();
    }
    // Counters of a run whose measured frames took `seconds` together.
    void report(benchmark::State& state, double seconds) const
    {
        if (state.iterations() == 0 || seconds_ <= 0) return;
        state.counters["floor_us"] = seconds_ / double(state.iterations()) * 1e6;
        state.counters["vs_floor"] = seconds / seconds_;
    }

private:
    Floor floor_;
    double seconds_ = 0;
};

// The sprites drawn one by one in their order: the right picture.
std::vector<uint8_t> inOrderPicture(const benchmark::State& state)
{
    Floor loop(orderOf(state), sizeOf(state), false);
    loop.draw();
    return readSurface();
}

// Pixels of the surface that differ (by more than rounding) from the picture.
double pixelsOff(const std::vector<uint8_t>& picture)
{
    auto pixels = readSurface();
    long off = 0;
    for (size_t i = 0; i < pixels.size(); i += 4)
        for (size_t c = 0; c < 3; ++c)
            if (std::abs(int(pixels[i + c]) - int(picture[i + c])) > 2) {
                ++off;
                break;
            }
    return double(off);
}

void BM_HandWrittenFloor(benchmark::State& state)
{
    auto picture = inOrderPicture(state);
    Floor floor(orderOf(state), sizeOf(state));
    int calls = floor.draw();
    const double off = pixelsOff(picture);

    for (auto _ : state) {
        calls = floor.draw();
        glFinish();
    }
    state.counters["draw_calls"] = calls;
    state.counters["pixels_off"] = off;
}

void BM_HandWrittenDrawPerQuad(benchmark::State& state)
{
    Floor loop(orderOf(state), sizeOf(state), false);
    FloorAlongside floor(state);
    int calls = 0;
    double seconds = 0;
    for (auto _ : state) {
        double start = nowSeconds();
        loop.bind();
        calls = loop.draw();
        glFinish();
        seconds += nowSeconds() - start;
        floor.frame(state);
    }
    floor.report(state, seconds);
    state.counters["draw_calls"] = calls;
}

void BM_SceneThroughRenderer(benchmark::State& state)
{
    auto picture = inOrderPicture(state);
    SceneFrame scene(orderOf(state), sizeOf(state));
    scene.draw(); // uploads the textures
    const double off = pixelsOff(picture);
    FloorAlongside floor(state);
    double seconds = 0;
    for (auto _ : state) {
        double start = nowSeconds();
        scene.draw();
        glFinish();
        seconds += nowSeconds() - start;
        floor.frame(state);
    }
    floor.report(state, seconds);
    state.counters["draw_calls"] = scene.renderer().drawCallsLastFrame();
    state.counters["quads"] = scene.renderer().quadsLastFrame();
    state.counters["pixels_off"] = off;
}

void BM_QuadsThroughRenderer(benchmark::State& state)
{
    auto picture = inOrderPicture(state);
    GlesRenderer renderer;
    std::vector<Quad> quads;
    const float half = sizeOf(state) / 2;
    for (const auto& p : placements(orderOf(state))) {
        Quad q;
        q.corners[0] = {p.cx - half, p.cy - half};
        q.corners[1] = {p.cx + half, p.cy - half};
        q.corners[2] = {p.cx - half, p.cy + half};
        q.corners[3] = {p.cx + half, p.cy + half};
        q.uv[0] = {0, 1};
        q.uv[1] = {1, 1};
        q.uv[2] = {0, 0};
        q.uv[3] = {1, 0};
        q.texture = shared->textures[size_t(p.texture)].get();
        quads.push_back(q);
    }
    FrameInfo frame;
    frame.designVisibleSize = {float(kSurfaceW), float(kSurfaceH)};
    frame.surfaceSize = frame.designVisibleSize;
    auto drawFrame = [&] {
        renderer.beginFrame(frame);
        for (const auto& q : quads) renderer.drawQuad(q);
        renderer.endFrame();
    };
    drawFrame();
    const double off = pixelsOff(picture);
    FloorAlongside floor(state);
    double seconds = 0;
    for (auto _ : state) {
        double start = nowSeconds();
        drawFrame();
        glFinish();
        seconds += nowSeconds() - start;
        floor.frame(state);
    }
    floor.report(state, seconds);
    state.counters["draw_calls"] = renderer.drawCallsLastFrame();
    state.counters["pixels_off"] = off;
}

// What a frame costs at the least on this GL, the floor the game's frame times
// stand on: a frame that only clears (0), and one that also draws a quad over
// the whole 720x1280 surface from a 256x256 picture, blended (1, half
// transparent) or fully opaque, which the renderer draws unblended (2).
void BM_FrameFloor(benchmark::State& state)
{
    const int kind = int(state.range(0));
    GlesRenderer renderer;
    std::vector<uint8_t> rgba(256 * 256 * 4);
    for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = uint8_t(i * 37 + i / 1024);
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = kind == 1 ? 128 : 255;
    Image image;
    image.setPixels(256, 256, std::move(rgba));
    auto picture = Texture::create(image);
    Quad q;
    q.corners[0] = {0, 0};
    q.corners[1] = {float(kSurfaceW), 0};
    q.corners[2] = {0, float(kSurfaceH)};
    q.corners[3] = {float(kSurfaceW), float(kSurfaceH)};
    q.uv[0] = {0, 1};
    q.uv[1] = {1, 1};
    q.uv[2] = {0, 0};
    q.uv[3] = {1, 0};
    q.texture = picture.get();
    FrameInfo frame;
    frame.designVisibleSize = {float(kSurfaceW), float(kSurfaceH)};
    frame.surfaceSize = frame.designVisibleSize;
    auto drawFrame = [&] {
        renderer.beginFrame(frame);
        if (kind > 0) renderer.drawQuad(q);
        renderer.endFrame();
        shared->window.swap();
        glFinish();
    };
    drawFrame(); // the upload and the first draw's shader build
    for (auto _ : state) drawFrame();
    state.counters["draw_calls"] = renderer.drawCallsLastFrame();
    // The frame drew what it should: the surface's centre pixel, read back
    // before a swap, against the picture sampled there (or the clear colour).
    renderer.beginFrame(frame);
    if (kind > 0) renderer.drawQuad(q);
    renderer.endFrame();
    int w = 0, h = 0;
    const auto pixels = renderer.readFrame(w, h);
    const int px = w / 2, py = h / 2; // from the top
    const uint8_t* got = &pixels[(size_t(py) * size_t(w) + size_t(px)) * 4];
    float want[3] = {0, 0, 0};
    if (kind > 0) {
        const std::vector<uint8_t>& source = picture->pixels();
        const float tx = (float(px) + 0.5f) / float(w) * 256 - 0.5f,
                    ty = (float(py) + 0.5f) / float(h) * 256 - 0.5f;
        const int x0 = int(std::floor(tx)), y0 = int(std::floor(ty));
        const float fx = tx - float(x0), fy = ty - float(y0);
        const float alpha = kind == 1 ? 128.0f / 255.0f : 1.0f;
        for (int c = 0; c < 3; ++c) {
            auto texel = [&](int x, int y) {
                x = std::clamp(x, 0, 255);
                y = std::clamp(y, 0, 255);
                return float(source[(size_t(y) * 256 + size_t(x)) * 4 + size_t(c)]);
            };
            const float top = texel(x0, y0) * (1 - fx) + texel(x0 + 1, y0) * fx;
            const float bottom = texel(x0, y0 + 1) * (1 - fx) + texel(x0 + 1, y0 + 1) * fx;
            want[c] = (top * (1 - fy) + bottom * fy) * alpha;
        }
    }
    for (int c = 0; c < 3; ++c)
        if (std::abs(float(got[c]) - want[c]) > 4) {
            state.SkipWithError(("the centre pixel is " + std::to_string(got[0]) + "," +
                                 std::to_string(got[1]) + "," + std::to_string(got[2]) + ", not near " +
                                 std::to_string(want[0]) + "," + std::to_string(want[1]) + "," +
                                 std::to_string(want[2]))
                                    .c_str());
            return;
        }
}

void arguments(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"interleaved", "px"});
    for (int order : {Grouped, Interleaved})
        for (int size : {24, 64}) b->Args({order, size});
    b->UseRealTime()->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_FrameFloor)
    ->ArgNames({"quad"})
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HandWrittenFloor)->Apply(arguments);
BENCHMARK(BM_SceneThroughRenderer)->Apply(arguments);
BENCHMARK(BM_QuadsThroughRenderer)->Apply(arguments);
BENCHMARK(BM_HandWrittenDrawPerQuad)
    ->ArgNames({"interleaved", "px"})
    ->Args({Interleaved, 24})
    ->Args({Interleaved, 64})
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    shared = new Shared();
    if (!openSurfaceWindow(shared->window, "bench_renderer")) return 1;
    for (int t = 0; t < kTextures; ++t) shared->textures[size_t(t)] = discTexture(t);
    benchmark::AddCustomContext("gl_renderer", reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    delete shared;
    return 0;
}

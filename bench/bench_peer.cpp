// Our renderer against SDL's own 2D renderer (SDL_Renderer on its OpenGL ES 2
// backend, bilinear filtering, batching on), drawing the same frames in one
// run on the same GL, each in a 720x1280 window of its own:
//   - Sprites1000: 1000 sprites of 24 px from 4 textures, the textures taking
//     turns, none overlapping;
//   - Sprites10000: 10 000 sprites of 64 px at scattered places, each of one
//     of 4 textures, most overlapping others;
//   - Screen/<name>: the settled frame of a real screen, replayed from the
//     draw list the host wrote (`diffcase --draw-lists DIR`; the folder comes
//     from --draw-lists=DIR or DIFFCASE_DRAW_LISTS, `make bench` records them).
// A frame's time runs from its first command to glFinish on the context that
// drew it, so the GPU's work is inside it. Each of our frames is followed,
// outside the timing, by the same frame drawn by SDL_Renderer, so that both
// see the same load on the machine.
//
// Counters: "vs_peer", our time over SDL_Renderer's (the goal is 0.8 or
// less); "peer_ms"; "draw_calls" (ours); "core_batches", our batches that drew
// their opaque cores first; "surfaces", the surfaces' worth of
// pixels the frame's quads cover; "drawn_surfaces", what our renderer drew;
// "pixels_off", the share of pixels whose colour differs between the two
// pictures by more than kTolerance in a channel. A run whose pictures differ
// in more than kMaxPixelsOff of the pixels stops with an error.
#include "bench/GlBenchSurface.h"
#include "engine/core/DrawList.h"
#include "engine/core/Texture.h"
#include "engine/platform/Image.h"
#include "engine/render/GlesRenderer.h"
#include "hosts/desktop/SdlWindow.h"

#include <GLES2/gl2.h>
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace engine;
using namespace gl_bench;

namespace {

constexpr int kTolerance = 3;           // per channel, 0..255
constexpr double kMaxPixelsOff = 0.002; // share of the surface
const char* const kScreens[] = {"LayerWin", "LayerClue", "LayerTask"};

std::string drawListsFolder;

DrawList spriteFrame(int count, float size, bool scattered)
{
    DrawList list;
    list.frame.designVisibleSize = {float(kSurfaceW), float(kSurfaceH)};
    list.frame.surfaceSize = list.frame.designVisibleSize;
    for (int t = 0; t < kDiscColours; ++t) list.textures.push_back(discTexture(t));
    uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return float(seed >> 8) / float(1u << 24);
    };
    const int columns = 25, rows = 40;
    for (int i = 0; i < count; ++i) {
        float cx, cy;
        int texture;
        if (scattered) {
            cx = next() * kSurfaceW;
            cy = next() * kSurfaceH;
            texture = int(next() * 4) & 3;
        } else {
            cx = (float(i % columns) + 0.5f) * float(kSurfaceW) / columns;
            cy = (float(i / columns % rows) + 0.5f) * float(kSurfaceH) / rows;
            texture = i % 4;
        }
        RecordingRenderer::Command c{};
        c.kind = RecordingRenderer::Command::Quad;
        const float h = size / 2;
        c.quad.corners[0] = {cx - h, cy - h};
        c.quad.corners[1] = {cx + h, cy - h};
        c.quad.corners[2] = {cx - h, cy + h};
        c.quad.corners[3] = {cx + h, cy + h};
        c.quad.uv[0] = {0, 1};
        c.quad.uv[1] = {1, 1};
        c.quad.uv[2] = {0, 0};
        c.quad.uv[3] = {1, 0};
        c.quad.texture = list.textures[size_t(texture)].get();
        list.commands.push_back(c);
    }
    return list;
}

// The same frames through SDL_Renderer: quads as SDL_RenderGeometry calls
// (consecutive quads of one texture and blend mode in one call), clip
// rectangles as its clip rectangle. It has no stencil: a list with stencils
// is drawn without them (pixels_off shows what that changes).
class PeerRenderer {
public:
    bool open(std::string& error)
    {
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
        SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        window_ = SDL_CreateWindow("bench_peer SDL_Renderer", 0, 0, kSurfaceW, kSurfaceH,
                                   SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (!window_) return (error = SDL_GetError()), false;
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
        if (!renderer_) return (error = SDL_GetError()), false;
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(renderer_, &info);
        if (std::string(info.name) != "opengles2")
            return (error = std::string("SDL chose the ") + info.name + " renderer"), false;
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer_, &w, &h);
        if (w != kSurfaceW || h != kSurfaceH)
            return (error = "SDL_Renderer's output is " + std::to_string(w) + "x" + std::to_string(h)), false;
        return true;
    }
    ~PeerRenderer()
    {
        for (auto& [texture, sdl] : textures_) SDL_DestroyTexture(sdl);
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (window_) SDL_DestroyWindow(window_);
    }

    // Uploads the list's textures (outside any timing).
    void prepare(const DrawList& list)
    {
        for (const auto& t : list.textures) {
            if (textures_.count(t->serial())) continue;
            std::vector<uint8_t> pixels;
            t->readPixels(pixels);
            SDL_Texture* sdl = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888,
                                                 SDL_TEXTUREACCESS_STATIC, t->width(), t->height());
            SDL_UpdateTexture(sdl, nullptr, pixels.data(), t->width() * 4);
            SDL_SetTextureScaleMode(sdl, SDL_ScaleModeLinear);
            SDL_SetTextureBlendMode(sdl, SDL_BLENDMODE_BLEND);
            textures_[t->serial()] = sdl;
        }
    }

    void draw(const DrawList& list)
    {
        const FrameInfo& f = list.frame;
        sx_ = kSurfaceW / f.designVisibleSize.width;
        sy_ = kSurfaceH / f.designVisibleSize.height;
        origin_ = f.designVisibleOrigin;
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_SetRenderDrawColor(renderer_, f.clearColor.r, f.clearColor.g, f.clearColor.b, 255);
        SDL_RenderClear(renderer_);
        clips_.clear();
        bool mask = false;
        for (const auto& c : list.commands) {
            using Command = RecordingRenderer::Command;
            switch (c.kind) {
            case Command::Quad:
                if (!mask) add(c.quad);
                break;
            case Command::PushClip: {
                flushGeometry();
                SDL_Rect r = toPixels(c.clip);
                if (!clips_.empty()) SDL_IntersectRect(&r, &clips_.back(), &r);
                clips_.push_back(r);
                SDL_RenderSetClipRect(renderer_, &clips_.back());
                break;
            }
            case Command::PopClip:
                flushGeometry();
                if (!clips_.empty()) clips_.pop_back();
                SDL_RenderSetClipRect(renderer_, clips_.empty() ? nullptr : &clips_.back());
                break;
            case Command::StencilBegin: mask = true; break;
            case Command::StencilContent:
            case Command::StencilEnd: mask = false; break;
            default: break;
            }
        }
        flushGeometry();
        SDL_RenderFlush(renderer_);
        glFinish(); // SDL_Renderer's context is current after its flush
    }

    std::vector<uint8_t> read()
    {
        std::vector<uint8_t> pixels(size_t(kSurfaceW) * kSurfaceH * 4);
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ABGR8888, pixels.data(), kSurfaceW * 4);
        // Rows from the top; turn them bottom-up as glReadPixels gives them.
        std::vector<uint8_t> flipped(pixels.size());
        const size_t row = size_t(kSurfaceW) * 4;
        for (int y = 0; y < kSurfaceH; ++y)
            std::copy_n(pixels.begin() + long(size_t(y) * row), row,
                        flipped.begin() + long(size_t(kSurfaceH - 1 - y) * row));
        return flipped;
    }

private:
    SDL_FPoint toPixels(Vec2 p) const
    {
        return {(p.x - origin_.x) * sx_, float(kSurfaceH) - (p.y - origin_.y) * sy_};
    }
    SDL_Rect toPixels(const Rect& r) const
    {
        const int x0 = int(std::lround((r.minX() - origin_.x) * sx_));
        const int x1 = int(std::lround((r.maxX() - origin_.x) * sx_));
        const int y0 = int(std::lround((r.minY() - origin_.y) * sy_));
        const int y1 = int(std::lround((r.maxY() - origin_.y) * sy_));
        return {x0, kSurfaceH - y1, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
    }
    void add(const Quad& q)
    {
        SDL_Texture* texture = q.texture ? textures_[q.texture->serial()] : nullptr;
        if (texture != texture_ || q.blend != blend_) flushGeometry();
        texture_ = texture;
        blend_ = q.blend;
        auto byte = [](float v) { return Uint8(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
        const SDL_Color colour{byte(q.r), byte(q.g), byte(q.b), byte(q.a)};
        const int base = int(vertices_.size());
        for (int i = 0; i < 4; ++i)
            vertices_.push_back({toPixels(q.corners[i]), colour, {q.uv[i].x, q.uv[i].y}});
        for (int i : {0, 1, 2, 2, 1, 3}) indices_.push_back(base + i);
    }
    void flushGeometry()
    {
        if (vertices_.empty()) return;
        const SDL_BlendMode mode = blend_ == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
        if (texture_) SDL_SetTextureBlendMode(texture_, mode);
        else SDL_SetRenderDrawBlendMode(renderer_, mode);
        SDL_RenderGeometry(renderer_, texture_, vertices_.data(), int(vertices_.size()), indices_.data(),
                           int(indices_.size()));
        vertices_.clear();
        indices_.clear();
    }

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::map<uint64_t, SDL_Texture*>
        textures_; // by serial: a list's textures may reuse a freed one's address
    std::vector<SDL_Rect> clips_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    SDL_Texture* texture_ = nullptr;
    BlendMode blend_ = BlendMode::Normal;
    float sx_ = 1, sy_ = 1;
    Vec2 origin_;
};

struct Shared {
    diffcase::host::SdlWindow window;
    PeerRenderer peer;
};
Shared* shared = nullptr;

double pixelsOff(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b)
{
    long off = 0;
    for (size_t i = 0; i + 3 < a.size() && i + 3 < b.size(); i += 4)
        for (size_t c = 0; c < 3; ++c)
            if (std::abs(int(a[i + c]) - int(b[i + c])) > kTolerance) {
                ++off;
                break;
            }
    return double(off) / double(kSurfaceW * kSurfaceH);
}

void runAgainstPeer(benchmark::State& state, const DrawList& list, const std::string& name)
{
    shared->window.makeCurrent();
    GlesRenderer ours;
    ours.setSurfaceSize(kSurfaceW, kSurfaceH);
    auto ourFrame = [&] {
        shared->window.makeCurrent();
        list.replay(ours);
        glFinish();
    };
    ourFrame(); // uploads, and the shaders' first draw
    ourFrame();
    const std::vector<uint8_t> ourPicture = readSurface();
    shared->peer.prepare(list);
    shared->peer.draw(list);
    shared->peer.draw(list);
    const std::vector<uint8_t> peerPicture = shared->peer.read();
    const double off = pixelsOff(ourPicture, peerPicture);
    state.counters["pixels_off"] = off;
    if (off > kMaxPixelsOff) {
        // DIFFCASE_PEER_PICTURES=DIR: both pictures written there to look at (rows from the bottom).
        if (const char* dir = std::getenv("DIFFCASE_PEER_PICTURES")) {
            const std::string base = std::string(dir) + "/" + name;
            std::filesystem::create_directories(std::filesystem::path(base).parent_path());
            Image::writePng(base + "-ours.png", kSurfaceW, kSurfaceH, ourPicture.data());
            Image::writePng(base + "-peer.png", kSurfaceW, kSurfaceH, peerPicture.data());
        }
        state.SkipWithError(
            ("the two pictures differ in " + std::to_string(off * 100) + " % of the pixels").c_str());
        return;
    }
    double ourSeconds = 0, peerSeconds = 0;
    for (auto _ : state) {
        double start = nowSeconds();
        ourFrame();
        ourSeconds += nowSeconds() - start;
        state.PauseTiming();
        start = nowSeconds();
        shared->peer.draw(list);
        peerSeconds += nowSeconds() - start;
        state.ResumeTiming();
    }
    if (state.iterations() == 0 || peerSeconds <= 0) return;
    state.counters["vs_peer"] = ourSeconds / peerSeconds;
    state.counters["peer_ms"] = peerSeconds / double(state.iterations()) * 1e3;
    state.counters["draw_calls"] = ours.drawCallsLastFrame();
    state.counters["core_batches"] = ours.coreBatchesLastFrame();
    state.counters["surfaces"] = list.surfacesCovered();
    state.counters["drawn_surfaces"] = ours.surfacesDrawnLastFrame();
    state.counters["quads"] = double(list.quadCount());
    state.counters["textures"] = double(list.textures.size());
}

void BM_Sprites1000(benchmark::State& state)
{
    runAgainstPeer(state, spriteFrame(1000, 24, false), "sprites1000");
}
void BM_Sprites10000(benchmark::State& state)
{
    runAgainstPeer(state, spriteFrame(10000, 64, true), "sprites10000");
}

void BM_Screen(benchmark::State& state, const std::string& screen)
{
    DrawList list;
    std::string error;
    const std::string folder = (std::filesystem::path(drawListsFolder) / screen).string();
    if (drawListsFolder.empty() || !list.read(folder, &error)) {
        state.SkipWithError(("no draw list of " + screen + " (record them with diffcase --draw-lists): " +
                             (error.empty() ? std::string("no folder given") : error))
                                .c_str());
        return;
    }
    // The list's own surface may be another size: its design area is drawn onto ours.
    list.frame.surfaceSize = {float(kSurfaceW), float(kSurfaceH)};
    runAgainstPeer(state, list, screen);
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    const char* env = std::getenv("DIFFCASE_DRAW_LISTS");
    if (env) drawListsFolder = env;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind("--draw-lists=", 0) == 0) drawListsFolder = arg.substr(13);
        else {
            std::fprintf(stderr, "bench_peer: unknown argument %s\n", argv[i]);
            return 1;
        }
    }
    shared = new Shared();
    if (!openSurfaceWindow(shared->window, "bench_peer")) return 1;
    std::string error;
    if (!shared->peer.open(error)) {
        std::fprintf(stderr, "bench_peer: SDL_Renderer on OpenGL ES 2: %s\n", error.c_str());
        return 1;
    }
    shared->window.makeCurrent();
    benchmark::AddCustomContext("gl_renderer", reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    benchmark::RegisterBenchmark("BM_Sprites1000", BM_Sprites1000)
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_Sprites10000", BM_Sprites10000)
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);
    // The win, clue and task screens always (an error when not recorded), then any other recorded.
    std::vector<std::string> screens(std::begin(kScreens), std::end(kScreens));
    std::error_code ec;
    if (!drawListsFolder.empty())
        for (const auto& entry : std::filesystem::directory_iterator(drawListsFolder, ec)) {
            const std::string name = entry.path().filename().string();
            if (!entry.is_directory() || std::find(screens.begin(), screens.end(), name) != screens.end())
                continue;
            // SDL_Renderer has no stencil: a frame with clipping masks cannot be drawn alike.
            std::ifstream list(entry.path() / "list.txt");
            std::string line;
            bool stencils = false;
            while (!stencils && std::getline(list, line)) stencils = line.rfind("stencil ", 0) == 0;
            if (!stencils) screens.push_back(name);
        }
    std::sort(screens.begin() + long(std::size(kScreens)), screens.end());
    for (const auto& screen : screens)
        benchmark::RegisterBenchmark(("BM_Screen/" + screen).c_str(), BM_Screen, screen)
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    delete shared;
    return 0;
}

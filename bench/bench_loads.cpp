// Loads against their floors, each floor measured in the same run, in turn
// with the load, so that the machine's load touches both alike. "vs_floor" is
// the load's time over the floor's; "floor_us" the floor's own time.
//   LevelEntry/first:   the play scene of map id 0 built on a cold texture
//                       cache, as the first level after launch (the loading
//                       screen has preloaded the top bar) vs decoding the
//                       level's two pictures.
//   LevelEntry/cold:    the same without the top bar preloaded.
//   BigMapLayout:       LayoutLoader::load("Scene_Big_Map.csb") with its
//                       pictures cached vs RapidJSON's parse of the same bytes.
//   LevelPictureDecode: engine::Image::decodePng (libspng) on a real level
//                       picture vs libpng's simplified reader on the same bytes.
#include "engine/core/Director.h"
#include "engine/core/Texture.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Image.h"
#include "engine/ui/LayoutLoader.h"
#include "game/data/uiData.h"
#include "game/play/LayerFind.h"

#include <benchmark/benchmark.h>
#include <rapidjson/document.h>
#include <png.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double secondsOf(const auto& work)
{
    auto start = Clock::now();
    work();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void setUpGame()
{
    static bool done = false;
    if (done) return;
    done = true;
    auto& files = engine::FileUtils::getInstance();
    files.setAssetRoot(DIFFCASE_ASSETS);
    static std::string data = [] {
        char pattern[] = "/tmp/diffcase-bench-XXXXXX";
        return std::string(mkdtemp(pattern)) + "/";
    }();
    files.setWritablePath(data);
    uiData::getInstance();
}

std::vector<uint8_t> readAsset(const std::string& path)
{
    auto bytes = engine::FileUtils::getInstance().readFile(path);
    return bytes ? std::vector<uint8_t>(bytes->begin(), bytes->end()) : std::vector<uint8_t>{};
}

// Runs `load` timed by the benchmark and `floor` timed by hand after it, and
// reports their ratio.
template <class Load, class Floor, class Between>
void measure(benchmark::State& state, Load load, Floor floor, Between between)
{
    double loadSeconds = 0, floorSeconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        between();
        state.ResumeTiming();
        loadSeconds += secondsOf(load);
        state.PauseTiming();
        between();
        floorSeconds += secondsOf(floor);
        state.ResumeTiming();
    }
    state.counters["vs_floor"] = floorSeconds > 0 ? loadSeconds / floorSeconds : 0;
    state.counters["floor_us"] = floorSeconds * 1e6 / double(state.iterations());
}

void decodeBoth(const std::vector<uint8_t>& up, const std::vector<uint8_t>& down)
{
    engine::Image a, b;
    benchmark::DoNotOptimize(a.decodePng(up.data(), up.size()));
    benchmark::DoNotOptimize(b.decodePng(down.data(), down.size()));
}

void LevelEntry(benchmark::State& state)
{
    setUpGame();
    const bool preloadTopBar = state.range(0) == 1;
    uiData::curMapID = 0;
    const auto up = readAsset("res/dfstory_0/map_0_up.png");
    const auto down = readAsset("res/dfstory_0/map_0_down.png");
    engine::Layout topBar;
    auto cold = [&] {
        topBar = {};
        engine::TextureCache::shared().removeAllTextures();
        if (preloadTopBar) topBar = engine::LayoutLoader::load(LayerFind::kTopBarFile);
    };
    measure(
        state,
        [] {
            auto scene = LayerFind::createScene();
            benchmark::DoNotOptimize(scene.get());
        },
        [&] { decodeBoth(up, down); }, cold);
    engine::Director::getInstance()->getActionManager().removeAllActions();
}
BENCHMARK(LevelEntry)->Arg(1)->Arg(0)->ArgName("top_bar_preloaded")->Unit(benchmark::kMillisecond);

void BigMapLayout(benchmark::State& state)
{
    setUpGame();
    const auto bytes = readAsset("res/Scene_Big_Map.csb");
    engine::LayoutLoader::load("Scene_Big_Map.csb"); // its pictures into the cache
    measure(
        state,
        [] {
            auto layout = engine::LayoutLoader::load("Scene_Big_Map.csb");
            benchmark::DoNotOptimize(layout.root.get());
        },
        [&] {
            rapidjson::Document doc;
            doc.Parse<rapidjson::kParseIterativeFlag>(reinterpret_cast<const char*>(bytes.data()), bytes.size());
            benchmark::DoNotOptimize(doc.HasParseError());
        },
        [] {});
}
BENCHMARK(BigMapLayout)->Unit(benchmark::kMicrosecond);

void LevelPictureDecode(benchmark::State& state)
{
    setUpGame();
    const auto png = readAsset("res/dfstory_0/map_0_up.png");
    measure(
        state,
        [&] {
            engine::Image image;
            benchmark::DoNotOptimize(image.decodePng(png.data(), png.size()));
        },
        [&] {
            png_image image{};
            image.version = PNG_IMAGE_VERSION;
            png_image_begin_read_from_memory(&image, png.data(), png.size());
            image.format = PNG_FORMAT_RGBA;
            std::vector<uint8_t> out(PNG_IMAGE_SIZE(image));
            benchmark::DoNotOptimize(png_image_finish_read(&image, nullptr, out.data(), 0, nullptr));
            png_image_free(&image);
        },
        [] {});
}
BENCHMARK(LevelPictureDecode)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

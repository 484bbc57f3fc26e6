// Loads against their floors, each floor measured in the same run, in turn
// with the load, so that the machine's load touches both alike. "vs_floor" is
// the load's time over the floor's; "floor_us" the floor's own time.
//   LevelEntry/map:M    a player's entry: the play scene of map id M built on a
//                       texture cache that holds only what the loading screen
//                       preloaded (LevelEntryPreloads), as for the first level
//                       after launch, vs decoding the level's two pictures. Map
//                       id 0 also opens the story and the tutorial; map id 1 is
//                       a plain level.
//   LevelEntryWithoutLoadingScreen/map:M  the same on an empty texture cache:
//                       a --level start, which skips the loading screen.
//   BigMapLayout/pictures_cached:1  LayoutLoader::load("Scene_Big_Map.csb") with
//                       its pictures in the texture cache vs RapidJSON's parse of
//                       the same bytes (the loader keeps no parsed layouts: every
//                       load reads and parses the file).
//   BigMapLayout/pictures_cached:0  the first load: the texture cache emptied
//                       before each, so that its pictures are decoded too.
//   LevelPictureDecode: engine::Image::decodePng (libspng) on a real level
//                       picture vs libpng's simplified reader on the same bytes.
// Every load is checked: a load that fails (a missing file, a wrong search
// path) stops the case with an error instead of timing the failure.
#include "engine/core/Director.h"
#include "engine/core/Texture.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Image.h"
#include "engine/platform/Log.h"
#include "engine/ui/LayoutLoader.h"
#include "game/data/uiData.h"
#include "game/play/LayerFind.h"
#include "game/screens/LevelEntryPreloads.h"

#include <benchmark/benchmark.h>
#include <png.h>
#include <rapidjson/document.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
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
    engine::setLogSink([](std::string_view) {}); // a line a level entry, thousands of entries
    auto& files = engine::FileUtils::getInstance();
    files.setAssetRoot(DIFFCASE_ASSETS);
    static std::string data = [] {
        char pattern[] = "/tmp/diffcase-bench-XXXXXX";
        return std::string(mkdtemp(pattern)) + "/";
    }();
    files.setWritablePath(data);
    files.addSearchPath("res"); // as the launch does: layouts name their files from there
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

// False when either picture does not decode.
bool decodeBoth(const std::vector<uint8_t>& up, const std::vector<uint8_t>& down)
{
    engine::Image a, b;
    const bool ok = a.decodePng(up.data(), up.size()) && b.decodePng(down.data(), down.size());
    benchmark::DoNotOptimize(a.pixels().data());
    benchmark::DoNotOptimize(b.pixels().data());
    return ok;
}

void measureLevelEntry(benchmark::State& state, bool afterLoadingScreen)
{
    setUpGame();
    const int mapId = int(state.range(0));
    uiData::curMapID = mapId;
    const std::string folder =
        "res/dfstory_" + std::to_string(mapId / 10) + "/map_" + std::to_string(mapId % 10);
    const auto up = readAsset(folder + "_up.png");
    const auto down = readAsset(folder + "_down.png");
    if (up.empty() || down.empty()) return state.SkipWithError("the level's pictures are missing");
    LevelEntryPreloads preloads;
    auto cold = [&] {
        preloads = {};
        engine::TextureCache::shared().removeAllTextures();
        if (!afterLoadingScreen) return;
        preloads = LevelEntryPreloads(mapId);
        preloads.loadAll();
    };
    bool built = true, decoded = true;
    measure(
        state,
        [&] {
            auto scene = LayerFind::createScene();
            built = built && scene;
            benchmark::DoNotOptimize(scene.get());
        },
        [&] { decoded = decodeBoth(up, down) && decoded; }, cold);
    engine::Director::getInstance()->getActionManager().removeAllActions();
    if (!built) state.SkipWithError("the play scene was not built");
    else if (!decoded) state.SkipWithError("the floor could not decode the level's pictures");
}

void LevelEntry(benchmark::State& state) { measureLevelEntry(state, true); }
void LevelEntryWithoutLoadingScreen(benchmark::State& state) { measureLevelEntry(state, false); }
BENCHMARK(LevelEntry)->Arg(0)->Arg(1)->ArgName("map")->Unit(benchmark::kMillisecond);
BENCHMARK(LevelEntryWithoutLoadingScreen)->Arg(0)->Arg(1)->ArgName("map")->Unit(benchmark::kMillisecond);

void BigMapLayout(benchmark::State& state)
{
    setUpGame();
    const bool picturesCached = state.range(0) == 1;
    const auto bytes = readAsset("res/Scene_Big_Map.csb");
    if (bytes.empty()) return state.SkipWithError("res/Scene_Big_Map.csb is missing");
    auto& textures = engine::TextureCache::shared();
    textures.removeAllTextures();
    if (picturesCached) engine::LayoutLoader::load("Scene_Big_Map.csb"); // its pictures into the cache
    // Each result lives until the next turn's set-up, so that neither side times freeing the last one.
    bool loaded = true, parsed = true;
    engine::Layout layout;
    std::unique_ptr<rapidjson::Document> doc;
    measure(
        state,
        [&] {
            layout = engine::LayoutLoader::load("Scene_Big_Map.csb");
            loaded = loaded && layout;
        },
        [&] {
            doc = std::make_unique<rapidjson::Document>();
            doc->Parse<rapidjson::kParseIterativeFlag>(reinterpret_cast<const char*>(bytes.data()),
                                                       bytes.size());
            parsed = parsed && !doc->HasParseError() && doc->IsObject();
        },
        [&] {
            layout = {};
            doc.reset();
            if (!picturesCached) textures.removeAllTextures();
        });
    textures.removeAllTextures();
    if (!loaded) state.SkipWithError(("Scene_Big_Map.csb: " + engine::LayoutLoader::lastError()).c_str());
    else if (!parsed) state.SkipWithError("the floor could not parse Scene_Big_Map.csb");
}
BENCHMARK(BigMapLayout)->Arg(1)->Arg(0)->ArgName("pictures_cached")->Unit(benchmark::kMicrosecond);

// Our decoder (libspng) against libpng's simplified API on one picture file.
void measurePictureDecode(benchmark::State& state, const std::string& file)
{
    setUpGame();
    const auto png = readAsset(file);
    if (png.empty()) return state.SkipWithError((file + " is missing").c_str());
    // Both decoders must give the same pixels, every turn.
    std::vector<uint8_t> ours, theirs;
    bool same = true;
    measure(
        state,
        [&] {
            engine::Image image;
            same = image.decodePng(png.data(), png.size()) && same;
            ours = std::move(image.pixels());
        },
        [&] {
            png_image image{};
            image.version = PNG_IMAGE_VERSION;
            bool ok = png_image_begin_read_from_memory(&image, png.data(), png.size()) != 0;
            image.format = PNG_FORMAT_RGBA;
            theirs.assign(ok ? PNG_IMAGE_SIZE(image) : 0, 0);
            ok = ok && png_image_finish_read(&image, nullptr, theirs.data(), 0, nullptr) != 0;
            png_image_free(&image);
            same = ok && same && !theirs.empty() && ours == theirs;
        },
        [] {});
    if (!same) state.SkipWithError("the two decoders did not both decode the picture to the same pixels");
}

// A level picture (720x532 RGB) and the largest UI picture, the logo's and
// menu's night sky (720x1760 RGB); both written with unfiltered rows.
void LevelPictureDecode(benchmark::State& state)
{
    measurePictureDecode(state, "res/dfstory_0/map_0_up.png");
}
void UiPictureDecode(benchmark::State& state) { measurePictureDecode(state, "res/ui/bg_night.png"); }
BENCHMARK(LevelPictureDecode)->Unit(benchmark::kMillisecond);
BENCHMARK(UiPictureDecode)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

// The game's sounds decode with the desktop host's decoder (SDL2_mixer), effects are
// short, and the music loops without a gap or a jump at the seam.
#include <SDL.h>
#include <SDL_mixer.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace {

const std::filesystem::path kRoot = DIFFCASE_ASSET_ROOT;
constexpr int kRate = 44100;

class SoundFilesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        ready_ = SDL_Init(SDL_INIT_AUDIO) == 0 && Mix_OpenAudio(kRate, AUDIO_S16SYS, 1, 1024) == 0;
    }
    static void TearDownTestSuite()
    {
        Mix_CloseAudio();
        SDL_Quit();
    }
    void SetUp() override { ASSERT_TRUE(ready_) << SDL_GetError(); }

    // The decoded samples of a file (mono, 16 bit, 44.1 kHz as opened).
    static std::vector<int16_t> decode(const std::string& name)
    {
        std::string path = (kRoot / "res" / name).string();
        Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
        if (!chunk) return {};
        const auto* s = reinterpret_cast<const int16_t*>(chunk->abuf);
        std::vector<int16_t> samples(s, s + chunk->alen / 2);
        Mix_FreeChunk(chunk);
        return samples;
    }
    static double rms(const std::vector<int16_t>& s, size_t from, size_t count)
    {
        double sum = 0;
        for (size_t i = from; i < from + count; ++i) sum += double(s[i]) * s[i];
        return std::sqrt(sum / double(count)) / 32768.0;
    }
    static inline bool ready_ = false;
};

TEST_F(SoundFilesTest, EffectsDecodeAndAreShort)
{
    struct Case {
        const char* file;
        double maxSeconds;
    };
    const Case cases[] = {
        {"soundfind/click.mp3", 0.1},      {"soundfind/times.mp3", 0.25},
        {"soundfind/touchok.mp3", 1.0},    {"soundfind/error.mp3", 0.6},
        {"soundfind/alarm.mp3", 1.5},      {"soundfind/readygo.mp3", 2.0},
        {"soundfind/win.mp3", 3.0},        {"soundfind/lose.mp3", 3.0},
        {"soundfind/layer_open.mp3", 1.0}, {"soundfind/gettask.mp3", 1.0},
        {"soundfind/getcoin.mp3", 1.0},    {"soundfind/pass_put.mp3", 3.5},
        {"soundfind/hint_apper.mp3", 1.0}, {"soundfind/time_down.mp3", 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        auto samples = decode(c.file);
        ASSERT_FALSE(samples.empty()) << Mix_GetError();
        double seconds = double(samples.size()) / kRate;
        EXPECT_LE(seconds, c.maxSeconds);
        EXPECT_GT(rms(samples, 0, samples.size()), 0.02) << "audible";
        int16_t peak = 0;
        for (int16_t s : samples) peak = std::max<int16_t>(peak, int16_t(std::abs(s)));
        EXPECT_LT(peak, 32700) << "clipped";
    }
}

TEST_F(SoundFilesTest, MusicLoopsWithoutAGapOrAJumpAtTheSeam)
{
    for (const char* file : {"soundfind/bgmain.mp3", "soundfind/bggame.mp3"}) {
        SCOPED_TRACE(file);
        auto s = decode(file);
        ASSERT_GT(s.size(), size_t(kRate) * 20) << Mix_GetError();
        // No silent lead-in or tail (a decoder that kept the encoder delay would show one).
        size_t window = kRate / 100; // 10 ms: an encoder gap would show as silence
        double whole = rms(s, 0, s.size());
        EXPECT_GT(rms(s, 0, window), whole * 0.02);
        EXPECT_GT(rms(s, s.size() - window, window), whole * 0.02);
        // The step from the last sample to the first is no bigger than the steps inside.
        std::vector<int> steps;
        for (size_t i = 1; i < s.size(); ++i) steps.push_back(std::abs(s[i] - s[i - 1]));
        std::nth_element(steps.begin(), steps.begin() + long(steps.size() * 999 / 1000), steps.end());
        int typicalLarge = steps[steps.size() * 999 / 1000];
        EXPECT_LE(std::abs(s.front() - s.back()), std::max(typicalLarge, 64));
    }
}

} // namespace

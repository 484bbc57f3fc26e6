// The SDL2_mixer sound backend against SDL's disk audio driver, which writes
// what would be heard (signed 16-bit stereo) to a file. The fixture is a
// 0.3-second 440 Hz tone at half of full scale.
#include "hosts/desktop/SdlMixerAudio.h"
#include "engine/platform/FileUtils.h"
#include "hosts/desktop/DeferredAudio.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace diffcase::host {
namespace {

namespace fs = std::filesystem;

class SdlMixerAudioTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        out_ = fs::temp_directory_path() / ("diffcase-audio-" + std::to_string(::getpid()) + ".raw");
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", out_.c_str(), 1);
        engine::FileUtils::getInstance().setAssetRoot(DIFFCASE_HOST_FIXTURES);
    }
    void TearDown() override
    {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        engine::FileUtils::getInstance().reset();
        fs::remove(out_);
    }

    std::vector<int16_t> samples() const
    {
        std::ifstream in(out_, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::vector<int16_t> out(bytes.size() / 2);
        for (size_t i = 0; i < out.size(); ++i)
            out[i] = int16_t(uint16_t(uint8_t(bytes[2 * i])) | uint16_t(uint8_t(bytes[2 * i + 1]) << 8));
        return out;
    }
    // The loudest sample written.
    int peak() const
    {
        int loudest = 0;
        for (int16_t s : samples()) loudest = std::max(loudest, std::abs(int(s)));
        return loudest;
    }
    // Samples louder than a whisper.
    size_t audibleSamples() const
    {
        size_t n = 0;
        for (int16_t s : samples()) n += std::abs(int(s)) > 500;
        return n;
    }

    fs::path out_;
};

TEST_F(SdlMixerAudioTest, EffectsPlayOnceLoadedAndGiveDistinctIds)
{
    auto audio = SdlMixerAudio::open();
    ASSERT_TRUE(audio);
    EXPECT_EQ(audio->playEffect("res/missing.mp3"), 0u);
    audio->preloadEffect("res/tone.mp3");
    EXPECT_EQ(audio->loadedEffectCount(), 1u);
    unsigned first = audio->playEffect("res/tone.mp3");
    unsigned second = audio->playEffect("res/tone.mp3");
    EXPECT_NE(first, 0u);
    EXPECT_NE(first, second);
    EXPECT_EQ(audio->loadedEffectCount(), 1u); // played from the one loaded copy
    SDL_Delay(500);                            // the disk driver writes in real time
    audio.reset();
    // Two copies of a half-scale tone add up to nearly full scale.
    EXPECT_GT(peak(), 20000);
}

TEST_F(SdlMixerAudioTest, SilentAtZeroEffectsVolume)
{
    auto audio = SdlMixerAudio::open();
    ASSERT_TRUE(audio);
    audio->setEffectsVolume(0);
    EXPECT_NE(audio->playEffect("res/tone.mp3"), 0u);
    SDL_Delay(400);
    audio.reset();
    EXPECT_LT(peak(), 50);
}

TEST_F(SdlMixerAudioTest, StoppedLoopAndMusicAreNotHeard)
{
    // The mixer may have mixed one buffer (1024 frames) before each stop;
    // a loop that kept playing would fill the whole 0.4 s (over 35000 samples).
    auto audio = SdlMixerAudio::open();
    ASSERT_TRUE(audio);
    audio->stopEffect(audio->playEffect("res/tone.mp3", true));
    audio->playBackgroundMusic("res/tone.mp3", true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->stopBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    SDL_Delay(400);
    audio.reset();
    EXPECT_LT(audibleSamples(), 2u * 2 * 1024);
}

TEST_F(SdlMixerAudioTest, MusicLoopsAtItsVolume)
{
    auto audio = SdlMixerAudio::open();
    ASSERT_TRUE(audio);
    audio->setBackgroundMusicVolume(0.5f);
    audio->playBackgroundMusic("res/tone.mp3", true);
    SDL_Delay(800); // past the end of the 0.3 s tone: still playing, looped
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio.reset();
    int loudest = peak();
    EXPECT_GT(loudest, 4000);
    EXPECT_LT(loudest, 14000); // half of a half-scale tone, give or take the encoder
}

TEST_F(SdlMixerAudioTest, OpenedAtTheFirstEffectThatEffectIsHeardAtTheVolumeSetBefore)
{
    auto audio = std::make_unique<DeferredAudio>(
        []() -> std::unique_ptr<engine::AudioEngine> { return SdlMixerAudio::open(); });
    audio->setEffectsVolume(0.5f);
    EXPECT_FALSE(fs::exists(out_)); // the disk driver makes its file when the device opens
    EXPECT_NE(audio->playEffect("res/tone.mp3"), 0u);
    SDL_Delay(500); // the disk driver writes in real time
    audio.reset();
    int loudest = peak();
    EXPECT_GT(loudest, 4000);
    EXPECT_LT(loudest, 14000); // half of a half-scale tone
}

} // namespace
} // namespace diffcase::host

/*
 * Checks the process-wide audio backend that install() sets and get() returns: the state the
 * silent default keeps, and the end() call a replaced backend receives. Both tests finish with the
 * silent backend in place.
 */
#include "engine/platform/Audio.h"

#include <gtest/gtest.h>

using engine::Audio::get;
using engine::Audio::install;

namespace {

class CountingAudio : public engine::NullAudioEngine {
public:
    // The counter belongs to the test, because install() takes over the object and the count is
    // read after its replacement.
    explicit CountingAudio(int* ended) : ended_(ended) {}
    unsigned playEffect(const std::string&, bool) override { return 42; }
    void end() override { ++*ended_; }

private:
    int* ended_;
};

} // namespace

TEST(Audio, SilentBackendUntilOneIsInstalled)
{
    install(nullptr);
    engine::AudioEngine& audio = get();
    EXPECT_NE(dynamic_cast<engine::NullAudioEngine*>(&audio), nullptr);
    unsigned first = audio.playEffect("a.mp3", false);
    EXPECT_NE(first, 0u);
    EXPECT_NE(audio.playEffect("a.mp3", false), first);
    audio.playBackgroundMusic("m.mp3", true);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.stopBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.setEffectsVolume(0.25f);
    EXPECT_FLOAT_EQ(audio.getEffectsVolume(), 0.25f);
    audio.setBackgroundMusicVolume(0.5f);
    EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), 0.5f);
}

TEST(Audio, InstallReplacesAndEndsThePreviousBackend)
{
    int ended = 0;
    install(std::make_unique<CountingAudio>(&ended));
    // The fixed 42 tells which backend answered.
    EXPECT_EQ(get().playEffect("x.mp3", false), 42u);
    install(nullptr);
    EXPECT_EQ(ended, 1);
    EXPECT_NE(dynamic_cast<engine::NullAudioEngine*>(&get()), nullptr);
    EXPECT_NE(get().playEffect("x.mp3", false), 42u);
}

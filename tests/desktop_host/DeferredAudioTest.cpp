// The sound backend that opens the device at the first sound: which calls open
// it, what is handed on, and a device that does not open.
#include "hosts/desktop/DeferredAudio.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace diffcase::host {
namespace {

// Stands for the opened device: records the calls that reach it.
class RecordingAudio : public engine::NullAudioEngine {
public:
    // Keeps a reference, not a copy, so the list must outlive this device. The Opener below owns
    // it, which lets a test read the calls after the device is gone.
    explicit RecordingAudio(std::vector<std::string>& calls) : calls_(calls) {}
    void preloadEffect(const std::string& file) override { calls_.push_back("preload " + file); }
    unsigned playEffect(const std::string& file, bool loop) override
    {
        // Noted first, then passed to the silent base class, which supplies the effect id returned
        // to the caller.
        calls_.push_back("effect " + file);
        return NullAudioEngine::playEffect(file, loop);
    }
    void playBackgroundMusic(const std::string& file, bool loop) override
    {
        calls_.push_back("music " + file);
        NullAudioEngine::playBackgroundMusic(file, loop);
    }
    void end() override { calls_.push_back("end"); }

private:
    std::vector<std::string>& calls_;
};

// Hands DeferredAudio its way to open a device and counts the attempts. The function from make()
// captures this, so an Opener has to be declared before the DeferredAudio that uses it and so be
// destroyed after it.
struct Opener {
    int opened = 0;
    bool fails = false;
    std::vector<std::string> calls;
    DeferredAudio::Opener make()
    {
        return [this]() -> std::unique_ptr<engine::AudioEngine> {
            // Counted before the failure check, so a failed attempt counts as well.
            ++opened;
            // A null pointer is how an opener reports that the device did not open.
            if (fails) return nullptr;
            return std::make_unique<RecordingAudio>(calls);
        };
    }
};

TEST(DeferredAudioTest, OnlyLoadingOrPlayingASoundOpensTheDevice)
{
    struct Case {
        const char* name;
        std::function<void(engine::AudioEngine&)> call;
        bool opens;
    };
    const std::vector<Case> cases = {
        {"preload", [](engine::AudioEngine& a) { a.preloadEffect("a.mp3"); }, true},
        {"effect", [](engine::AudioEngine& a) { a.playEffect("a.mp3", false); }, true},
        {"music", [](engine::AudioEngine& a) { a.playBackgroundMusic("m.mp3", true); }, true},
        {"unload", [](engine::AudioEngine& a) { a.unloadEffect("a.mp3"); }, false},
        {"stop effect", [](engine::AudioEngine& a) { a.stopEffect(1); }, false},
        {"stop all", [](engine::AudioEngine& a) { a.stopAllEffects(); }, false},
        {"stop music", [](engine::AudioEngine& a) { a.stopBackgroundMusic(); }, false},
        {"pause music", [](engine::AudioEngine& a) { a.pauseBackgroundMusic(); }, false},
        {"resume music", [](engine::AudioEngine& a) { a.resumeBackgroundMusic(); }, false},
        {"is playing", [](engine::AudioEngine& a) { (void)a.isBackgroundMusicPlaying(); }, false},
        {"volumes",
         [](engine::AudioEngine& a) { a.setEffectsVolume(0.5f), a.setBackgroundMusicVolume(0.5f); }, false},
        {"end", [](engine::AudioEngine& a) { a.end(); }, false},
    };
    for (const Case& c : cases) {
        // A new opener and backend for each row, so no count or open device carries over from the
        // row before.
        Opener opener;
        DeferredAudio audio(opener.make());
        c.call(audio);
        // Called twice on purpose: a row that opens must still count 1, not 2, and the others must
        // stay at 0.
        c.call(audio);
        EXPECT_EQ(opener.opened, c.opens ? 1 : 0) << c.name;
        EXPECT_EQ(audio.tried(), c.opens) << c.name;
    }
}

TEST(DeferredAudioTest, TheFirstSoundReachesTheOpenedDeviceWithTheVolumesSetBefore)
{
    // Declared outside the inner block because its list is read after the backend is destroyed,
    // when "end" has been recorded.
    Opener opener;
    {
        DeferredAudio audio(opener.make());
        // Both volumes are set while no device is open, and the getters must still give 0.25 and
        // 0.75 once one is.
        audio.setEffectsVolume(0.25f);
        audio.setBackgroundMusicVolume(0.75f);
        EXPECT_FALSE(audio.isBackgroundMusicPlaying());
        EXPECT_NE(audio.playEffect("click.mp3"), 0u);
        audio.playBackgroundMusic("menu.mp3");
        EXPECT_EQ(opener.opened, 1);
        EXPECT_FLOAT_EQ(audio.getEffectsVolume(), 0.25f);
        EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), 0.75f);
        EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    }
    // Closed with the backend when it goes.
    EXPECT_EQ(opener.calls, (std::vector<std::string>{"effect click.mp3", "music menu.mp3", "end"}));
}

TEST(DeferredAudioTest, ADeviceThatDoesNotOpenIsTriedOnceAndLeavesSilence)
{
    Opener opener;
    opener.fails = true;
    DeferredAudio audio(opener.make());
    // No device ever opens here, yet this volume must still be reported at the end.
    audio.setEffectsVolume(0.5f);
    audio.preloadEffect("a.mp3");
    audio.playEffect("a.mp3");
    audio.playBackgroundMusic("m.mp3");
    // Three calls that each want a device, but one attempt: a failure is remembered, not retried.
    EXPECT_EQ(opener.opened, 1);
    EXPECT_TRUE(audio.tried());
    EXPECT_FLOAT_EQ(audio.getEffectsVolume(), 0.5f);
    EXPECT_TRUE(opener.calls.empty());
}

} // namespace
} // namespace diffcase::host

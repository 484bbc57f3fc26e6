// The sound manager: the common effects, the two switches and the music channel.
#include "AppTestSupport.h"

namespace {

using MusicHelperTest = AppTest;

// Each preload call lands in the recorder in list order, so calls[0] is the first common effect
// and calls[13] the last.
TEST_F(MusicHelperTest, TheCommonEffectsArePreloadedByFullPathInOrder)
{
    MusicHelper* sound = MusicHelper::shared();
    EXPECT_EQ(sound, MusicHelper::shared());
    ASSERT_EQ(sound->commonEffects().size(), 14u);
    EXPECT_EQ(sound->commonEffects().front(), "soundfind/click.mp3");
    EXPECT_EQ(sound->commonEffects().back(), "soundfind/time_down.mp3");

    sound->loadCOMMONEffect();
    std::vector<std::string> calls = audioCalls();
    ASSERT_EQ(calls.size(), 14u);
    // The fixture holds a real click; its full path reaches the audio engine.
    EXPECT_EQ(calls[0], "preload " + fullPath("soundfind/click.mp3"));
    EXPECT_NE(calls[0].find("/res/soundfind/click.mp3"), std::string::npos);
    // A name whose lookup yields no fuller path reaches the engine as given, so it still counts as
    // one call.
    EXPECT_EQ(calls[13], "preload soundfind/time_down.mp3");

    sound->loadUIEffect();
    sound->loadGAMEEffect();
    sound->unLoadUIEffect();
    sound->unLoadGAMEEffect();
    EXPECT_EQ(audioCalls().size(), 14u) << "the UI and game lists are empty";
    sound->unLoadCOMMONEffect();
    // The recorder keeps accumulating: 14 preloads and then 14 calls from the unload make 28.
    EXPECT_EQ(audioCalls().size(), 28u);
}

TEST_F(MusicHelperTest, EffectsOffPlayNothingAndReturnMinusOne)
{
    MusicHelper* sound = MusicHelper::shared();
    EXPECT_TRUE(sound->getm_bPlayEffect());
    int id = sound->playEffect("soundfind/click.mp3");
    EXPECT_GT(id, 0);
    sound->stopEffect(id);

    sound->setm_bPlayEffect(false);
    // The count is taken while effects are off, so it covers both the refused play and the switch
    // back on. The last entry is then still the stopEffect from above.
    const size_t before = audioCalls().size();
    EXPECT_EQ(sound->playEffect("soundfind/win.mp3"), -1);
    sound->setm_bPlayEffect(true);
    EXPECT_EQ(audioCalls().size(), before) << "switching on replays nothing";
    EXPECT_EQ(audioCalls().back(), "stopEffect " + std::to_string(id));
}

TEST_F(MusicHelperTest, MusicAlwaysRunsAndTheSwitchOnlySilencesIt)
{
    MusicHelper* sound = MusicHelper::shared();
    // Switched off before the track starts: the loop still begins, but at volume 0, which is why
    // playback and volume are checked separately.
    sound->setm_bPlayMusic(false);
    sound->playMusic(MusicHelper::kGameMusic, true);
    EXPECT_TRUE(audio()->musicPlaying);
    EXPECT_EQ(audio()->musicVolume, 0.0f);
    EXPECT_EQ(audioCalls().back(), "loopMusic soundfind/bggame.mp3");

    sound->setm_bPlayMusic(true);
    EXPECT_EQ(audio()->musicVolume, 0.0f) << "the switch alone changes nothing";
    const size_t before = audioCalls().size();
    // The setter leaves the volume alone; resumeMusic applies the switch and lifts it from 0 to 1
    // without a new loopMusic call.
    sound->resumeMusic();
    EXPECT_EQ(audio()->musicVolume, 1.0f);
    EXPECT_EQ(audioCalls().size(), before) << "audible from where it got to, not restarted";
    sound->pauseMusic();
    EXPECT_EQ(audio()->musicVolume, 0.0f);
    EXPECT_TRUE(audio()->musicPlaying);
}

TEST_F(MusicHelperTest, PlayingTheSameTrackAgainRestartsIt)
{
    MusicHelper* sound = MusicHelper::shared();
    sound->playMusic(MusicHelper::kMenuMusic, true);
    sound->playMusic(MusicHelper::kMenuMusic, true);
    // Each playMusic sends a stop before its loop, even the first with nothing playing, so two
    // plays give four entries.
    EXPECT_EQ(audioCalls(), (std::vector<std::string>{"stopMusic", "loopMusic soundfind/bgmain.mp3",
                                                      "stopMusic", "loopMusic soundfind/bgmain.mp3"}));
    EXPECT_EQ(audio()->musicVolume, 1.0f);
    sound->stopMusic(true);
    EXPECT_FALSE(audio()->musicPlaying);
}

TEST_F(MusicHelperTest, TheSwitchesStartOnAgainAfterAPurge)
{
    // Both switches go off first, so the on state read below must come from the purge and not from
    // the start of the test.
    MusicHelper::shared()->setm_bPlayMusic(false);
    MusicHelper::shared()->setm_bPlayEffect(false);
    MusicHelper::purgeShared();
    EXPECT_TRUE(MusicHelper::shared()->getm_bPlayMusic());
    EXPECT_TRUE(MusicHelper::shared()->getm_bPlayEffect());
}

} // namespace

// The in-game pause, the quit confirmation and the settings dialog on the
// shipped layouts, over a real play scene.
#include "tests/game_screens/DialogTestSupport.h"

#include "game/data/SaveLayout.h"
#include "game/play/PlayOverlays.h"
#include "game/screens/LayerBigMap.h"
#include "game/screens/LayerMainUI.h"
#include "game/screens/LayerPause.h"
#include "game/screens/LayerPauseExit.h"
#include "game/screens/LayerPauseGame.h"
#include "game/screens/LayerRate.h"

namespace {

// The music and the sound switch share this pair of pictures, so a check must name the button as
// well as the picture.
constexpr const char* kOn = "btsoundon.png";
constexpr const char* kOff = "btsoundoff.png";
constexpr engine::Vec2 kOffTheCard{100, 150}; // on the dimmer, below the card

// The helpers build on each other: openQuit() goes through openPause(), which starts a new level
// each time. pauseButton() looks the pause up again at every call, so it also works after one
// pause has been closed and another shown.
class PauseDialogsTest : public DialogTest {
protected:
    // A level in the middle of a chapter (no story, no task card), its
    // countdown running, with the pause open over it.
    LayerPauseGame* openPause()
    {
        if (!startLevel(57)) return nullptr;
        // Checked before the pause opens. If the countdown were not running here, later checks
        // that it has stopped would prove nothing.
        EXPECT_TRUE(LayerFind::isCanTiming());
        play_overlays::showPause(layer.get());
        settle();
        return childOf<LayerPauseGame>(layer.get());
    }
    // In the tests below, 0 and 3 resume, 1 and 2 ask about quitting to the map or the menu, 4
    // switches the music and 5 the sound.
    engine::Button* pauseButton(int i)
    {
        return buttonIn(childOf<LayerPauseGame>(layer.get()), "Button_" + std::to_string(i));
    }
    // Gives null when either the pause or the confirmation fails to appear, so callers assert on
    // the result before using it.
    LayerPauseExit* openQuit(bool toMap)
    {
        if (!openPause()) return nullptr;
        tapNode(pauseButton(toMap ? 1 : 2));
        settle();
        return childOf<LayerPauseExit>(layer.get());
    }
};

// The hold on the countdown is tied to the life of the pause object, not to its place in a scene.
// The first half shows this with a pause that never gets a parent, the second with both buttons
// that resume.
TEST_F(PauseDialogsTest, ThePauseStopsTheCountdownFromItsConstructionAndResumeRestartsIt)
{
    ASSERT_NE(startLevel(57), nullptr);
    ASSERT_TRUE(LayerFind::isCanTiming());
    engine::RefPtr<LayerPauseGame> unplaced = LayerPauseGame::create();
    ASSERT_TRUE(unplaced);
    EXPECT_FALSE(LayerFind::isCanTiming()) << "stopped before the pause is even shown";
    // This was the only reference, so the pause is destroyed here and the countdown must be
    // released by that alone.
    unplaced = nullptr;
    EXPECT_TRUE(LayerFind::isCanTiming()) << "a pause that is gone holds nothing";

    // Both rounds use the same level, so the second pause also shows that a resumed level can be
    // stopped again.
    for (int resumeButton : {0, 3}) {
        play_overlays::showPause(layer.get());
        LayerPauseGame* pause = childOf<LayerPauseGame>(layer.get());
        ASSERT_NE(pause, nullptr);
        EXPECT_EQ(pause->getLocalZOrder(), 9999);
        EXPECT_FALSE(LayerFind::isCanTiming());
        const float frozen = layer->timeLeft;
        stepSeconds(2);
        EXPECT_FLOAT_EQ(layer->timeLeft, frozen) << "the countdown waits while the pause is up";

        tapNode(pauseButton(resumeButton));
        EXPECT_TRUE(LayerFind::isCanTiming()) << "button " << resumeButton;
        EXPECT_EQ(childOf<LayerPauseGame>(layer.get()), nullptr);
        stepSeconds(2);
        // Two seconds are stepped but only 1.5 are demanded, which leaves room for how the frames
        // divide the time.
        EXPECT_LT(layer->timeLeft, frozen - 1.5f) << "button " << resumeButton;
    }
}

TEST_F(PauseDialogsTest, QuitThenCancelGoesOnWithTheCountdownAndTheMenuMusic)
{
    LayerPauseExit* quit = openQuit(true);
    ASSERT_NE(quit, nullptr);
    EXPECT_EQ(childOf<LayerPauseGame>(layer.get()), nullptr) << "the confirmation replaces the pause";
    EXPECT_EQ(quit->getLocalZOrder(), 9999);
    // The menu music was started once on the way to this question. The record is cleared below, so
    // the count of 0 after the cancel means that no new start was made.
    EXPECT_EQ(musicCount("music soundfind/bgmain.mp3"), 1u);
    EXPECT_FALSE(LayerFind::isCanTiming()) << "still stopped while the question is asked";
    const int livesBefore = uiData::HpNum;

    sounds->clear();
    tapNode(buttonIn(quit, "Button_Cancel"));
    EXPECT_EQ(soundCount(LayerBase::kClickSound), 0u) << "the confirmation's buttons are silent";
    // The tap alone does not resume the level. The confirmation first plays its exit effect, which
    // is over within the half second stepped next.
    EXPECT_FALSE(LayerFind::isCanTiming()) << "not before the exit effect ends";
    stepSeconds(0.5f);
    EXPECT_TRUE(LayerFind::isCanTiming());
    EXPECT_EQ(childOf<LayerPauseExit>(layer.get()), nullptr);
    EXPECT_EQ(runningScene(), scene.get());
    EXPECT_EQ(uiData::HpNum, livesBefore);
    EXPECT_EQ(musicCount("music soundfind/bgmain.mp3"), 0u) << "the menu music is not restarted";
    const float running = layer->timeLeft;
    stepSeconds(1);
    EXPECT_LT(layer->timeLeft, running);
}

// Exit does its work in two stages. The life, the countdown and the save are settled within the
// tap and checked before any frame is stepped; the scene changes with the following step.
TEST_F(PauseDialogsTest, QuittingCostsALifeSavesAndLeavesForTheChosenScreen)
{
    struct Case {
        int lives, countdown;
        bool toMap;
        int livesAfter, countdownAfter;
    };
    // The countdown is reset to 300 only when a life is taken from a full five: 5 lives at 40
    // seconds become 4 at 300, while 3 lives at 120 become 2 and keep their 120. With no lives
    // left neither value moves.
    const Case cases[] = {
        {0, 120, true, 0, 120},  // no life to take
        {5, 120, false, 4, 300}, // full lives: the refill countdown starts fresh
        {3, 120, true, 2, 120},
        {5, 40, true, 4, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("lives " + std::to_string(c.lives) + (c.toMap ? ", to the map" : ", to the menu"));
        LayerPauseExit* quit = openQuit(c.toMap);
        ASSERT_NE(quit, nullptr);
        EXPECT_EQ(LayerPauseExit::isQuitToMap, c.toMap);
        // Set only when the question is already open, so that starting the level and the frames
        // stepped on the way cannot disturb the values the table expects.
        uiData::HpNum = c.lives;
        uiData::onLineSecond = c.countdown;

        tapNode(buttonIn(quit, "Button_Exit"));
        EXPECT_EQ(uiData::HpNum, c.livesAfter);
        EXPECT_EQ(uiData::onLineSecond.load(), c.countdownAfter);
        // Read from the save and not from memory, which shows that the new values were written
        // before the scene is left.
        EXPECT_EQ(savedWord(save_layout::kHpNum), c.livesAfter);
        EXPECT_EQ(savedWord(save_layout::kOnLineSecond), c.countdownAfter);
        EXPECT_EQ(saveBytes().size(), save_layout::kFileSize);

        step();
        engine::Scene* now = runningScene();
        ASSERT_NE(now, nullptr);
        ASSERT_NE(now, scene.get()) << "the play scene is replaced";
        EXPECT_EQ(childOf<LayerBigMap>(now) != nullptr, c.toMap);
        EXPECT_EQ(childOf<LayerMainUI>(now) != nullptr, !c.toMap);
    }
}

// The play scene outlives the tap until the next step, so the button can still be hit. Three lives
// must become 2, not 1.
TEST_F(PauseDialogsTest, ASecondTapOnExitBeforeTheSceneChangesCostsNoSecondLife)
{
    LayerPauseExit* quit = openQuit(true);
    ASSERT_NE(quit, nullptr);
    uiData::HpNum = 3;
    engine::Button* exit = buttonIn(quit, "Button_Exit");
    tapNode(exit);
    tapNode(exit);
    EXPECT_EQ(uiData::HpNum, 2);
}

// In the states tried here, button 5 gives both switches the opposite of the effects switch: on
// and on become off, off and off become on, and music off with effects on becomes off for both.
// Button 4 changes the music alone.
TEST_F(PauseDialogsTest, TheInGameSoundButtonSetsMusicAndEffectsTogether)
{
    ASSERT_NE(openPause(), nullptr);
    MusicHelper* music = MusicHelper::shared();
    EXPECT_EQ(normalPicture(pauseButton(4)), kOn);
    EXPECT_EQ(normalPicture(pauseButton(5)), kOn);

    // Both on: both go off, the music is silenced, button 4 keeps its picture.
    sounds->clear();
    tapNode(pauseButton(5));
    EXPECT_FALSE(music->getm_bPlayEffect());
    EXPECT_FALSE(music->getm_bPlayMusic());
    // One volume call for the press, although two switches changed.
    EXPECT_EQ(musicCount("volume 0"), 1u);
    EXPECT_EQ(normalPicture(pauseButton(5)), kOff);
    EXPECT_EQ(normalPicture(pauseButton(4)), kOn);

    // Pressed again: both on and the music audible.
    tapNode(pauseButton(5));
    EXPECT_TRUE(music->getm_bPlayEffect());
    EXPECT_TRUE(music->getm_bPlayMusic());
    EXPECT_EQ(musicCount("volume 1"), 1u);
    EXPECT_EQ(normalPicture(pauseButton(5)), kOn);

    // Music off and effects on: the sound button turns both off.
    tapNode(pauseButton(4));
    EXPECT_FALSE(music->getm_bPlayMusic());
    EXPECT_TRUE(music->getm_bPlayEffect());
    EXPECT_EQ(normalPicture(pauseButton(4)), kOff);
    tapNode(pauseButton(5));
    EXPECT_FALSE(music->getm_bPlayMusic());
    EXPECT_FALSE(music->getm_bPlayEffect());

    // The next pause shows both switches as they are.
    tapNode(pauseButton(0));
    play_overlays::showPause(layer.get());
    EXPECT_EQ(normalPicture(pauseButton(4)), kOff);
    EXPECT_EQ(normalPicture(pauseButton(5)), kOff);
}

TEST_F(PauseDialogsTest, PauseButtonsGiveTheClickAndThePressEffect)
{
    ASSERT_NE(openPause(), nullptr);
    sounds->clear();
    engine::Button* music = pauseButton(4);
    // Only the press is sent, with no release, so the sound and the shrinking are shown to belong
    // to touching down and not to the completed tap.
    down(music->getParent()->convertToWorldSpace(music->getPosition()));
    EXPECT_EQ(soundCount(LayerBase::kClickSound), 1u);
    EXPECT_LT(music->getScaleX(), 1.0f);
}

TEST_F(PauseDialogsTest, TouchesOnThePauseStopThereWithTheTouchEffect)
{
    LayerPauseGame* pause = openPause();
    ASSERT_NE(pause, nullptr);
    const size_t children = pause->getChildren().size();
    // No frame is stepped between the two readings by the test itself, so an exact comparison of
    // the time is possible. A tap that reached the picture would have cost time.
    const float before = layer->timeLeft;
    tap(kOffTheCard);
    EXPECT_EQ(pause->getChildren().size(), children + 1) << "the touch effect";
    EXPECT_EQ(layer->timeLeft, before) << "the picture below got no miss";
}

// The dialog stands over an empty scene here, without a level. The running scene holds it after
// openSettings() returns, so the raw pointer is good for as long as the dialog stays in that
// scene.
class SettingsDialogTest : public DialogTest {
protected:
    LayerPause* openSettings()
    {
        engine::RefPtr<engine::Scene> s = engine::Scene::create();
        engine::RefPtr<LayerPause> settings = LayerPause::create();
        if (!settings) return nullptr;
        s->addChild(settings, 9999);
        runScene(s);
        settle();
        return settings.get();
    }
};

// Unlike button 5 of the pause, the sound button here changes the effects alone. The music can
// therefore be switched on again at the end while the effects remain off.
TEST_F(SettingsDialogTest, SwitchesFlipOneAtATimeAndShowTheirState)
{
    LayerPause* settings = openSettings();
    ASSERT_NE(settings, nullptr);
    MusicHelper* music = MusicHelper::shared();
    engine::Button* musicButton = buttonIn(settings, "Button_Music");
    engine::Button* soundButton = buttonIn(settings, "Button_Sound");
    EXPECT_EQ(normalPicture(musicButton), kOn);
    EXPECT_EQ(normalPicture(soundButton), kOn);

    sounds->clear();
    tapNode(musicButton);
    EXPECT_FALSE(music->getm_bPlayMusic());
    EXPECT_TRUE(music->getm_bPlayEffect());
    EXPECT_EQ(normalPicture(musicButton), kOff);
    EXPECT_EQ(musicCount("volume 0"), 1u);
    EXPECT_EQ(soundCount(LayerBase::kClickSound), 1u);
    EXPECT_FLOAT_EQ(musicButton->getScaleX(), 1.0f) << "no press effect here";

    tapNode(soundButton);
    EXPECT_FALSE(music->getm_bPlayEffect());
    EXPECT_FALSE(music->getm_bPlayMusic());
    EXPECT_EQ(normalPicture(soundButton), kOff);

    tapNode(musicButton);
    EXPECT_TRUE(music->getm_bPlayMusic());
    EXPECT_EQ(musicCount("volume 1"), 1u);
    // An empty save means that no press wrote one, which is why the switches cannot survive a
    // restart.
    EXPECT_TRUE(saveBytes().empty()) << "the switches are never saved";
}

TEST_F(SettingsDialogTest, ShareDoesNothingAndCloseRemovesTheDialog)
{
    LayerPause* settings = openSettings();
    ASSERT_NE(settings, nullptr);
    // Closing drops the scene's reference. This one keeps the dialog alive, so that its parent can
    // still be asked for after the close.
    engine::RefPtr<LayerPause> keep(settings);
    const size_t children = settings->getChildren().size();
    sounds->clear();
    tapNode(buttonIn(settings, "Button_Share"));
    EXPECT_EQ(settings->getChildren().size(), children);
    // Not even the click is heard, whereas the music button of the same dialog does give it.
    EXPECT_TRUE(sounds->empty());
    ASSERT_NE(settings->getParent(), nullptr);

    tap(kOffTheCard);
    EXPECT_EQ(settings->getChildren().size(), children + 1) << "the touch effect";

    tapNode(buttonIn(settings, "Button_Close"));
    EXPECT_EQ(settings->getParent(), nullptr) << "removed at once";
}

// Purging discards the shared helper, and the next call of shared() builds a new one with both
// switches on. It is fetched again for each check, because a pointer taken before the purge would
// no longer be valid.
TEST_F(SettingsDialogTest, TheSwitchesAreOnAgainAtTheNextLaunch)
{
    LayerPause* settings = openSettings();
    ASSERT_NE(settings, nullptr);
    tapNode(buttonIn(settings, "Button_Music"));
    tapNode(buttonIn(settings, "Button_Sound"));
    MusicHelper::purgeShared(); // a new process
    EXPECT_TRUE(MusicHelper::shared()->getm_bPlayMusic());
    EXPECT_TRUE(MusicHelper::shared()->getm_bPlayEffect());
}

} // namespace

// The countdown, its display, hints, extra time, the slots and the outcome.
#include "PlayTestSupport.h"

#include "game/app/ObjEffectExp.h"
#include "game/data/uiRms.h"

#include <algorithm>
#include <stdexcept>

using engine::Vec2;

namespace {

// Counts direct children only, not deeper ones; nodes that are not an ObjEffectExp are passed over
// by the cast.
int childrenOfKind(engine::Node* parent, int kind)
{
    int count = 0;
    for (auto& child : parent->getChildren())
        if (auto* effect = dynamic_cast<ObjEffectExp*>(child.get()); effect && effect->kind == kind) ++count;
    return count;
}

} // namespace

TEST_F(PlayTest, DisplayShowsMinutesAndSecondsAndTurnsRedUnderAMinute)
{
    ASSERT_NE(startLevel(57), nullptr);
    // One step's time is added because step() takes it off again before the display is checked.
    // That leaves 61.5, and the fraction is dropped: 61 seconds read "01.01".
    layer->timeLeft = 61.5f + PlayTest::kDt;
    step();
    EXPECT_EQ(layer->labelTime->getString(), "01.01");
    EXPECT_TRUE(layer->labelTime->isVisible());
    EXPECT_FALSE(layer->labelTimeRed->isVisible());
    EXPECT_FALSE(layer->spriteRed->isVisible());

    // Just under a minute, so the red label and its sprite take over from the plain label, while
    // the extra-time button is still far from due.
    layer->timeLeft = 59.2f;
    step();
    EXPECT_EQ(layer->labelTimeRed->getString(), "00.59");
    EXPECT_TRUE(layer->labelTimeRed->isVisible());
    EXPECT_TRUE(layer->spriteRed->isVisible());
    EXPECT_FALSE(layer->labelTime->isVisible());
    EXPECT_FALSE(layer->btAddTime->isVisible());
    EXPECT_EQ(layer->labelTaskNum->getString(), "0/5");
}

// One tick for each whole second from 15 down to 0, which makes sixteen.
TEST_F(PlayTest, SixteenTicksFromFifteenSecondsAndTheExtraTimeButtonDropsIn)
{
    ASSERT_NE(startLevel(57), nullptr);
    // 16.5 less 0.4 leaves 16.1, so no tick yet; a further 0.2 leaves 15.9, and the first one
    // sounds.
    layer->timeLeft = 16.5f;
    stepSeconds(0.4f); // still 16.x
    EXPECT_EQ(soundCount("soundfind/times.mp3"), 0u);
    EXPECT_FALSE(layer->btAddTime->isVisible());
    stepSeconds(0.2f); // 15.x: first tick; the button appears on the next display refresh
    EXPECT_EQ(soundCount("soundfind/times.mp3"), 1u);
    step();
    EXPECT_TRUE(layer->btAddTime->isVisible());
    stepSeconds(0.4f);
    // By now the button has finished its drop and stands at its resting place.
    EXPECT_EQ(layer->btAddTime->getPosition(), layer->btAddTimePos);
    EXPECT_EQ(soundCount("soundfind/time_down.mp3"), 1u);
    // With the button in place the time is shown by labelTimeRedUp, and the ordinary red label is
    // hidden.
    EXPECT_TRUE(layer->labelTimeRedUp->isVisible());
    EXPECT_FALSE(layer->labelTimeRed->isVisible());
    // More than the time that is left, so the remaining ticks are heard and the count can be
    // checked after the end.
    stepSeconds(17);
    EXPECT_TRUE(layer->isTimeUp);
    EXPECT_EQ(soundCount("soundfind/times.mp3"), 16u);
    stepSeconds(1.1f);
    EXPECT_TRUE(logged("map id 57 failed"));
}

// The hint button stays off for a while after a hint, and that wait advances with the game clock,
// not with the frames.
TEST_F(PlayTest, HintCooldownCountsOnlyWhileTheClockRuns)
{
    ASSERT_NE(startLevel(57), nullptr);
    tap(kHintButton);
    EXPECT_EQ(adCallCount("showRewardAd 3"), 1u);
    EXPECT_FALSE(layer->btHint->isTouchEnabled());
    EXPECT_FALSE(layer->btHint->isBright());
    // The video is still running: hold the clock as a pause dialog would.
    ADsControl::writeRewardResult(true, kRewardHint);
    step();            // the poll honours it at once, even with the clock standing
    stepSeconds(1.3f); // the hint flies in and the marker shows
    ASSERT_EQ(layer->hintIndex, 0);
    EXPECT_TRUE(LayerFind::isCanTiming());
    EXPECT_EQ(childrenOfKind(layer->imageUp, ObjEffectExp::kHintMarker), 1);

    // Holds the clock until released. The 20 seconds stepped meanwhile are well beyond the
    // cooldown, yet the button must stay off.
    ClockHold pause(ClockStop::Pause);
    stepSeconds(20);
    EXPECT_FALSE(layer->btHint->isTouchEnabled());
    pause.release();
    // Seven seconds of running clock are not enough and ten are, so the cooldown ends between the
    // two checks.
    stepSeconds(7);
    EXPECT_FALSE(layer->btHint->isTouchEnabled());
    EXPECT_EQ(soundCount("soundfind/hint_apper.mp3"), 0u);
    stepSeconds(3);
    EXPECT_TRUE(layer->btHint->isTouchEnabled());
    EXPECT_TRUE(layer->btHint->isBright());
    EXPECT_EQ(soundCount("soundfind/hint_apper.mp3"), 1u);
    // With the marker shown the button asks for nothing.
    tap(kHintButton);
    // Still the one request from the start: the button is on again, but a tap does not pay for a
    // second hint while the marker shows.
    EXPECT_EQ(adCallCount("showRewardAd 3"), 1u);
}

TEST_F(PlayTest, HintAndExtraTimeWithoutAVideoShowTheNotice)
{
    // With no video to offer, a tap must neither request one nor stop the clock, and the button
    // must stay usable.
    rewardAdReady = false;
    ASSERT_NE(startLevel(57), nullptr);
    tap(kHintButton);
    EXPECT_EQ(adCallCount("showRewardAd 3"), 0u);
    EXPECT_TRUE(layer->btHint->isTouchEnabled());
    EXPECT_EQ(childrenOfKind(layer->uiTop, ObjEffectExp::kNoVideo), 1);
    // Below the 15-second mark, so the extra-time button comes in and can be tapped.
    layer->timeLeft = 10;
    stepSeconds(0.5f);
    tap(kAddTimeButton);
    EXPECT_EQ(adCallCount("showRewardAd 4"), 0u);
    // The first notice is still playing 0.5 seconds on, so there are two.
    EXPECT_EQ(childrenOfKind(layer->uiTop, ObjEffectExp::kNoVideo), 2);
    EXPECT_TRUE(LayerFind::isCanTiming());
    // The notice plays once and goes.
    stepSeconds(1.5f);
    EXPECT_EQ(childrenOfKind(layer->uiTop, ObjEffectExp::kNoVideo), 0);
}

TEST_F(PlayTest, ExtraTimeThroughAVideo)
{
    ASSERT_NE(startLevel(57), nullptr);
    layer->timeLeft = 10;
    stepSeconds(0.5f);
    // The tap asks for the video, stops the clock and puts the button 300 above its resting place.
    tap(kAddTimeButton);
    EXPECT_EQ(adCallCount("showRewardAd 4"), 1u);
    EXPECT_FALSE(LayerFind::isCanTiming());
    EXPECT_EQ(layer->btAddTime->getPosition(), layer->btAddTimePos + Vec2(0, 300));
    const float waiting = layer->timeLeft;
    stepSeconds(3);
    EXPECT_FLOAT_EQ(layer->timeLeft, waiting);
    ADsControl::writeRewardResult(true, kRewardExtraTime);
    // The step polls the outcome and takes it, which sets the reward id back to -1 so that it is
    // not paid twice.
    step();
    EXPECT_EQ(ADsControl::curVideoRewardID, -1);
    stepSeconds(1.3f);
    EXPECT_TRUE(LayerFind::isCanTiming());
    // The clock stood while the video ran, so the time is the value at the tap plus 60. The
    // tolerance covers the steps that run after the clock starts again.
    EXPECT_NEAR(layer->timeLeft, waiting + 60, 0.2);
    EXPECT_EQ(soundCount("soundfind/gettask.mp3"), 1u);
    step();
    // More than a minute is left again, so the offer is withdrawn on the next display refresh.
    EXPECT_FALSE(layer->btAddTime->isVisible());
}

// The button asks whether a video is there, and the request asks again. When the second answer is
// no, or throws, the tap must leave no trace but the notice: the clock runs and the button is
// where it was.
TEST_F(PlayTest, ARefusedVideoRequestLeavesTheLevelPlayableAndSaysSo)
{
    struct Case {
        const char* name;
        bool extraTime;   // the extra-time button, else the hint
        bool unreachable; // the service fails the request's query, else answers no
    };
    for (Case c : {Case{"extra time, video gone", true, false}, Case{"extra time, service lost", true, true},
                   Case{"hint, video gone", false, false}, Case{"hint, service lost", false, true}}) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(startLevel(57), nullptr);
        layer->timeLeft = 12;
        stepSeconds(0.5f); // the extra-time button drops in
        engine::Button* button = c.extraTime ? layer->btAddTime : layer->btHint;
        const Vec2 place = button->getPosition();
        // Cleared in each pass, so the request counts below do not include the pass before.
        adCalls.clear();
        // A video for the button's check, none left when the request asks again.
        int asked = 0;
        // Replaces the scripted answer. The handler refers to this pass's asked and c, so it must
        // not be used after the pass; scriptAdService() further down puts the regular answers
        // back.
        registry->add(kQMAdClass, "hasRewardAd", "()Z", [&](std::span<const engine::JniValue>) {
            adCalls.push_back("hasRewardAd");
            if (++asked == 1) return engine::JniValue(true);
            if (c.unreachable) throw std::runtime_error("the service is gone");
            return engine::JniValue(false);
        });

        tap(c.extraTime ? kAddTimeButton : kHintButton);
        // Two queries prove that the tap got past the button's own check and was turned down at
        // the request.
        EXPECT_EQ(asked, 2);
        EXPECT_EQ(adCallCount("showRewardAd 3") + adCallCount("showRewardAd 4"), 0u);
        EXPECT_TRUE(LayerFind::isCanTiming());
        EXPECT_EQ(childrenOfKind(layer->uiTop, ObjEffectExp::kNoVideo), 1);
        EXPECT_TRUE(button->isVisible());
        EXPECT_EQ(button->getPosition(), place);
        EXPECT_TRUE(button->isTouchEnabled());
        EXPECT_TRUE(button->isBright());
        const float running = layer->timeLeft;
        stepSeconds(1);
        // A second of steps should cost about a second; the margin of 0.5 leaves room for rounding
        // to whole steps.
        EXPECT_LT(layer->timeLeft, running - 0.5f) << "the clock was left stopped";

        // The offer stands: with a video the same button asks for it.
        scriptAdService();
        tap(c.extraTime ? kAddTimeButton : kHintButton);
        EXPECT_EQ(adCallCount(c.extraTime ? "showRewardAd 4" : "showRewardAd 3"), 1u);
    }
}

// The outcome of a video may arrive after the time has run out. It has to be taken from the slot,
// or it would wait there for a later poll, but it may neither revive the level nor end it a second
// time.
TEST_F(PlayTest, AnExtraTimeOutcomeAfterTheLevelWasLostChangesNothing)
{
    for (bool earned : {true, false}) {
        SCOPED_TRACE(earned ? "earned" : "failed");
        ASSERT_NE(startLevel(57), nullptr);
        layer->timeLeft = 0.1f;
        stepSeconds(0.2f);
        ASSERT_TRUE(layer->isTimeUp);
        // The time has just run out and its fail is still to come. With the log cleared here, the
        // count of one below is that fail, and a second would show.
        logLines.clear();
        ADsControl::writeRewardResult(earned, kRewardExtraTime);
        step();
        EXPECT_EQ(ADsControl::curVideoRewardID, -1) << "taken, and dropped";
        stepSeconds(2);
        EXPECT_TRUE(layer->isTimeUp);
        // The time left stops at exactly 0, neither below it nor raised by the reward.
        EXPECT_EQ(layer->timeLeft, 0);
        EXPECT_FALSE(LayerFind::isCanTiming());
        EXPECT_EQ(soundCount("soundfind/gettask.mp3"), 0u);
        EXPECT_EQ(std::count_if(logLines.begin(), logLines.end(),
                                [](const std::string& line) {
                                    return line.find("map id 57 failed") != std::string::npos;
                                }),
                  1)
            << "one fail screen";
    }
}

// Both reward ids for lives add three, and the new number must be in the save by the time the poll
// returns.
TEST_F(PlayTest, ThreeLivesFromAVideoAreSavedAsTheyAreCredited)
{
    struct Case {
        int id, before;
    };
    for (Case c : {Case{kRewardLivesMenu, 0}, Case{kRewardLivesMap, 2}}) {
        SCOPED_TRACE(c.id);
        ASSERT_NE(startLevel(57), nullptr);
        // The second case starts from 2 and expects 5, so the three are added to the lives and do
        // not replace them.
        uiData::HpNum = c.before;
        ADsControl::writeRewardResult(true, c.id);
        step();
        EXPECT_EQ(uiData::HpNum, c.before + 3);
        // Killed now: the next start reads what the save holds.
        uiData::HpNum = -1;
        // Overwrites the -1 with the saved value; the check fails if the credit had changed the
        // number in memory only.
        uiRms::readRMS();
        EXPECT_EQ(uiData::HpNum, c.before + 3);
    }
}

// The level takes the ids 3, 4, 6 and 7 from the slot and leaves 0 and 2 where they are.
TEST_F(PlayTest, VideoOutcomesByRewardId)
{
    struct Case {
        int id;
        bool earned;
        bool taken;
        int lives; // after the poll, from 2
    };
    for (Case c :
         {Case{3, false, true, 2}, Case{4, false, true, 2}, Case{6, true, true, 5}, Case{7, true, true, 5},
          Case{7, false, true, 2}, Case{0, true, false, 2}, Case{2, true, false, 2}}) {
        SCOPED_TRACE(testing::Message() << c.id << (c.earned ? " earned" : " failed"));
        ASSERT_NE(startLevel(57), nullptr);
        uiData::HpNum = 2;
        // Together with the next two lines this sets up a switched-off hint button, a held clock
        // and an expired time, so that each effect of an outcome is visible. A failed 3 gives the
        // button back; a failed 4 lets the clock run and clears isTimeUp; the others touch none of
        // these.
        layer->btHint->setEnabled(false);
        layer->videoHold = ClockHold(ClockStop::Video); // as while a video for extra time plays
        layer->isTimeUp = true;
        const float before = layer->timeLeft;
        ADsControl::writeRewardResult(c.earned, c.id);
        step();
        // An outcome that was not taken keeps its id in the slot for whoever it is meant for.
        EXPECT_EQ(ADsControl::curVideoRewardID, c.taken ? -1 : c.id);
        EXPECT_EQ(uiData::HpNum, c.lives);
        EXPECT_EQ(layer->btHint->isTouchEnabled(), c.id == 3);
        EXPECT_EQ(LayerFind::isCanTiming(), c.id == 4);
        EXPECT_EQ(layer->isTimeUp, c.id != 4);
        // No case here may add time, and the step that lets the clock go again does not yet count
        // down.
        EXPECT_FLOAT_EQ(layer->timeLeft, before);
        // Empties the slot, because the ids left untaken would otherwise still be there in the
        // next pass.
        ADsControl::resetForTests();
    }
}

// Slots are filled in the order of finding, not by block number: block 3 is tapped first and goes
// to slot 0.
TEST_F(PlayTest, TwoQuickFindsFlyToSlotsZeroAndOne)
{
    ASSERT_NE(startLevel(57), nullptr);
    tap(blockCentre(3));
    // Six steps between the taps keep the two landings apart, so the moment with exactly one
    // landed can be checked.
    step(6);
    tap(blockCentre(0));
    stepSeconds(0.2f);
    // The flight has not landed yet, and neither the count nor the sound may come before it does.
    EXPECT_EQ(layer->landedCount, 0);
    EXPECT_EQ(soundCount("soundfind/gettask.mp3"), 0u);
    stepSeconds(0.75f);
    EXPECT_EQ(layer->landedCount, 1);
    EXPECT_FALSE(layer->slotOff[0]->isVisible());
    EXPECT_TRUE(layer->slotOn[0]->isVisible());
    EXPECT_TRUE(layer->slotClue[0]->isVisible());
    EXPECT_TRUE(layer->slotOff[1]->isVisible());
    stepSeconds(0.1f);
    EXPECT_EQ(layer->landedCount, 2);
    EXPECT_TRUE(layer->slotOn[1]->isVisible());
    EXPECT_FALSE(layer->slotOn[2]->isVisible());
    // The "2/5" label is written by the display refresh, so it needs one step after the landing.
    step();
    EXPECT_EQ(layer->labelTaskNum->getString(), "2/5");
    EXPECT_EQ(soundCount("soundfind/gettask.mp3"), 2u);
}

// A slot is reserved at the tap, not at the landing. The clue is tapped first and keeps slot 0
// although the plain find, tapped later, lands in slot 1 before it.
TEST_F(PlayTest, ClueFlightLeavesLaterAndItsPictureGoesToItsOwnSlot)
{
    ASSERT_NE(startLevel(57), nullptr);
    tap(blockCentre(1)); // clue 3: its flight starts after 1.3 s
    step();
    tap(blockCentre(0)); // plain: after 0.2 s, so it lands first
    // The plain flight starts after 0.2 s and is down 1.0 s after its tap, so 1.05 s is just
    // enough. The clue starts at 1.3 s and needs about as long in the air, which puts its landing
    // near 2.1 s.
    stepSeconds(1.05f);
    EXPECT_EQ(layer->landedCount, 1);
    EXPECT_TRUE(layer->slotOn[1]->isVisible());
    EXPECT_FALSE(layer->slotOn[0]->isVisible());
    // The picture widths tell the textures apart: 30 for a slot's own picture and 36 for the
    // clue's.
    EXPECT_EQ(layer->slotClue[1]->getTexture()->width(), 30); // the plain slot keeps its picture
    stepSeconds(1.1f);
    EXPECT_EQ(layer->landedCount, 2);
    EXPECT_TRUE(layer->slotOn[0]->isVisible());
    EXPECT_EQ(layer->slotClue[0]->getTexture()->width(), 36); // res/dfstory_5/task_club_3.png
    EXPECT_EQ(layer->slotClue[1]->getTexture()->width(), 30);
}

// The win is not shown the moment the last find lands; it follows after a delay, and for map 28
// after an interstitial.
TEST_F(PlayTest, WinAfterOneSecondAndTheChapterPassAtOnce)
{
    struct Case {
        int mapId;
        bool fullAd;
        const char* expected;
        size_t interstitials;
    };
    for (Case c : {Case{28, true, "win for map id 28", 1}, Case{2, true, "win for map id 2", 0},
                   Case{35, false, "win for map id 35", 0}}) {
        SCOPED_TRACE(c.mapId);
        fullAdReady = c.fullAd;
        adCalls.clear();
        ASSERT_NE(startLevel(c.mapId), nullptr);
        for (int i = 0; i < layer->diffCount; ++i) tap(blockCentre(i));
        // Cleared after the taps, so the lines checked below come from the end of the level.
        logLines.clear();
        stepSeconds(1.0f);
        EXPECT_TRUE(layer->isGameOver);
        EXPECT_FALSE(LayerFind::isCanTiming());
        // The last digits here are 8, 2 and 5, so this is false for these maps, and the win must
        // not be logged yet at the first check.
        const bool chapterEnd = c.mapId % 10 == 9;
        EXPECT_EQ(logged(c.expected), chapterEnd);
        stepSeconds(1.2f); // the win, after the ad lead-in where there is one
        EXPECT_TRUE(logged(c.expected));
        EXPECT_EQ(adCallCount("showFullAd 2"), c.interstitials);
        // The service is asked once in each of these cases, but the ad is shown for map 28 alone.
        // For map 2 one is ready and is still not shown.
        EXPECT_EQ(adCallCount("hasFullAd 2"), chapterEnd ? 0u : 1u);
        EXPECT_FALSE(logged("failed"));
    }
}

// The chapter pass itself comes at once (tests/game_screens, on the real
// layouts); the play fixtures have no layout for it, so it cannot be made here.
TEST_F(PlayTest, AChapterPassThatCannotBeMadeLeadsToTheWinScreen)
{
    // Map 29 ends in 9 and so calls for the chapter pass. When that screen cannot be made, the
    // level must not get stuck: it falls back to the ordinary win after the usual delay.
    ASSERT_NE(startLevel(29), nullptr);
    for (int i = 0; i < layer->diffCount; ++i) tap(blockCentre(i));
    stepSeconds(1.0f);
    EXPECT_TRUE(logged("chapter pass for map id 29: the screen could not be made"));
    EXPECT_FALSE(logged("win for map id 29"));
    stepSeconds(1.2f);
    EXPECT_TRUE(logged("win for map id 29"));
}

// What counts is that the last difference was tapped in time. The flight needs about a second, and
// the 0.1 s left runs out under it, but the level is still won when it lands.
TEST_F(PlayTest, FindingEverythingInTimeWinsWhenTheLastFlightLandsAfterTheTimeRanOut)
{
    ASSERT_NE(startLevel(28), nullptr);
    layer->timeLeft = 0.1f;
    tap(blockCentre(0));
    stepSeconds(0.5f);
    // The state in between: the time is up, yet the result stays open while the flight is in the
    // air.
    EXPECT_TRUE(layer->isTimeUp);
    EXPECT_FALSE(layer->isGameOver);
    stepSeconds(0.6f); // the flight lands
    EXPECT_TRUE(layer->isGameOver);
    stepSeconds(2);
    EXPECT_TRUE(logged("win for map id 28"));
    EXPECT_FALSE(logged("fail for map id 28"));
}

// Map 2 has two differences and one is tapped. Its flight still lands after the time is up and is
// counted, but with the other one left the level is lost.
TEST_F(PlayTest, TimeRunningOutWithADifferenceLeftFails)
{
    ASSERT_NE(startLevel(2), nullptr);
    layer->timeLeft = 0.1f;
    tap(blockCentre(0));
    stepSeconds(3);
    EXPECT_EQ(layer->landedCount, 1);
    EXPECT_FALSE(layer->isGameOver);
    EXPECT_TRUE(logged("fail for map id 2"));
    EXPECT_FALSE(logged("win for map id 2"));
}

// The marks of what was missed, in picture coordinates, in the order of the children.
static std::vector<engine::Vec2> missedMarksIn(engine::Node* image)
{
    // Keeps the order of the children, so two results can be compared as whole lists.
    std::vector<engine::Vec2> at;
    for (const auto& child : image->getChildren())
        if (child->getTag() == LayerFind::kMissedMarkTag) at.push_back(child->getPosition());
    return at;
}

TEST_F(PlayTest, WhenTheTimeRunsOutTheDifferencesNotFoundAreMarkedInBothPictures)
{
    ASSERT_NE(startLevel(57), nullptr); // five differences
    tap(blockCentre(0));
    tap(blockCentre(3, false));
    stepSeconds(2.5f);
    // 0.3 s later there are still 0.2 s left and no mark may show; another 0.3 s takes the clock
    // past zero.
    layer->timeLeft = 0.5f;
    stepSeconds(0.3f);
    EXPECT_TRUE(missedMarksIn(layer->imageUp).empty()) << "nothing is shown while the clock runs";

    stepSeconds(0.3f);
    ASSERT_TRUE(layer->isTimeUp);
    std::vector<engine::Vec2> expected;
    // Blocks 0 and 3 were tapped, so of the five these three remain.
    for (int i : {1, 2, 4}) {
        engine::Node* block = layer->blocks[size_t(i)].get();
        const engine::Size size = block->getContentSize();
        // Half the size is added to the block's position, because the mark belongs at its centre.
        expected.push_back(block->getPosition() + engine::Vec2(size.width / 2, size.height / 2));
    }
    EXPECT_EQ(missedMarksIn(layer->imageUp), expected);
    EXPECT_EQ(missedMarksIn(layer->imageDown), expected);
    // The marks come first and the fail about a second later, which gives the player time to see
    // them.
    EXPECT_FALSE(logged("fail for map id 57"));
    stepSeconds(1.0f);
    EXPECT_TRUE(logged("fail for map id 57")) << "the fail follows as before";
    EXPECT_EQ(missedMarksIn(layer->imageUp).size(), 3u);
}

// The tap came before the end but its flight was still in the air when the time ran out. A find
// counts from the tap, so it must not be marked as missed.
TEST_F(PlayTest, NoMissedMarksWhenEverythingWasFoundBeforeTheTimeRanOut)
{
    ASSERT_NE(startLevel(28), nullptr);
    layer->timeLeft = 0.1f;
    tap(blockCentre(0));
    stepSeconds(2);
    EXPECT_TRUE(layer->isTimeUp);
    EXPECT_TRUE(missedMarksIn(layer->imageUp).empty());
    EXPECT_TRUE(missedMarksIn(layer->imageDown).empty());
}

TEST_F(PlayTest, PauseButtonOpensThePauseEntryPoint)
{
    ASSERT_NE(startLevel(57), nullptr);
    // Drops the sounds of the level's start, so the count below is the button's click alone.
    sounds->clear();
    tap(kPauseButton);
    EXPECT_TRUE(logged("pause for map id 57"));
    EXPECT_EQ(soundCount("soundfind/click.mp3"), 1u);
}

// A video that fails gives no time and costs none: the clock goes on, but the offer is not made a
// second time in this level.
TEST_F(PlayTest, FailedExtraTimeVideoRestartsTheClockWithTheButtonOutOfSight)
{
    ASSERT_NE(startLevel(57), nullptr);
    layer->timeLeft = 12;
    stepSeconds(0.5f);
    tap(kAddTimeButton);
    ASSERT_EQ(adCallCount("showRewardAd 4"), 1u);
    ADsControl::writeRewardResult(false, kRewardExtraTime);
    step();
    EXPECT_TRUE(LayerFind::isCanTiming());
    // Longer than the drop-in takes, so the button would be back in place by now if it were
    // offered again.
    stepSeconds(2);
    // Not offered again in this level: the button waits above the screen.
    EXPECT_EQ(layer->btAddTime->getPosition(), layer->btAddTimePos + Vec2(0, 300));
    EXPECT_EQ(soundCount("soundfind/time_down.mp3"), 1u);
    // Taps the place where the button used to stand. The button is 300 higher, so no new request
    // follows.
    tap(kAddTimeButton);
    EXPECT_EQ(adCallCount("showRewardAd 4"), 1u);
}

// Both differences are tapped but neither has landed. The hint tap must see that there is nothing
// left to point at and not even ask for a video.
TEST_F(PlayTest, NoHintOnceEverythingIsFound)
{
    ASSERT_NE(startLevel(2), nullptr);
    tap(blockCentre(0));
    tap(blockCentre(1));
    tap(kHintButton);
    EXPECT_EQ(adCallCount("hasRewardAd"), 0u);
    EXPECT_TRUE(layer->btHint->isTouchEnabled());
    stepSeconds(1.5f);
    EXPECT_TRUE(layer->isGameOver);
    EXPECT_FALSE(LayerFind::isCanTiming());
}

// A landing hint normally sets the clock running again. Here the find lands first, at 1.0 s, and
// wins the level; the hint needs 1.2 s and must leave the clock stopped.
TEST_F(PlayTest, HintLandingAfterTheWinLeavesTheClockStopped)
{
    ASSERT_NE(startLevel(28), nullptr);
    tap(kHintButton);
    tap(blockCentre(0)); // its flight lands after 1.0 s
    ADsControl::writeRewardResult(true, kRewardHint);
    step();             // the hint starts flying (1.2 s)
    stepSeconds(1.05f); // the find's flight lands first: won
    ASSERT_TRUE(layer->isGameOver);
    stepSeconds(0.5f); // then the hint lands
    EXPECT_FALSE(LayerFind::isCanTiming());
}

TEST_F(PlayTest, LevelStartedWithoutTheMenuStillReceivesVideoOutcomes)
{
    // The precondition of the test: nobody has set the callback, so the one found after startLevel
    // is the level's own.
    ASSERT_EQ(QMAdSDK::rewardAdCallback_, nullptr);
    ASSERT_NE(startLevel(57), nullptr);
    ASSERT_NE(QMAdSDK::rewardAdCallback_, nullptr);
    tap(kHintButton);
    // Goes through the callback, where the other tests write the outcome with ADsControl directly,
    // so this also covers the path from the service to the poll.
    QMAdSDK::rewardAdCallback_(true, kRewardHint); // as the ad service reports it
    step();
    stepSeconds(1.3f);
    EXPECT_EQ(layer->hintIndex, 0);
    // A writer already in the slot is left as it is.
    int calls = 0;
    // Refers to the local counter, so it has to be taken out of the static slot before the test
    // ends, as the last line does.
    QMAdSDK::rewardAdCallback_ = [&calls](bool, int) { ++calls; };
    ASSERT_NE(startLevel(35), nullptr);
    QMAdSDK::rewardAdCallback_(true, kRewardHint);
    // The one call reached the test's writer, so starting another level did not replace it.
    EXPECT_EQ(calls, 1);
    QMAdSDK::rewardAdCallback_ = nullptr;
}

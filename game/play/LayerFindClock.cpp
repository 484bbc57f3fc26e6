// The play scene's clock and referee: the frame step, the countdown and its
// display, the top-bar buttons, hints, extra time, the slots, win and fail.
#include "engine/core/Actions.h"
#include "engine/platform/Log.h"
#include "engine/ui/LayoutLoader.h"
#include "game/ads/ADsControl.h"
#include "game/ads/QMAdSDK.h"
#include "game/app/LayerBase.h"
#include "game/app/ObjEffectExp.h"
#include "game/app/RewardFlight.h"
#include "game/app/uiTools.h"
#include "game/data/uiData.h"
#include "game/data/uiDataTime.h"
#include "game/data/uiRms.h"
#include "game/play/LayerFind.h"
#include "game/play/PlayOverlays.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

using engine::Node;
using engine::RefPtr;
using engine::Vec2;

namespace {

std::string clockText(int minutes, int seconds)
{
    char text[16];
    std::snprintf(text, sizeof text, "%02d.%02d", minutes, seconds);
    return text;
}

} // namespace

void LayerFind::update(float dt)
{
    if (onRewardAdResultAddTimeLogic()) return;
    refreshDisplay();
    if (!isCanTiming() || isTimeUp) return;
    runCountdown(dt);
}

void LayerFind::refreshDisplay()
{
    char found[16];
    std::snprintf(found, sizeof found, "%d/%d", int(landedCount), int(diffCount));
    labelTaskNum->setString(found);

    // The clock never shows less than zero, whatever took the time there.
    const float shown = std::max(timeLeft, 0.0f);
    const int minutes = int(shown / 60);
    const int seconds = int(shown) % 60;
    const std::string text = clockText(minutes, seconds);
    labelTime->setString(text);
    labelTimeRed->setString(text);
    labelTimeRedUp->setString(text);

    if (minutes > 0) {
        labelTime->setVisible(true);
        labelTimeRed->setVisible(false);
        btAddTime->setVisible(false);
        labelTimeRedUp->setVisible(false);
        spriteRed->setVisible(false);
    } else if (seconds > 15) {
        labelTimeRed->setVisible(true);
        spriteRed->setVisible(true);
        labelTime->setVisible(false);
        btAddTime->setVisible(false);
        labelTimeRedUp->setVisible(false);
    } else if (!btAddTime->isVisible() && !isTimeUp && !hasEnded()) {
        btAddTimeAppearDowm();
    }
}

void LayerFind::runCountdown(float dt)
{
    const float old = timeLeft;
    timeLeft = old - dt;
    if (timeLeft <= 0) {
        // The level has ended: no last tick, no hint button coming back.
        onTimeRanOut();
        return;
    }

    const int newSecond = int(timeLeft) % 60;
    const int oldSecond = int(old) % 60;
    const int oldMinute = int(old / 60);
    if (newSecond < 16 && oldMinute == 0 && oldSecond != newSecond) playSound("soundfind/times.mp3");

    hintCooldown -= dt;
    if (hintCooldown <= 0 && !btHint->isTouchEnabled()) {
        playSound("soundfind/hint_apper.mp3");
        uiTools::NodeJumpAction(btHint, 0.2f, 1.2f, 1.0f);
        btHint->setBright(true);
        btHint->setTouchEnabled(true);
    }
}

void LayerFind::onTimeRanOut()
{
    timeLeft = 0;
    isTimeUp = true;
    // Every difference was found before the time ran out and only the last
    // flight is still on its way: the level is won when it lands, so no fail
    // is started. A player who found everything in time has won.
    if (foundCount >= diffCount) return;
    showMissedDifferences();
    DelayShowLayerFail(kOutcomeDelaySeconds);
}

// ---- buttons ----

void LayerFind::menuItemsCallback(engine::Ref* sender, TouchEventType type)
{
    if (!LayerBase::buttonActionDue(sender, type)) return;
    switch (LayerBase::indexOfButton(topButtons, sender)) {
    case 0: showLayerPause(); break;
    case 1:
        // Once every difference is found, or the time is up, there is nothing
        // left to point at: the hint is not given and no video is asked for.
        if (hintIndex != -1 || isGameOver || isTimeUp || foundCount >= diffCount) break;
        if (uiData::curMapID == 0) {
            VideoLogicSuccessBtBuyHint();
        } else if (!QMAdSDK::hasRewardAd()) {
            ObjEffectExp::addShowAdsLoadFail(btHint);
            break;
        } else if (!ShowAdVideo(kRewardHint)) {
            // Gone between the button's check and the request: the button stays.
            ObjEffectExp::addShowAdsLoadFail(btHint);
            break;
        }
        btHint->setBright(false);
        btHint->setTouchEnabled(false);
        hintCooldown = kHintCooldownSeconds;
        break;
    case 2:
        if (isTimeUp || isGameOver) break;
        if (uiData::curMapID != 0 && !QMAdSDK::hasRewardAd()) {
            ObjEffectExp::addShowAdsLoadFail(btAddTime);
            break;
        }
        // Out of sight before the request, which brings it back when it is refused.
        btAddTime->setPosition(btAddTimePos + Vec2(0, kAddTimeHiddenLift));
        ShowBtBuyAddTime();
        break;
    default: break;
    }
}

void LayerFind::menuCloseCallback(engine::Ref* sender, TouchEventType type)
{
    if (!LayerBase::buttonActionDue(sender, type)) return;
    uiTools::uiExitEffect(
        mapRoot, [this](Node*) { removeFromParentAndCleanup(true); }, 0.4f, 0.1f, 0.1f);
}

// ---- rewarded videos ----

bool LayerFind::ShowAdVideo(int rewardId) { return ADsControl::requestRewardVideo(rewardId); }

bool LayerFind::onRewardAdResultAddTimeLogic()
{
    const auto outcome =
        ADsControl::takeReward({kRewardHint, kRewardExtraTime, kRewardLivesMenu, kRewardLivesMap});
    if (!outcome) return false;
    switch (outcome->rewardId) {
    case kRewardHint:
        if (outcome->earned) {
            VideoLogicSuccessBtBuyHint();
        } else {
            btHint->setBright(true);
            btHint->setTouchEnabled(true);
        }
        break;
    case kRewardExtraTime:
        // An outcome that comes after the level has ended changes nothing.
        if (hasEnded()) videoHold.release();
        else if (outcome->earned) addTimeByVideoEndLogic();
        else addTimeByVideoFailLogic();
        break;
    default: // three lives, asked for by the main menu or the level map
        if (outcome->earned) {
            uiData::HpNum += 3;
            uiRms::writeRMS();
        }
        break;
    }
    return true;
}

// ---- hints ----

void LayerFind::VideoLogicSuccessBtBuyHint()
{
    hintFlightHold = ClockHold(ClockStop::HintFlight);
    flyRewardLayout(find_nodes::kFlyingHint.file, topBarPositionOf(btHint), getClueCenterXYInScreen(),
                    [this] { flyBtHintEnd(); });
}

void LayerFind::flyBtHintEnd()
{
    if (hasTeachOverlay()) removeTeachOverlayAndSave();
    addShowHint(false);
    // Only the flight lets go: a pause opened meanwhile, or the level's end,
    // keeps the clock standing.
    hintFlightHold.release();
}

void LayerFind::addShowHint(bool teach)
{
    if (hintIndex != -1) return;
    for (size_t i = 0; i < blocks.size(); ++i) {
        if (foundFlags[i]) continue;
        hintIndex = int32_t(i);
        const Vec2 centre = blockCentre(blocks[i].get());
        addOneShowHint(imageUp, centre, kHintTagUp, teach);
        addOneShowHint(imageDown, centre, kHintTagDown, teach);
        return;
    }
}

// ---- extra time ----

void LayerFind::ShowBtBuyAddTime()
{
    if (hasTeachOverlay()) {
        removeTeachOverlayAndSave();
        runAfter(1.5f, [this] { addShowHint(true); });
    }
    isTimeUp = false;
    if (uiData::curMapID == 0) {
        flyInExtraTime();
        return;
    }
    videoHold = ClockHold(ClockStop::Video);
    if (!ShowAdVideo(kRewardExtraTime)) refuseExtraTime();
}

void LayerFind::refuseExtraTime()
{
    // No video after all (gone since the button's check, or the service out of
    // reach): the clock goes on and the offer stands.
    videoHold.release();
    btAddTime->setPosition(btAddTimePos);
    btAddTime->setVisible(true);
    ObjEffectExp::addShowAdsLoadFail(btAddTime);
}

void LayerFind::addTimeByVideoEndLogic()
{
    isTimeUp = false;
    flyInExtraTime();
    videoHold.release();
}

void LayerFind::flyInExtraTime()
{
    extraTimeFlightHold = ClockHold(ClockStop::ExtraTimeFlight);
    flyRewardLayout(find_nodes::kFlyingExtraTime.file, Vec2(360, 640), topBarPositionOf(labelTime),
                    [this] { addTimeData(); });
}

void LayerFind::flyRewardLayout(const char* file, Vec2 from, Vec2 to, std::function<void()> onArrival)
{
    // Without its picture the reward still comes.
    reward_flight::fly(this, file, from, to, std::move(onArrival), kFlightZOrder);
}

void LayerFind::addTimeByVideoFailLogic()
{
    isTimeUp = false;
    videoHold.release();
}

void LayerFind::addTimeData()
{
    playSound("soundfind/gettask.mp3");
    timeLeft += kExtraSeconds;
    extraTimeFlightHold.release();
    uiTools::NodeJumpAction(labelTime, 0.2f, 1.3f, 1.1f);
}

void LayerFind::btAddTimeAppearDowm()
{
    btAddTime->setVisible(true);
    btAddTime->runAction(engine::Sequence::create({
        engine::MoveTo::create(0.3f, btAddTimePos),
        engine::CallFunc::create([this] { btAddTimeMoveEnd(); }),
    }));
}

void LayerFind::btAddTimeMoveEnd()
{
    playSound("soundfind/time_down.mp3");
    labelTime->setVisible(false);
    labelTimeRed->setVisible(false);
    btAddTime->setVisible(true);
    labelTimeRedUp->setVisible(true);
    spriteRed->setVisible(true);
    uiTools::NodeJumpAction(btAddTime, 0.2f, 1.2f, 1.0f);
}

// ---- slots and outcome ----

void LayerFind::stepPlistFlyEnd(int k)
{
    if (k < 0 || k >= int(slotOff.size())) return;
    playSound("soundfind/gettask.mp3");
    slotOff[size_t(k)]->setVisible(false);
    slotOn[size_t(k)]->setVisible(true);
    // The clue picture goes to the slot of the find itself (k), the slot whose
    // mark just filled, also when an earlier clue's slower flight lands after a
    // later find's: the picture then sits where the player saw its flight go.
    engine::Sprite* clue = slotClue[size_t(k)].get();
    clue->setVisible(true);
    uiTools::playPaticeChildTo(clue, "res/lizi_find/getgood.plist", Vec2(0, 0));
    if (foundClues[size_t(k)] > 0) {
        char picture[64];
        std::snprintf(picture, sizeof picture, "res/dfstory_%d/task_club_%d.png", int(uiData::curMapID / 10),
                      int(foundClues[size_t(k)]));
        clue->setTexture(picture);
    }
    landedCount += 1;
    CheckGameWin();
}

bool LayerFind::CheckGameWin()
{
    if (isGameOver || landedCount < diffCount) return false;
    isGameOver = true;
    endHold = ClockHold(ClockStop::LevelEnded);
    if (!ShowLayerTaskPass()) DelayShowLayerWin(kOutcomeDelaySeconds);
    return true;
}

bool LayerFind::ShowLayerTaskPass()
{
    if (uiData::curMapID % 10 != 9) return false;
    return play_overlays::showTaskPass(this);
}

void LayerFind::DelayShowLayerWin(float seconds)
{
    endHold = ClockHold(ClockStop::LevelEnded);
    runAfter(seconds, [this] { ShowLayerWin(); });
}

void LayerFind::DelayShowLayerFail(float seconds)
{
    endHold = ClockHold(ClockStop::LevelEnded);
    runAfter(seconds, [this] { ShowLayerFail(); });
}

void LayerFind::ShowLayerWin()
{
    if (ADsControl::winInterstitialDue(uiData::curMapID)) {
        ShowWinFullAdPreAni();
        return;
    }
    ShowLayerWinEndOfFullAd();
}

void LayerFind::ShowWinFullAdPreAni()
{
    RefPtr<LayerFind> keep(this);
    play_overlays::showAdLeadIn([keep] { keep->ShowLayerWinEndOfFullAd(); });
}

void LayerFind::ShowLayerWinEndOfFullAd()
{
    engine::log("LayerFind: map id %d won", int(uiData::curMapID));
    play_overlays::showWin(this);
}

void LayerFind::ShowLayerFail()
{
    engine::log("LayerFind: map id %d failed", int(uiData::curMapID));
    play_overlays::showFail(this);
}

void LayerFind::showLayerPause() { play_overlays::showPause(this); }

void LayerFind::ShowLayerClue(int clueNumber) { play_overlays::showClue(this, clueNumber); }

void LayerFind::runAfter(float seconds, std::function<void()> call)
{
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(seconds), engine::CallFunc::create(std::move(call))}));
}

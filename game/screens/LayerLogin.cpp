/*
 * Offers the calendar when a day is due, shows the streak and records the claim. openIfDue saves
 * the offer and then makes the dialog, whose init sets the marks and the claim button from
 * uiData::loginDays. A release of the claim button runs through menuLingquCallback to claim, which
 * saves first and then plays the animation; onClaimShown finishes with the present. day_ and
 * openedOnDay_ are fixed in init, so a dialog left open past midnight still claims for the day it
 * was opened on.
 */
#include "game/screens/LayerLogin.h"

#include "engine/platform/Log.h"
#include "engine/ui/Timeline.h"
#include "game/app/uiTools.h"
#include "game/data/LoginCalendar.h"
#include "game/data/MyDate.h"
#include "game/data/uiData.h"
#include "game/data/uiRms.h"
#include "game/screens/LayerClue.h"

#include <string>

using engine::Button;
using engine::Node;
using engine::Ref;

namespace {

// This order counts among the parent's children, the next one among the dialog's own.
constexpr int kDialogZOrder = 9999;
constexpr int kPresentZOrder = 9999;

} // namespace

LayerLogin* LayerLogin::openIfDue(Node* parent)
{
    if (!parent) return nullptr;
    uiData::getInstance();
    const int32_t today = calendar::today();
    // 0 means that nothing is due; any other result is the day of the streak that init gets.
    const int day = LoginCalendar::dueDay(today);
    if (day == 0) return nullptr;
    // Taken and saved ahead of the dialog, so the offer counts as made even when create fails
    // below.
    LoginCalendar::takeOffer(today, day);
    uiRms::writeRMS(); // offered once a day, also over a restart
    engine::RefPtr<LayerLogin> login = create(day);
    if (!login) {
        engine::log("LayerLogin: the calendar for day %d could not be made", day);
        return nullptr;
    }
    parent->addChild(login, kDialogZOrder);
    // The local reference ends here, so the returned pointer is good only as long as the parent
    // keeps its child.
    return login.get();
}

bool LayerLogin::init(int day)
{
    if (!LayerBase::init()) return false;
    if (day < 1 || day > LoginCalendar::kStreakDays) {
        engine::log("LayerLogin: no day %d in a streak of 7", day);
        return false;
    }
    day_ = day;
    openedOnDay_ = calendar::today();

    // Scaled about the centre of the screen, where the card stands.
    const engine::Size size = getContentSize();
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    setPosition(size.width / 2, size.height / 2);

    addBlackDimmer();
    if (!loadLayout(kLayoutFile)) return false;
    if (uiData::mobile_NeedUpUI)
        rootNode->setPositionY(rootNode->getPositionY() + float(uiData::mobileOffY / 2));

    Button* close = bindButton(login_nodes::kClose, closeCallback());
    claimButton_ = bindButton(login_nodes::kClaim, [this](Ref* sender, TouchEventType type) {
        // Holds the dialog until the handler has returned, whatever the handler sets off.
        engine::RefPtr<LayerLogin> keep(this);
        menuLingquCallback(sender, type);
    });
    panelGet_ = uiTools::seekNodeByName(rootNode, login_nodes::kCalendar);
    effectOpen_ = uiTools::seekNodeByName(panelGet_, login_nodes::kClaimEffect.name);
    effectCurrent_ = uiTools::seekNodeByName(panelGet_, login_nodes::kCurrentDayEffect.name);
    if (!close || !claimButton_ || !effectOpen_ || !effectCurrent_) {
        engine::log("LayerLogin: %s lacks %s, %s or %s's %s or %s", kLayoutFile, login_nodes::kClose.name,
                    login_nodes::kClaim.name, login_nodes::kCalendar, login_nodes::kClaimEffect.name,
                    login_nodes::kCurrentDayEffect.name);
        return false;
    }
    effectOpen_->setVisible(false);
    currentDayTimeline_ = uiTools::playTimeLineAni(rootNode, kCurrentDayAnimation, true);

    for (int n = 1; n <= LoginCalendar::kStreakDays; ++n) {
        Node* mark = claimedMark(n);
        if (!mark) {
            engine::log("LayerLogin: %s has no %s", kLayoutFile, login_nodes::kClaimedMarks.name(n).c_str());
            return false;
        }
        // With loginDays 3 and day_ 4, marks 1 to 3 are shown, mark 4 stays hidden and both
        // effects are moved onto it.
        mark->setVisible(n <= uiData::loginDays);
        if (n == day_) {
            uiTools::movePositionTo(effectCurrent_, mark);
            uiTools::movePositionTo(effectOpen_, mark);
        }
    }

    // Claimed already: this day of the streak, or anything today (a second
    // dialog on the same day, or a clock set back behind the last claim).
    if (day_ == uiData::loginDays || LoginCalendar::claimTakenFor(openedOnDay_))
        claimButton_->setEnabled(false);

    // The loop above and the day buttons have to cover the same days; changing just one of the two
    // counts stops the build.
    static_assert(login_nodes::kDayButtons.count() == LoginCalendar::kStreakDays);
    dayButtons_ = bindNumberedButtons(login_nodes::kDayButtons, itemsCallback());
    uiTools::uiOpenEffect(this, nullptr, 0.4f, 0.3f, 0.3f);
    return true;
}

Node* LayerLogin::claimedMark(int day) const
{
    return uiTools::seekNodeByName(panelGet_, login_nodes::kClaimedMarks.name(day));
}

// The result is dropped on purpose: the call is made for its press effect and click.
void LayerLogin::menuItemsCallback(Ref* sender, TouchEventType type) { buttonActionDue(sender, type); }

void LayerLogin::menuCloseCallback(Ref* sender, TouchEventType type)
{
    // closing_ is never reset, so the exit effect starts once, and menuLingquCallback refuses a
    // claim while the dialog is leaving.
    if (!buttonActionDue(sender, type) || closing_) return;
    closing_ = true;
    closeWithExitEffect();
}

void LayerLogin::menuLingquCallback(Ref* sender, TouchEventType type)
{
    // buttonActionDue stands first so that it gets the touch events even when the button is
    // disabled or the dialog is closing; the other conditions only decide about the claim.
    if (!buttonActionDue(sender, type) || !claimButton_->isEnabled() || closing_) return;
    claim();
}

void LayerLogin::claim()
{
    // menuLingquCallback tests this state, so a second release cannot claim again.
    claimButton_->setEnabled(false);
    // The claim is kept before it is shown: closing the dialog or leaving the
    // game during the animation loses nothing.
    LoginCalendar::recordClaim(day_, openedOnDay_);
    uiRms::writeRMS();

    effectOpen_->setVisible(true);
    // Started looping, but meant to be seen once: at the first last frame onClaimShown stops the
    // effect and hides it.
    claimTimeline_ = uiTools::playTimeLineAni(effectOpen_, kClaimAnimation, true);
    // The claim is saved already, so without an animation the mark and the present follow at once.
    if (!claimTimeline_) {
        engine::log("LayerLogin: %s has no animation", kClaimAnimation);
        onClaimShown();
        return;
    }
    claimTimeline_->setFrameEventCallback([this](const engine::FrameEvent& event) {
        if (event.name != kParticleEvent) return;
        // The day's mark, looked up again from the root.
        Node* mark = uiTools::seekNodeByName(rootNode, login_nodes::kClaimedMarks.name(day_));
        uiTools::playPaticePosTo(mark, kClaimParticles, engine::Vec2());
    });
    claimTimeline_->setLastFrameCallback([this] { onClaimShown(); });
}

void LayerLogin::onClaimShown()
{
    // Reached from the timeline's last frame or straight from claim. The flag lets the first call
    // through, so a looping timeline cannot bring a second present.
    if (claimShown_) return;
    claimShown_ = true;
    engine::RefPtr<LayerLogin> keep(this);
    if (claimTimeline_) {
        // Both callbacks hold a bare this; once cleared, the timeline cannot call into the dialog
        // any more.
        claimTimeline_->clearFrameEventCallback();
        claimTimeline_->clearLastFrameCallback();
    }
    effectOpen_->setVisible(false);
    effectOpen_->stopAllActions();
    if (Node* mark = claimedMark(day_)) mark->setVisible(true);
    engine::RefPtr<LayerClue> present = LayerClue::create(0, 1);
    if (present) addChild(present, kPresentZOrder);
    else engine::log("LayerLogin: the present could not be shown");
}

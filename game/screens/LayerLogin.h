#pragma once
// The seven-day login calendar: the days of the current streak already
// claimed, a mark on the day it was opened for, and the claim of that day,
// once, with a stamp animation, a particle burst and a present (the clue
// screen). The claim is recorded and saved when the claim button is released;
// the animation then shows it. The day rule is LoginCalendar's.
#include "engine/ui/Timeline.h"
#include "game/app/LayerBase.h"
#include "game/screens/LayerLoginNodes.h"

#include <vector>

class LayerLogin : public LayerBase {
public:
    static engine::RefPtr<LayerLogin> create(int day) { return engine::makeRef<LayerLogin>(day); }

    static constexpr const char* kLayoutFile = login_nodes::kLayout.file;
    static constexpr const char* kCurrentDayAnimation = login_nodes::kCurrentDayAnimation;
    static constexpr const char* kClaimAnimation = login_nodes::kClaimAnimation;
    static constexpr const char* kClaimParticles = "res/lizi/linquwancheng.plist";
    static constexpr const char* kParticleEvent = login_nodes::kClaimOpened;

    // The daily reward: the main menu calls this once when it is created. On the
    // first visit of a new calendar day it adds the calendar for the next day of
    // the streak over the parent and returns it; otherwise null.
    static LayerLogin* openIfDue(engine::Node* parent);

    // `day` is the day of the streak, 1..7; any other makes no dialog.
    bool init(int day);

    void menuLingquCallback(engine::Ref* sender, TouchEventType type);
    void menuCloseCallback(engine::Ref* sender, TouchEventType type) override;
    // The seven day buttons: the press effect and the click, nothing more.
    void menuItemsCallback(engine::Ref* sender, TouchEventType type) override;

    int getDay() const { return day_; }
    engine::Button* claimButton() const { return claimButton_; }

private:
    using LayerBase::init; // the screen is made only with its arguments

    engine::Node* claimedMark(int day) const;
    void claim();
    void onClaimShown();

    int day_ = 0;
    int32_t openedOnDay_ = 0; // the calendar day the dialog was made on; the claim is for it
    bool closing_ = false;
    bool claimShown_ = false;
    engine::Node* panelGet_ = nullptr;
    engine::Node* effectOpen_ = nullptr;    // "ProjectNode_eff_open"
    engine::Node* effectCurrent_ = nullptr; // "ProjectNode_eff_cur"
    engine::Button* claimButton_ = nullptr;
    engine::RefPtr<engine::Timeline> currentDayTimeline_;
    engine::RefPtr<engine::Timeline> claimTimeline_;
    std::vector<engine::RefPtr<engine::Button>> dayButtons_;
};

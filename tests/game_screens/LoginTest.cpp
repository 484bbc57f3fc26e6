// The daily login calendar on the shipped layouts: its three starting states,
// the claim with its particle burst and present, and the day rule over
// midnight, a skipped day and a clock set back, read back from the save file.
#include "tests/game_screens/DialogTestSupport.h"

#include "engine/ui/ParticleSystem.h"
#include "game/data/LoginCalendar.h"
#include "game/data/MyDate.h"
#include "game/data/SaveLayout.h"
#include "game/screens/LayerClue.h"
#include "game/screens/LayerLogin.h"
#include "game/screens/LayerMainUI.h"

namespace {

class LoginTest : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        menu = engine::Scene::create();
        runScene(menu);
    }
    LayerLogin* open(int day)
    {
        engine::RefPtr<LayerLogin> login = LayerLogin::create(day);
        if (!login) return nullptr;
        menu->addChild(login, 9999);
        settle();
        return login.get();
    }
    // A visit of the main menu: the reward offered then, or null.
    LayerLogin* visit()
    {
        LayerLogin* login = LayerLogin::openIfDue(menu.get());
        if (login) settle();
        return login;
    }
    static engine::Node* mark(LayerLogin* login, int day)
    {
        return find(login, "yilingqu_" + std::to_string(day));
    }
    static std::vector<int> marksShown(LayerLogin* login)
    {
        std::vector<int> shown;
        for (int n = 1; n <= 7; ++n)
            if (mark(login, n) && mark(login, n)->isVisible()) shown.push_back(n);
        return shown;
    }
    // Claims and plays the stamp animation (50 frames) to its end.
    void claim(LayerLogin* login)
    {
        tapNode(login->claimButton());
        stepSeconds(1);
    }
    // Visits, claims what is offered and closes; the day claimed, 0 when none was offered.
    int visitAndClaim()
    {
        LayerLogin* login = visit();
        if (!login) return 0;
        const int day = login->getDay();
        claim(login);
        login->removeFromParentAndCleanup(true);
        return day;
    }

    engine::RefPtr<engine::Scene> menu;
};

TEST_F(LoginTest, OpensShowingTheClaimedDaysAndWhetherTheDayCanBeClaimed)
{
    struct Case {
        int day, loginDays;
        std::vector<int> marks;
        bool claimable;
    };
    const Case cases[] = {
        {3, 2, {1, 2}, true},
        {3, 3, {1, 2, 3}, false}, // claimed already
        {1, 0, {}, true},
        {7, 6, {1, 2, 3, 4, 5, 6}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("day " + std::to_string(c.day) + ", loginDays " + std::to_string(c.loginDays));
        uiData::loginDays = c.loginDays;
        LayerLogin* login = open(c.day);
        ASSERT_NE(login, nullptr);
        EXPECT_EQ(marksShown(login), c.marks);
        EXPECT_EQ(login->claimButton()->isEnabled(), c.claimable);
        EXPECT_FALSE(find(login, "ProjectNode_eff_open")->isVisible());
        EXPECT_EQ(find(login, "ProjectNode_eff_cur")->getPosition(), mark(login, c.day)->getPosition())
            << "the current day is marked";
        login->removeFromParentAndCleanup(true);
    }
}

TEST_F(LoginTest, NoCalendarForADayOutsideTheStreak)
{
    for (int day : {0, 8, -1}) EXPECT_FALSE(LayerLogin::create(day)) << day;
}

TEST_F(LoginTest, TheClaimIsSavedAtOnceThenShownWithParticlesAndThePresent)
{
    uiData::loginDays = 2;
    LayerLogin* login = open(3);
    ASSERT_NE(login, nullptr);
    engine::Node* panel = find(login, "Panel_get");
    const size_t particlesBefore = countOf<engine::ParticleSystem>(panel);

    tapNode(login->claimButton());
    EXPECT_FALSE(login->claimButton()->isEnabled());
    EXPECT_EQ(uiData::loginDays, 3);
    EXPECT_EQ(savedWord(save_layout::kLoginDays), 3) << "saved before the animation";
    EXPECT_EQ(savedWord(save_layout::kLoginDays7), calendar::today());
    EXPECT_EQ(saveBytes().size(), save_layout::kFileSize);
    EXPECT_TRUE(find(login, "ProjectNode_eff_open")->isVisible());
    EXPECT_FALSE(mark(login, 3)->isVisible()) << "the stamp lands first";

    step(10); // before the frame event (frame 22)
    EXPECT_EQ(countOf<engine::ParticleSystem>(panel), particlesBefore);
    step(15);
    ASSERT_EQ(countOf<engine::ParticleSystem>(panel), particlesBefore + 1);
    EXPECT_EQ(childOf<engine::ParticleSystem>(panel)->getPosition(), mark(login, 3)->getPosition());
    EXPECT_EQ(childOf<LayerClue>(login), nullptr);

    step(30); // past the last frame (50)
    EXPECT_EQ(marksShown(login), (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(find(login, "ProjectNode_eff_open")->isVisible());
    EXPECT_EQ(countOf<LayerClue>(login), 1u);
    stepSeconds(2); // the animation loops; its end is shown once
    EXPECT_LE(countOf<LayerClue>(login), 1u);
    EXPECT_EQ(countOf<engine::ParticleSystem>(panel), particlesBefore) << "the burst is gone, no second one";
}

TEST_F(LoginTest, ClaimingDaySevenEndsTheStreakButStillShowsItsMark)
{
    uiData::loginDays = 6;
    LayerLogin* login = open(7);
    ASSERT_NE(login, nullptr);
    claim(login);
    EXPECT_EQ(uiData::loginDays, 0);
    EXPECT_EQ(savedWord(save_layout::kLoginDays), 0);
    EXPECT_TRUE(mark(login, 7)->isVisible());
}

TEST_F(LoginTest, CloseShrinksTheDialogAwayAndAClaimDuringTheAnimationIsKept)
{
    uiData::loginDays = 0;
    LayerLogin* login = open(1);
    ASSERT_NE(login, nullptr);
    engine::RefPtr<LayerLogin> keep(login);
    tapNode(login->claimButton());
    step(5);
    tapNode(find(login, "Button_Close"));
    stepSeconds(0.5f);
    EXPECT_EQ(login->getParent(), nullptr);
    EXPECT_EQ(savedWord(save_layout::kLoginDays), 1);
}

TEST_F(LoginTest, TheMainMenuOffersTheNextDayOnceOnEachNewCalendarDay)
{
    clock.setLocal(2024, 3, 1, 9, 0, 0);
    LayerLogin* first = visit();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getDay(), 1);
    EXPECT_EQ(first->getLocalZOrder(), 9999);
    EXPECT_EQ(savedWord(save_layout::kLoginDays28), calendar::today()) << "the offer is remembered";
    first->removeFromParentAndCleanup(true);
    EXPECT_EQ(visit(), nullptr) << "once a day, claimed or not";

    // A new launch the same day: still nothing.
    uiData::resetForTests();
    uiData::getInstance();
    EXPECT_EQ(visit(), nullptr);
}

// Each step sets the clock and visits the main menu; `claims` says whether the
// offer (if any) is claimed. The offered day is checked, with the saved words.
struct DayStep {
    const char* when;
    int year, month, day, hour, minute;
    bool claims;
    int offeredDay; // 0: no offer
    int loginDaysAfter;
};
void PrintTo(const DayStep& step, std::ostream* out) { *out << step.when; }

class LoginDayRuleTest : public LoginTest, public ::testing::WithParamInterface<std::vector<DayStep>> {};

TEST_P(LoginDayRuleTest, FollowsTheCalendar)
{
    for (const DayStep& s : GetParam()) {
        SCOPED_TRACE(s.when);
        clock.setLocal(s.year, s.month, s.day, s.hour, s.minute, 0);
        LayerLogin* login = visit();
        ASSERT_EQ(login ? login->getDay() : 0, s.offeredDay);
        if (login) {
            EXPECT_EQ(marksShown(login).size(), size_t(s.offeredDay - 1));
            if (s.claims) {
                ASSERT_TRUE(login->claimButton()->isEnabled());
                claim(login);
                EXPECT_EQ(savedWord(save_layout::kLoginDays7), calendar::today());
            }
            login->removeFromParentAndCleanup(true);
        }
        EXPECT_EQ(uiData::loginDays, s.loginDaysAfter);
        if (!saveBytes().empty()) {
            EXPECT_EQ(savedWord(save_layout::kLoginDays), s.loginDaysAfter);
        }
    }
}

std::string scenarioName(const ::testing::TestParamInfo<std::vector<DayStep>>& info)
{
    static const char* const names[] = {"AcrossMidnight", "AWholeWeek", "ASkippedDay", "ClosedUnclaimed",
                                        "ClockSetBack"};
    return names[info.index];
}

INSTANTIATE_TEST_SUITE_P(
    Days, LoginDayRuleTest,
    ::testing::Values(
        // Across midnight: 23:59 is still the claimed day, 00:01 the next one.
        std::vector<DayStep>{{"first day", 2024, 3, 1, 10, 0, true, 1, 1},
                             {"same day, late", 2024, 3, 1, 23, 59, true, 0, 1},
                             {"after midnight", 2024, 3, 2, 0, 1, true, 2, 2},
                             {"next day", 2024, 3, 3, 8, 0, true, 3, 3}},
        // A whole week, then a new streak; over the end of February in a leap year.
        std::vector<DayStep>{{"day 1", 2024, 2, 25, 12, 0, true, 1, 1},
                             {"day 2", 2024, 2, 26, 12, 0, true, 2, 2},
                             {"day 3", 2024, 2, 27, 12, 0, true, 3, 3},
                             {"day 4", 2024, 2, 28, 12, 0, true, 4, 4},
                             {"day 5", 2024, 2, 29, 12, 0, true, 5, 5},
                             {"day 6", 2024, 3, 1, 12, 0, true, 6, 6},
                             {"day 7", 2024, 3, 2, 12, 0, true, 7, 0},
                             {"a new streak", 2024, 3, 3, 12, 0, true, 1, 1}},
        // A day without a claim starts the streak again at day 1.
        std::vector<DayStep>{{"day 1", 2024, 3, 1, 10, 0, true, 1, 1},
                             {"day 2", 2024, 3, 2, 10, 0, true, 2, 2},
                             {"skipped a day", 2024, 3, 4, 10, 0, false, 1, 0},
                             {"back the day after", 2024, 3, 5, 10, 0, true, 1, 1}},
        // Offered but closed unclaimed: that day counts as missed.
        std::vector<DayStep>{{"day 1", 2024, 3, 1, 10, 0, true, 1, 1},
                             {"closed unclaimed", 2024, 3, 2, 10, 0, false, 2, 1},
                             {"next day", 2024, 3, 3, 10, 0, true, 1, 1}},
        // The clock set back: no offer and no claim until the calendar passes the claimed day.
        std::vector<DayStep>{{"day 1", 2024, 3, 10, 10, 0, true, 1, 1},
                             {"day 2", 2024, 3, 11, 10, 0, true, 2, 2},
                             {"clock set back two days", 2024, 3, 9, 10, 0, true, 0, 2},
                             {"back on the claimed day", 2024, 3, 11, 18, 0, true, 0, 2},
                             {"the real next day", 2024, 3, 12, 10, 0, true, 3, 3}}),
    scenarioName);

TEST_F(LoginTest, NoSecondClaimOnADayAlreadyClaimedEvenInAnotherDialog)
{
    ASSERT_EQ(visitAndClaim(), 1);
    // Opened for the next streak day on the same calendar day, or with the clock set back.
    LayerLogin* again = open(2);
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->claimButton()->isEnabled());
    again->removeFromParentAndCleanup(true);
    clock.setLocal(2024, 2, 20, 10, 0, 0);
    LayerLogin* back = open(2);
    ASSERT_NE(back, nullptr);
    EXPECT_FALSE(back->claimButton()->isEnabled());
    tapNode(back->claimButton());
    EXPECT_EQ(uiData::loginDays, 1);
}

TEST_F(LoginTest, ADialogOpenAcrossMidnightClaimsTheDayItWasOpenedFor)
{
    clock.setLocal(2024, 3, 1, 23, 59, 50);
    const int32_t openedOn = calendar::today();
    LayerLogin* login = visit();
    ASSERT_NE(login, nullptr);
    clock.setLocal(2024, 3, 2, 0, 0, 20);
    claim(login);
    EXPECT_EQ(savedWord(save_layout::kLoginDays7), openedOn);
    login->removeFromParentAndCleanup(true);
    LayerLogin* next = visit();
    ASSERT_NE(next, nullptr) << "the new day has its own reward";
    EXPECT_EQ(next->getDay(), 2);
}

TEST_F(LoginTest, AStreakCountOutsideTheWeekFromAnOldFileStartsAgain)
{
    for (int stored : {9, -3}) {
        uiData::loginDays = stored;
        uiDataTime::loginDays7 = calendar::today() - 1;
        uiDataTime::loginDays28 = 0;
        LayerLogin* login = visit();
        ASSERT_NE(login, nullptr) << stored;
        EXPECT_EQ(login->getDay(), 1);
        EXPECT_EQ(uiData::loginDays, 0);
        login->removeFromParentAndCleanup(true);
    }
}

} // namespace

namespace {

class MenuLoginTest : public DialogTest {};

// The main menu offers the reward once a day: its first visit of a day shows
// the calendar above it, a second visit (or a restart) that day does not.
TEST_F(MenuLoginTest, TheMainMenuOffersTheRewardOnItsFirstVisitOfADayOnly)
{
    auto loginsOverMenu = [this] {
        runScene(LayerMainUI::createScene());
        int count = 0;
        for (const auto& child : runningScene()->getChildren().front()->getChildren())
            if (dynamic_cast<LayerLogin*>(child.get())) ++count;
        return count;
    };
    EXPECT_EQ(loginsOverMenu(), 1);
    EXPECT_EQ(loginsOverMenu(), 0) << "the same day";
    clock.setLocal(2024, 3, 2, 9, 0, 0);
    EXPECT_EQ(loginsOverMenu(), 1) << "the next day";
}

} // namespace

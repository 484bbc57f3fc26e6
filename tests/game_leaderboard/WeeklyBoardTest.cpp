// The weekly board's state on the device: the generated names, the week's
// count across weeks and restarts, and the small file it lives in. Nothing
// here reaches a server: the player has not said yes.
#include "game/leaderboard/WeeklyBoard.h"
#include "game/leaderboard/DetectiveNames.h"
#include "tests/game_leaderboard/LeaderBoardTestSupport.h"

#include <fstream>
#include <set>

namespace {

using oak::DetectiveNames;
using oak::WeeklyBoard;

// Names must fit 24 bytes of printable ASCII and differ from each other. The stride must reach
// each index before it repeats, so a player who keeps asking for another name sees the whole list.
TEST(DetectiveNames, ShortPrintableDistinctAndAllReachedByTheStride)
{
    std::set<std::string> names;
    for (int i = 0; i < DetectiveNames::count(); ++i) {
        const std::string name = DetectiveNames::name(i);
        EXPECT_LE(name.size(), 24u) << name;
        for (const char c : name) EXPECT_TRUE(c >= 0x20 && c < 0x7F) << name;
        names.insert(name);
    }
    // The set merges equal names, so a smaller size means a duplicate.
    EXPECT_EQ(names.size(), size_t(DetectiveNames::count()));
    std::set<int> visited;
    // Takes count() steps from index 0. If the stride shared a factor with the count, the walk
    // would return early and the set would stay smaller.
    for (int i = 0, at = 0; i < DetectiveNames::count(); ++i, at = DetectiveNames::next(at))
        visited.insert(at);
    EXPECT_EQ(visited.size(), size_t(DetectiveNames::count()));
    // The first name depends on the device id alone, so the same device gets the same suggestion
    // again.
    EXPECT_EQ(DetectiveNames::firstFor("device-one"), DetectiveNames::firstFor("device-one"));
    EXPECT_NE(DetectiveNames::name(DetectiveNames::firstFor("device-one")),
              DetectiveNames::name(DetectiveNames::firstFor("device-two")));
}

// An ISO week belongs to the year that holds its Thursday. Tuesday 2024-12-31 has its Thursday on
// 2025-01-02, so it is 2025-W01; Friday 2021-01-01 has it on 2020-12-31, so it is 2020-W53. The
// pair ending in 599 and 600 crosses New Year within one week.
TEST(IsoWeek, UtcWeeksAcrossYearEnds)
{
    struct Case {
        double at;
        const char* week;
    } cases[] = {
        {1704067200, "2024-W01"}, // Monday 2024-01-01
        {1703980800, "2023-W52"}, // Sunday 2023-12-31
        {1735603200, "2025-W01"}, // Tuesday 2024-12-31
        {1609459200, "2020-W53"}, // Friday 2021-01-01
        {1798761599, "2026-W53"}, // Thursday 2026-12-31, last second
        {1798761600, "2026-W53"}, // Friday 2027-01-01
        {1799020800, "2027-W01"}, // Monday 2027-01-04
    };
    for (const auto& c : cases) EXPECT_EQ(oak::isoWeekOf(c.at), c.week) << c.at;
}

class WeeklyBoardTest : public LeaderBoardTest {
protected:
    std::string file() const { return sandbox.dataFolder + "/" + WeeklyBoard::kFileName; }
    std::string fileText() const
    {
        // Reads the file afresh on each call; a file that does not exist gives an empty string.
        std::ifstream in(file());
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

TEST_F(WeeklyBoardTest, WinsCountPerWeekAndOutliveARestart)
{
    sandbox.clock.set(1798416000); // Monday 2026-12-28
    EXPECT_EQ(WeeklyBoard::choice(), WeeklyBoard::Choice::Unasked);
    WeeklyBoard::afterWin();
    WeeklyBoard::afterWin();
    EXPECT_EQ(WeeklyBoard::weekWins(), 2);
    // Drops the state in memory, so the next count has to come from the file.
    WeeklyBoard::resetForTests(); // as a new process would
    EXPECT_EQ(WeeklyBoard::weekWins(), 2);
    EXPECT_EQ(WeeklyBoard::currentWeek(), "2026-W53");

    sandbox.clock.set(1799020800); // the next Monday
    // The count belongs to the stored week, so it reads as 0 in a new week even before a win is
    // recorded there.
    EXPECT_EQ(WeeklyBoard::weekWins(), 0);
    WeeklyBoard::afterWin();
    EXPECT_EQ(WeeklyBoard::weekWins(), 1);
    // The search text spans both lines, which ties the 1 to the new week.
    EXPECT_NE(fileText().find("week=2027-W01\nwins=1\n"), std::string::npos) << fileText();
    // Not asked: nothing was sent.
    EXPECT_EQ(server.seen().size(), 0u);
    EXPECT_EQ(WeeklyBoard::choice(), WeeklyBoard::Choice::Unasked);
}

TEST_F(WeeklyBoardTest, AChoiceIsSavedAndADamagedFileReadsAsUnasked)
{
    WeeklyBoard::choose(false);
    EXPECT_NE(fileText().find("choice=no\n"), std::string::npos);
    WeeklyBoard::resetForTests();
    EXPECT_EQ(WeeklyBoard::choice(), WeeklyBoard::Choice::No);

    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the state is reset. Each line is damaged in its own way: an unknown choice, unprintable
    // characters, a negative count, a number too large for 32 bits and a line without "=".
    std::ofstream(file(), std::ios::trunc)
        << "choice=maybe\nnick=\x01\x02\nwins=-4\nsent=99999999999\ngarbage\n";
    WeeklyBoard::resetForTests();
    EXPECT_EQ(WeeklyBoard::choice(), WeeklyBoard::Choice::Unasked);
    EXPECT_EQ(WeeklyBoard::nick(), "");
    EXPECT_EQ(WeeklyBoard::weekWins(), 0);
    // A name that is not one the game could pick is not taken.
    WeeklyBoard::setNick(std::string(30, 'x'));
    EXPECT_EQ(WeeklyBoard::nick(), "");
    EXPECT_EQ(server.seen().size(), 0u);
}

// Without a yes, the callback is called during readWeek itself with reached false, and no request
// is made.
TEST_F(WeeklyBoardTest, ABoardIsReadOnlyForAParticipant)
{
    bool answered = false;
    WeeklyBoard::readWeek([&](const WeeklyBoard::Board& board) {
        answered = true;
        EXPECT_FALSE(board.reached);
    });
    // Needed because the check inside the callback would prove nothing if the callback were never
    // called.
    EXPECT_TRUE(answered);
    EXPECT_EQ(server.seen().size(), 0u);
}

} // namespace

// Parsing input scripts and playing them frame by frame against a recorder.
#include "hosts/desktop/InputScript.h"

#include <gtest/gtest.h>

#include <sstream>

namespace diffcase::host {
namespace {

using engine::TouchPhase;
using engine::Vec2;

// Twelve lines give ten steps: the comment line and the blank one yield none, and a comment after
// a step's arguments is dropped.
TEST(InputScriptParse, ReadsEveryStep)
{
    auto parsed = parseInputScript("# a comment\n"
                                   "wait 5\n"
                                   "\n"
                                   "tap 360 640   # the middle\n"
                                   "drag 10 20 30 40\n"
                                   "drag 10 20 30 40 5\n"
                                   "pinch 360 640 1.5 10\n"
                                   "tap-widget Button_2\n"
                                   "back\n"
                                   "background 2.5\n"
                                   "screenshot shots/one.png\n"
                                   "quit\n");
    ASSERT_EQ(parsed.error, "");
    using K = ScriptStep::Kind;
    std::vector<K> kinds;
    for (const auto& s : parsed.steps) kinds.push_back(s.kind);
    EXPECT_EQ(kinds, (std::vector<K>{K::Wait, K::Tap, K::Drag, K::Drag, K::Pinch, K::TapWidget, K::Back,
                                     K::Background, K::Screenshot, K::Quit}));
    EXPECT_EQ(parsed.steps[0].frames, 5);
    EXPECT_EQ(parsed.steps[1].from, Vec2(360, 640));
    // A step keeps its line in the source text, counted from 1 with comments and blank lines
    // included: comment 1, wait 2, blank 3, tap 4. Messages about a step can thus point into the
    // script file.
    EXPECT_EQ(parsed.steps[1].line, 4);
    EXPECT_EQ(parsed.steps[2].frames, 20); // the default length of a drag
    EXPECT_EQ(parsed.steps[3].frames, 5);
    EXPECT_EQ(parsed.steps[3].to, Vec2(30, 40));
    EXPECT_FLOAT_EQ(parsed.steps[4].scale, 1.5f);
    EXPECT_EQ(parsed.steps[5].text, "Button_2");
    EXPECT_FLOAT_EQ(parsed.steps[7].seconds, 2.5f);
    EXPECT_EQ(parsed.steps[8].text, "shots/one.png");
}

TEST(InputScriptParse, NamesTheFirstBadLine)
{
    struct Case {
        const char* text;
        const char* error;
    };
    // The whole message is compared, so its wording and line number are part of what is tested. In
    // the long drag each end fits a float, but the way between them, 6e38, exceeds the largest
    // float of about 3.4e38.
    const Case cases[] = {
        {"wait 1\njump 3\n", "line 2: unknown step \"jump\""},
        {"wait\n", "line 1: bad arguments for \"wait\""},
        {"wait -3\n", "line 1: bad arguments for \"wait\""},
        {"tap 1\n", "line 1: bad arguments for \"tap\""},
        {"tap 1 2 3\n", "line 1: bad arguments for \"tap\""},
        {"tap nan 2\n", "line 1: bad arguments for \"tap\""},
        // Points whose gesture would move a finger to an infinite or undefined place.
        {"tap 2e6 2\n", "line 1: bad arguments for \"tap\""},
        {"drag -3e38 0 3e38 0 2\n", "line 1: bad arguments for \"drag\""},
        {"pinch 0 0 3e38 2\n", "line 1: bad arguments for \"pinch\""},
        {"drag 1 2 3 4 0\n", "line 1: bad arguments for \"drag\""},
        {"drag 1 2 3 4 x\n", "line 1: bad arguments for \"drag\""},
        {"pinch 1 2 0\n", "line 1: bad arguments for \"pinch\""},
        {"tap-widget\n", "line 1: bad arguments for \"tap-widget\""},
        {"background -1\n", "line 1: bad arguments for \"background\""},
        {"screenshot\n", "line 1: bad arguments for \"screenshot\""},
        {"quit now\n", "line 1: bad arguments for \"quit\""},
        {"find-all 0\n", "line 1: bad arguments for \"find-all\""},
        {"find-all 5 6\n", "line 1: bad arguments for \"find-all\""},
    };
    for (const auto& c : cases) EXPECT_EQ(parseInputScript(c.text).error, c.error) << c.text;
}

// Writes what the script did, frame by frame, as text.
class Recorder : public ScriptTarget {
public:
    std::ostringstream log;
    // Set by the test's loop before each call to the player; it stamps every line of the log.
    int frame = 0;
    void touches(TouchPhase phase, const std::vector<int>& ids, const std::vector<Vec2>& design) override
    {
        // Indexed by the phase's number, so the names must stay in the order of the TouchPhase
        // values.
        const char* names[] = {"began", "moved", "ended", "cancelled"};
        log << frame << ":" << names[int(phase)];
        for (size_t i = 0; i < ids.size(); ++i)
            log << " " << ids[i] << "@" << design[i].x << "," << design[i].y;
        log << "\n";
    }
    void backKey() override { log << frame << ":back\n"; }
    void enterBackground() override { log << frame << ":background\n"; }
    void enterForeground() override { log << frame << ":foreground\n"; }
    void screenshot(const std::string& path) override { log << frame << ":screenshot " << path << "\n"; }
    void quit() override { log << frame << ":quit\n"; }
    // Knows the single widget "ok"; any other name gives nullopt, which the player takes as a
    // missing widget.
    std::optional<Vec2> widgetCentre(const std::string& name) override
    {
        if (name == "ok") return Vec2(100, 200);
        return std::nullopt;
    }
    // Handed out anew at each call, so a test can change what the player sees between two frames.
    std::vector<Vec2> areas;
    std::vector<Vec2> differenceCentres() override { return areas; }
};

// Plays a script for exactly the given number of frames, even if it finishes sooner, and returns
// the log. Frames in which nothing happens leave no line.
std::string play(const char* script, int frames, std::vector<std::string>* problems = nullptr)
{
    auto parsed = parseInputScript(script);
    EXPECT_EQ(parsed.error, "");
    ScriptPlayer player(parsed.steps);
    Recorder target;
    for (target.frame = 0; target.frame < frames; ++target.frame) player.frame(target);
    if (problems) *problems = player.problems();
    return target.log.str();
}

TEST(InputScriptPlay, StepsHappenOnTheFramesTheyAreDue)
{
    // The wait uses frames 0 to 2, the tap goes down on 3 and up on 4, and the screenshot has
    // frame 5 to itself. The back key takes no frame of its own, so quit follows within frame 6.
    EXPECT_EQ(play("wait 3\ntap 10 20\nscreenshot a.png\nback\nquit\n", 8), "3:began 0@10,20\n"
                                                                            "4:ended 0@10,20\n"
                                                                            "5:screenshot a.png\n"
                                                                            "6:back\n"
                                                                            "6:quit\n");
}

TEST(InputScriptPlay, DragAndPinchMoveOverTheirFrames)
{
    // The 40 units are spread over 4 frames, 10 each. The touch begins on frame 0 without moving,
    // and the finger is lifted in the same frame as its last move, so a drag of 4 touches 5
    // frames.
    EXPECT_EQ(
        play("drag 0 0 40 0 4\n", 6),
        "0:began 0@0,0\n1:moved 0@10,0\n2:moved 0@20,0\n3:moved 0@30,0\n4:moved 0@40,0\n4:ended 0@40,0\n");
    // The fingers start 80 to either side of the centre, at 20 and 180. Scale 2 takes that
    // distance to 160, at -60 and 260, and the frame halfway has 120, at -20 and 220.
    EXPECT_EQ(play("pinch 100 100 2 2\n", 4),
              "0:began 0@20,100 1@180,100\n1:moved 0@-20,100 1@220,100\n2:moved 0@-60,100 1@260,100\n"
              "2:ended 0@-60,100 1@260,100\n");
}

TEST(InputScriptPlay, TapsWidgetsByNameAndReportsMissingOnes)
{
    std::vector<std::string> problems;
    // The missing widget costs no frame: the tap ends on frame 1 and the back key already comes on
    // frame 2. A problem is recorded without stopping the script.
    EXPECT_EQ(play("tap-widget ok\ntap-widget gone\nback\n", 4, &problems),
              "0:began 0@100,200\n1:ended 0@100,200\n2:back\n");
    EXPECT_EQ(problems, std::vector<std::string>{"line 2: no visible widget named gone"});
}

TEST(InputScriptPlay, FindAllTapsEachDifferenceAreaThenGoesOn)
{
    // The number after find-all is the pause in frames after each tap. The taps fall on frames 0-1
    // and 4-5, the pauses on 2-3 and 6-7; on frame 8 the second find-all finds nothing, notes it
    // and lets the back key go in that same frame.
    auto parsed = parseInputScript("find-all 2\nfind-all\nback\n");
    ASSERT_EQ(parsed.error, "");
    ScriptPlayer player(parsed.steps);
    Recorder target;
    target.areas = {{10, 20}, {30, 40}};
    for (target.frame = 0; target.frame < 10; ++target.frame) {
        player.frame(target);
        // The first find-all still taps its second area on frame 4, so it must work from the
        // centres it fetched when it began.
        target.areas.clear(); // the second find-all sees no level
    }
    // Each tap takes two frames and is followed by two frames of pause, the
    // last one too.
    EXPECT_EQ(target.log.str(), "0:began 0@10,20\n1:ended 0@10,20\n"
                                "4:began 0@30,40\n5:ended 0@30,40\n"
                                "8:back\n");
    EXPECT_EQ(player.problems(),
              std::vector<std::string>{"line 2: no level with difference areas on screen"});
}

TEST(InputScriptPlay, BackgroundKeepsTheAppAwayForItsSeconds)
{
    // At 60 frames a second, 0.05 seconds make 3 frames: 0, 1 and 2 are spent away, and on frame 3
    // the app returns and the next step runs at once.
    auto parsed = parseInputScript("background 0.05\nback\n"); // 3 frames
    ScriptPlayer player(parsed.steps);
    Recorder target;
    std::vector<bool> away;
    for (target.frame = 0; target.frame < 5; ++target.frame) {
        player.frame(target);
        // Asked after the frame was played, so the frame of the return already counts as not away.
        away.push_back(player.inBackground());
    }
    EXPECT_EQ(target.log.str(), "0:background\n3:foreground\n3:back\n");
    EXPECT_EQ(away, (std::vector<bool>{true, true, true, false, false}));
    EXPECT_TRUE(player.finished());
}

} // namespace
} // namespace diffcase::host

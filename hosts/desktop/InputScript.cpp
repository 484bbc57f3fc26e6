/*
 * Turns script text into a list of steps, then plays that list on a ScriptTarget one frame at a
 * time. Parsing checks ranges and leftover words up front, so the player can use frame counts and
 * scales without checks of its own. The player walks the list with next_, and between calls it
 * remembers either a gesture under way or a number of frames to sit out. Frames are its only
 * clock: the seconds of a background step are turned into frames at 60 to the second.
 */
#include "hosts/desktop/InputScript.h"

#include <cmath>
#include <sstream>

namespace diffcase::host {
namespace {

using Kind = ScriptStep::Kind;
using engine::TouchPhase;
using engine::Vec2;

constexpr int kDefaultGestureFrames = 20;
constexpr int kFramesPerSecond = 60;
// Far past any screen, yet small enough that the points between two of them
// and a pinch's fingers stay finite.
constexpr float kFarthestCoordinate = 1e6f;
// Keeps each finger at most 80 * 100 = 8000 design units from the pinch centre.
constexpr float kLargestPinchScale = 100;

bool readCoordinate(std::istringstream& in, float& out)
{
    in >> out;
    return bool(in) && std::isfinite(out) && std::fabs(out) <= kFarthestCoordinate;
}

bool readFloat(std::istringstream& in, float& out)
{
    in >> out;
    return bool(in) && std::isfinite(out);
}

// What follows the number stays in the stream: "wait 2.5" reads 2 here and then fails in
// nothingLeft on ".5".
bool readInt(std::istringstream& in, int& out, int minimum)
{
    in >> out;
    return bool(in) && out >= minimum;
}

// Reads an optional trailing frame count.
bool readOptionalFrames(std::istringstream& in, int& out, int absent = kDefaultGestureFrames)
{
    out = absent;
    std::string rest;
    if (!(in >> rest)) return true;
    std::istringstream number(rest);
    // The peek turns down a number with a tail, such as "20x". The minimum of 1 matters because
    // runGesture divides by this count.
    return readInt(number, out, 1) && number.peek() == EOF;
}

bool nothingLeft(std::istringstream& in)
{
    std::string extra;
    return !(in >> extra);
}

} // namespace

// Stops at the first bad line. The steps read before it stay in the result, so a caller has to
// look at error before using them.
ParsedScript parseInputScript(std::string_view text)
{
    ParsedScript result;
    std::istringstream lines{std::string(text)};
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        // Blank and comment lines count too, so that the number in a message matches the script as
        // an editor shows it.
        ++number;
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream in(line);
        std::string word;
        if (!(in >> word)) continue;
        ScriptStep step;
        step.line = number;
        bool ok = true;
        if (word == "wait") {
            step.kind = Kind::Wait;
            ok = readInt(in, step.frames, 0) && nothingLeft(in);
        } else if (word == "tap") {
            step.kind = Kind::Tap;
            ok = readCoordinate(in, step.from.x) && readCoordinate(in, step.from.y) && nothingLeft(in);
        } else if (word == "drag") {
            step.kind = Kind::Drag;
            ok = readCoordinate(in, step.from.x) && readCoordinate(in, step.from.y) &&
                 readCoordinate(in, step.to.x) && readCoordinate(in, step.to.y) &&
                 readOptionalFrames(in, step.frames) && nothingLeft(in);
        } else if (word == "pinch") {
            step.kind = Kind::Pinch;
            ok = readCoordinate(in, step.from.x) && readCoordinate(in, step.from.y) &&
                 readFloat(in, step.scale) && step.scale > 0 && step.scale <= kLargestPinchScale &&
                 readOptionalFrames(in, step.frames) && nothingLeft(in);
        } else if (word == "tap-widget") {
            step.kind = Kind::TapWidget;
            // The name is a single word: one with a space in it fails in nothingLeft, and a '#'
            // would already have cut the line short.
            ok = bool(in >> step.text) && nothingLeft(in);
        } else if (word == "find-all") {
            step.kind = Kind::FindAll;
            ok = readOptionalFrames(in, step.frames, ScriptPlayer::kFindAllPauseFrames) && nothingLeft(in);
        } else if (word == "back") {
            step.kind = Kind::Back;
            ok = nothingLeft(in);
        } else if (word == "background") {
            step.kind = Kind::Background;
            // The upper bound also keeps the frame count well inside an int: 86400 * 60 = 5184000.
            ok = readFloat(in, step.seconds) && step.seconds >= 0 && step.seconds <= 86400 && nothingLeft(in);
        } else if (word == "screenshot") {
            step.kind = Kind::Screenshot;
            ok = bool(in >> step.text) && nothingLeft(in);
        } else if (word == "quit") {
            step.kind = Kind::Quit;
            ok = nothingLeft(in);
        } else {
            result.error = "line " + std::to_string(number) + ": unknown step \"" + word + "\"";
            return result;
        }
        if (!ok) {
            result.error = "line " + std::to_string(number) + ": bad arguments for \"" + word + "\"";
            return result;
        }
        result.steps.push_back(std::move(step));
    }
    return result;
}

// Plays one frame of the current gesture and returns true when it is over. Call 0 only puts the
// fingers down, so a drag or pinch of N frames takes N + 1 calls.
bool ScriptPlayer::runGesture(ScriptTarget& target)
{
    const ScriptStep& s = *gesture_;
    int f = gestureFrame_++;
    switch (s.kind) {
    case Kind::Tap:
    case Kind::TapWidget:
        // Down in one frame, up in the next, as a quick tap.
        target.touches(f == 0 ? TouchPhase::Began : TouchPhase::Ended, {0}, {tapAt_});
        return f >= 1;
    case Kind::Drag: {
        if (f == 0) {
            target.touches(TouchPhase::Began, {0}, {s.from});
            return false;
        }
        // A drag from x = 0 to x = 100 over 4 frames moves to 25, 50, 75 and 100 on calls 1 to 4;
        // the last call also lifts the finger.
        float t = float(f) / float(s.frames);
        Vec2 p = s.from + (s.to - s.from) * t;
        target.touches(TouchPhase::Moved, {0}, {p});
        if (f < s.frames) return false;
        target.touches(TouchPhase::Ended, {0}, {s.to});
        return true;
    }
    case Kind::Pinch: {
        float t = f == 0 ? 0 : float(f) / float(s.frames);
        // With scale 2 the radius goes from 80 through 120 at half way to 160, so the distance
        // between the fingers ends at scale times the first.
        float radius = kPinchRadius * (1 + (s.scale - 1) * t);
        std::vector<Vec2> fingers = {s.from - Vec2(radius, 0), s.from + Vec2(radius, 0)};
        if (f == 0) {
            target.touches(TouchPhase::Began, {0, 1}, fingers);
            return false;
        }
        target.touches(TouchPhase::Moved, {0, 1}, fingers);
        if (f < s.frames) return false;
        target.touches(TouchPhase::Ended, {0, 1}, fingers);
        return true;
    }
    default: return true;
    }
}

// A gesture under way takes the whole frame, even the one in which it ends. Otherwise a wait is
// counted down, then steps run until one of them uses up the frame. A back key, a zero wait, a
// find-all or a missing widget lets the next step run in the same frame.
void ScriptPlayer::frame(ScriptTarget& target)
{
    if (gesture_) {
        if (runGesture(target)) gesture_ = nullptr;
        return;
    }
    // "wait 3" met in frame 10 sets the count to 3; frames 11 and 12 return here, and frame 13
    // reaches zero and goes on to the next step.
    if (busyFrames_ > 0 && --busyFrames_ > 0) return;
    if (background_) {
        background_ = false;
        target.enterForeground();
    }
    while (next_ < steps_.size()) {
        const ScriptStep& s = steps_[next_++];
        switch (s.kind) {
        case Kind::Wait:
            if (s.frames > 0) {
                busyFrames_ = s.frames;
                return;
            }
            break;
        case Kind::Tap:
        case Kind::Drag:
        case Kind::Pinch:
        case Kind::TapWidget:
            if (s.kind == Kind::TapWidget) {
                auto centre = target.widgetCentre(s.text);
                if (!centre) {
                    problems_.push_back("line " + std::to_string(s.line) + ": no visible widget named " +
                                        s.text);
                    break;
                }
                // Looked up once, so the finger lifts where it went down even if the widget moves
                // in between.
                tapAt_ = *centre;
            } else {
                tapAt_ = s.from;
            }
            gesture_ = &s;
            gestureFrame_ = 0;
            // The result can be dropped, since call 0 does not end any of these gestures.
            runGesture(target);
            return;
        case Kind::FindAll: {
            // Becomes a tap on each difference area with a pause after it.
            std::vector<Vec2> centres = target.differenceCentres();
            if (centres.empty()) {
                problems_.push_back("line " + std::to_string(s.line) +
                                    ": no level with difference areas on screen");
                break;
            }
            std::vector<ScriptStep> taps;
            for (Vec2 c : centres) {
                ScriptStep tap;
                tap.kind = Kind::Tap;
                tap.line = s.line;
                tap.from = c;
                ScriptStep pause;
                pause.kind = Kind::Wait;
                pause.line = s.line;
                pause.frames = s.frames;
                taps.push_back(tap);
                taps.push_back(pause);
            }
            // next_ already points past the find-all, so the taps run next, ahead of the rest of
            // the script. The insertion may move the steps, which leaves s dangling; gesture_ is
            // null here, so it cannot dangle. With a pause of 60, taps start 62 frames apart: two
            // for the tap, 60 for the wait.
            steps_.insert(steps_.begin() + long(next_), taps.begin(), taps.end());
            break;
        }
        case Kind::Back: target.backKey(); break;
        case Kind::Background:
            target.enterBackground();
            background_ = true;
            // At least 1, so that finished() stays false until the frame that calls
            // enterForeground, even for 0 seconds at the end of a script.
            busyFrames_ = std::max(1, int(std::lround(s.seconds * kFramesPerSecond)));
            return;
        case Kind::Screenshot:
            // The steps after it wait for the next frame, so that the picture
            // shows what the steps before it did and nothing more.
            target.screenshot(s.text);
            return;
        case Kind::Quit:
            target.quit();
            // Skips the remaining steps, which makes finished() true.
            next_ = steps_.size();
            return;
        }
    }
}

} // namespace diffcase::host

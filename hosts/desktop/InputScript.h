#pragma once
// Input scripts: a list of steps, one per line, that drive the host as a
// player would. Coordinates are in design space (origin bottom-left), so a
// script works on every emulated screen size. Blank lines and text after '#'
// are ignored. The format is described in docs/desktop-host.md.
#include "engine/core/Events.h"
#include "engine/core/Math.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace diffcase::host {

struct ScriptStep {
    enum class Kind { Wait, Tap, Drag, Pinch, TapWidget, FindAll, Back, Background, Screenshot, Quit };
    Kind kind = Kind::Wait;
    int line = 0;
    int frames = 0;        // wait; length of a drag or pinch; find-all: frames between taps
    engine::Vec2 from, to; // tap and pinch centre in `from`; drag from -> to
    float scale = 1;       // pinch: final finger distance / first
    float seconds = 0;     // background
    std::string text;      // widget name or screenshot path
};

struct ParsedScript {
    std::vector<ScriptStep> steps;
    std::string error; // "line N: ..." for the first bad line
};

ParsedScript parseInputScript(std::string_view text);

// What a script acts on; the host implements it, tests may fake it.
class ScriptTarget {
public:
    virtual ~ScriptTarget() = default;
    virtual void touches(engine::TouchPhase phase, const std::vector<int>& ids,
                         const std::vector<engine::Vec2>& design) = 0;
    virtual void backKey() = 0;
    virtual void enterBackground() = 0;
    virtual void enterForeground() = 0;
    virtual void screenshot(const std::string& path) = 0; // of the frame about to be drawn
    virtual void quit() = 0;
    // Centre in design space of the visible node with that name, if any.
    virtual std::optional<engine::Vec2> widgetCentre(const std::string& name) = 0;
    // Centres in design space of the difference areas of the level on screen,
    // in their number order; empty when no level is shown.
    virtual std::vector<engine::Vec2> differenceCentres() { return {}; }
    // Points in design space that the game is asking the player to tap (the
    // holes of a tutorial overlay); empty when it asks for none.
    virtual std::vector<engine::Vec2> guidedTaps() { return {}; }
};

class ScriptPlayer {
public:
    explicit ScriptPlayer(std::vector<ScriptStep> steps) : steps_(std::move(steps)) {}

    // Runs what is due in this frame; call once before every frame.
    void frame(ScriptTarget& target);
    bool finished() const { return next_ >= steps_.size() && busyFrames_ == 0 && !gesture_; }
    // True while a tap, drag or pinch has fingers down.
    bool inGesture() const { return gesture_ != nullptr; }
    // True while a "background" step keeps the app away.
    bool inBackground() const { return background_; }
    // Steps that could not be done (a widget that is not there).
    const std::vector<std::string>& problems() const { return problems_; }

    static constexpr float kPinchRadius = 80; // design units from the centre to a finger
    static constexpr int kFindAllPauseFrames = 60;

private:
    bool runGesture(ScriptTarget& target);

    std::vector<ScriptStep> steps_;
    size_t next_ = 0;
    int busyFrames_ = 0;
    bool background_ = false;
    const ScriptStep* gesture_ = nullptr; // tap, drag or pinch under way
    int gestureFrame_ = 0;
    engine::Vec2 tapAt_;
    std::vector<std::string> problems_;
};

} // namespace diffcase::host

/*
 * Declares what each action remembers between frames and how it is copied or reversed. An action
 * only stores its settings when built; the node's current values are read in startWithTarget, so
 * it can be created well before it runs. One object holds one target and one progress, so running
 * the same effect on a second node takes a clone(). Containers own their children through
 * ActionPtr. Actions that do not override reverse() return null from it, so callers have to check.
 */
#pragma once
// The actions the game uses: scale, move, rotate, fade, delay, call a function,
// sequence, spawn, repeat, repeat forever, show/hide, remove self, and easing.
//
// Each is made whole by its constructor; create(...) takes the same arguments
// and hands out the reference-counted action, as every caller wants it:
//     node->runAction(Sequence::create({MoveTo::create(0.5f, to), RemoveSelf::create()}));
#include "engine/core/Action.h"
#include "engine/core/Easing.h"
#include "engine/core/Math.h"

#include <functional>
#include <initializer_list>
#include <vector>

namespace engine {

using ActionPtr = RefPtr<FiniteTimeAction>;

// Goes to an absolute scale from whatever scale the node has at the start. There is no reverse()
// because the start value is unknown until then.
class ScaleTo : public ActionInterval {
public:
    ScaleTo(float duration, float sx, float sy) : ActionInterval(duration), endX_(sx), endY_(sy) {}
    static RefPtr<ScaleTo> create(float duration, float s) { return create(duration, s, s); }
    static RefPtr<ScaleTo> create(float duration, float sx, float sy)
    {
        return new ScaleTo(duration, sx, sy);
    }
    void startWithTarget(Node* target) override;
    void update(float t) override;
    // Copies the settings, not the progress, so a clone of a half-finished action begins anew.
    RefPtr<Action> clone() const override { return create(duration_, endX_, endY_); }

protected:
    float startX_ = 1, startY_ = 1, endX_, endY_;
};

// Scales by a factor of the scale the node has when the action starts.
class ScaleBy : public ScaleTo {
public:
    // The 1, 1 passed to the base is a placeholder; startWithTarget replaces the end scale once
    // the node's own scale is known.
    ScaleBy(float duration, float sx, float sy) : ScaleTo(duration, 1, 1), byX_(sx), byY_(sy) {}
    static RefPtr<ScaleBy> create(float duration, float sx, float sy)
    {
        return new ScaleBy(duration, sx, sy);
    }
    void startWithTarget(Node* target) override;
    RefPtr<Action> clone() const override { return create(duration_, byX_, byY_); }
    // The inverse factors undo the scaling: a node taken from 2 to 3 by 1.5 returns to 2 by 1 /
    // 1.5.
    RefPtr<Action> reverse() const override { return create(duration_, 1 / byX_, 1 / byY_); }

private:
    float byX_, byY_;
};

class MoveTo : public ActionInterval {
public:
    MoveTo(float duration, Vec2 position) : ActionInterval(duration), end_(position) {}
    static RefPtr<MoveTo> create(float duration, Vec2 position) { return new MoveTo(duration, position); }
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RefPtr<Action> clone() const override { return create(duration_, end_); }

private:
    Vec2 start_, end_;
};

// Moves by an offset from the position at the start. Two of these running on one node at once do
// not add up, since each sets the full position from its own start.
class MoveBy : public ActionInterval {
public:
    MoveBy(float duration, Vec2 delta) : ActionInterval(duration), delta_(delta) {}
    static RefPtr<MoveBy> create(float duration, Vec2 delta) { return new MoveBy(duration, delta); }
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RefPtr<Action> clone() const override { return create(duration_, delta_); }
    // Leads back to the start only if it runs after the forward action has finished.
    RefPtr<Action> reverse() const override { return create(duration_, -delta_); }

private:
    // start_ has a meaning only after startWithTarget; delta_ is fixed at construction.
    Vec2 start_, delta_;
};

class RotateTo : public ActionInterval {
public:
    RotateTo(float duration, float degrees) : ActionInterval(duration), end_(degrees) {}
    static RefPtr<RotateTo> create(float duration, float degrees) { return new RotateTo(duration, degrees); }
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RefPtr<Action> clone() const override { return create(duration_, end_); }

private:
    float start_ = 0, end_;
};

// Turns by a signed angle, so more than a full turn is possible: 720 goes round twice.
class RotateBy : public ActionInterval {
public:
    RotateBy(float duration, float degrees) : ActionInterval(duration), delta_(degrees) {}
    static RefPtr<RotateBy> create(float duration, float degrees) { return new RotateBy(duration, degrees); }
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RefPtr<Action> clone() const override { return create(duration_, delta_); }
    RefPtr<Action> reverse() const override { return create(duration_, -delta_); }

private:
    float start_ = 0, delta_;
};

class FadeTo : public ActionInterval {
public:
    FadeTo(float duration, uint8_t opacity) : ActionInterval(duration), end_(opacity) {}
    static RefPtr<FadeTo> create(float duration, uint8_t opacity) { return new FadeTo(duration, opacity); }
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RefPtr<Action> clone() const override { return create(duration_, end_); }

private:
    // Overwritten with the node's opacity at start, so a fade begins from what is on screen.
    uint8_t start_ = 255, end_;
};

// Plain functions that return a FadeTo, so there is no create() here. The fade runs from the
// current opacity; a node that should appear from nothing must be set to 0 first.
inline RefPtr<FadeTo> FadeIn(float duration) { return FadeTo::create(duration, 255); }
inline RefPtr<FadeTo> FadeOut(float duration) { return FadeTo::create(duration, 0); }

// Changes nothing on the node; the inherited step still counts the time, which is what holds up
// the next action in a Sequence.
class DelayTime : public ActionInterval {
public:
    explicit DelayTime(float duration) : ActionInterval(duration) {}
    static RefPtr<DelayTime> create(float duration) { return new DelayTime(duration); }
    void update(float) override {}
    RefPtr<Action> clone() const override { return create(duration_); }
    RefPtr<Action> reverse() const override { return create(duration_); }
};

// Runs its actions one after the other; null entries are left out.
class Sequence : public ActionInterval {
public:
    explicit Sequence(std::vector<ActionPtr> actions);
    // Chosen for a braced list at the call; the overload below takes a list put together at run
    // time.
    static RefPtr<Sequence> create(std::initializer_list<ActionPtr> actions)
    {
        return create(std::vector<ActionPtr>(actions));
    }
    static RefPtr<Sequence> create(std::vector<ActionPtr> actions)
    {
        return new Sequence(std::move(actions));
    }
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    // Does nothing, because step drives the children directly.
    void update(float t) override;
    void stop() override;
    // Goes by the children and not by elapsed time, so an empty sequence is done from the start.
    bool isDone() const override { return index_ >= actions_.size(); }
    RefPtr<Action> clone() const override;

private:
    std::vector<ActionPtr> actions_;
    // The child now running; equal to the number of children once finished or stopped.
    size_t index_ = 0;
    float carried_ = 0;
};

// Runs its actions together; done when the longest is. Null entries are left out.
class Spawn : public ActionInterval {
public:
    // Children share the one clock of this action: they get progress through update and are not
    // stepped themselves.
    explicit Spawn(std::vector<ActionPtr> actions);
    static RefPtr<Spawn> create(std::initializer_list<ActionPtr> actions)
    {
        return create(std::vector<ActionPtr>(actions));
    }
    static RefPtr<Spawn> create(std::vector<ActionPtr> actions) { return new Spawn(std::move(actions)); }
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    RefPtr<Action> clone() const override;

private:
    std::vector<ActionPtr> actions_;
};

// Runs its action `times` times (at least once).
class Repeat : public ActionInterval {
public:
    // A count of 0 is raised to 1. The total duration is the inner one times the count, so 0.5 s
    // run 3 times gives 1.5 s. It is read before the pointer is moved into inner_.
    Repeat(ActionPtr action, unsigned times);
    static RefPtr<Repeat> create(ActionPtr action, unsigned times)
    {
        return new Repeat(std::move(action), times);
    }
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void update(float) override {}
    void stop() override;
    // Counts finished runs, so the duration serves only those who ask for it, such as an enclosing
    // Sequence adding up its total.
    bool isDone() const override { return done_ >= times_; }
    RefPtr<Action> clone() const override;

private:
    ActionPtr inner_;
    unsigned times_, done_ = 0;
};

// Derives from Action and not from FiniteTimeAction, so it has no duration and the compiler
// refuses it as a child of Sequence, Spawn or Repeat.
class RepeatForever : public Action {
public:
    explicit RepeatForever(ActionPtr action) : inner_(std::move(action)) {}
    static RefPtr<RepeatForever> create(ActionPtr action) { return new RepeatForever(std::move(action)); }
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void stop() override;
    // It ends only by being removed or when its node goes away.
    bool isDone() const override { return false; }
    RefPtr<Action> clone() const override;

private:
    ActionPtr inner_;
};

// Runs once per start, since ActionInstant resets its done flag in startWithTarget. An empty
// function is accepted and does nothing.
class CallFunc : public ActionInstant {
public:
    explicit CallFunc(std::function<void()> fn) : fn_(std::move(fn)) {}
    static RefPtr<CallFunc> create(std::function<void()> fn) { return new CallFunc(std::move(fn)); }
    void update(float) override;
    // Copies the function object, so values captured by value are copied too, while captured
    // references and pointers still lead to the same objects.
    RefPtr<Action> clone() const override { return create(fn_); }

private:
    std::function<void()> fn_;
};

// Calls the function with the action's target.
class CallFuncN : public ActionInstant {
public:
    explicit CallFuncN(std::function<void(Node*)> fn) : fn_(std::move(fn)) {}
    static RefPtr<CallFuncN> create(std::function<void(Node*)> fn) { return new CallFuncN(std::move(fn)); }
    void update(float) override;
    RefPtr<Action> clone() const override { return create(fn_); }

private:
    std::function<void(Node*)> fn_;
};

// Usually the last entry of a Sequence, because the entries after it may not run once the node is
// gone.
class RemoveSelf : public ActionInstant {
public:
    // Handed on unchanged to removeFromParentAndCleanup.
    explicit RemoveSelf(bool cleanup = true) : cleanup_(cleanup) {}
    static RefPtr<RemoveSelf> create(bool cleanup = true) { return new RemoveSelf(cleanup); }
    void update(float) override;
    RefPtr<Action> clone() const override { return create(cleanup_); }

private:
    bool cleanup_;
};

class Show : public ActionInstant {
public:
    static RefPtr<Show> create() { return new Show(); }
    void update(float) override;
    RefPtr<Action> clone() const override { return create(); }
};

class Hide : public ActionInstant {
public:
    static RefPtr<Hide> create() { return new Hide(); }
    void update(float) override;
    RefPtr<Action> clone() const override { return create(); }
};

// Runs the inner action with its progress reshaped by an easing curve.
class EaseAction : public ActionInterval {
public:
    // Takes an ActionInterval, so instant actions cannot be eased. The duration comes from the
    // inner action: easing changes the pace within that time, not its length. With null it lasts 0
    // s and does nothing.
    EaseAction(Ease curve, RefPtr<ActionInterval> inner);
    static RefPtr<EaseAction> create(Ease curve, RefPtr<ActionInterval> inner)
    {
        return new EaseAction(curve, std::move(inner));
    }
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    RefPtr<Action> clone() const override;

private:
    Ease curve_;
    RefPtr<ActionInterval> inner_;
};

} // namespace engine

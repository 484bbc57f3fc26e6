#pragma once
// The actions the game uses: scale, move, rotate, fade, delay, call a function,
// sequence, spawn, repeat, repeat forever, show/hide, remove self, and easing.
#include "engine/core/Action.h"
#include "engine/core/Easing.h"
#include "engine/core/Math.h"

#include <functional>
#include <initializer_list>
#include <vector>

namespace engine {

using ActionPtr = RefPtr<FiniteTimeAction>;

class ScaleTo : public ActionInterval {
public:
    static RefPtr<ScaleTo> create(float duration, float s) { return create(duration, s, s); }
    static RefPtr<ScaleTo> create(float duration, float sx, float sy);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RefPtr<Action> clone() const override { return create(duration_, endX_, endY_); }

protected:
    float startX_ = 1, startY_ = 1, endX_ = 1, endY_ = 1;
};

class ScaleBy : public ScaleTo {
public:
    static RefPtr<ScaleBy> create(float duration, float sx, float sy);
    void startWithTarget(Node* target) override;
    RefPtr<Action> clone() const override { return create(duration_, byX_, byY_); }
    RefPtr<Action> reverse() const override { return create(duration_, 1 / byX_, 1 / byY_); }

private:
    float byX_ = 1, byY_ = 1;
};

class MoveTo : public ActionInterval {
public:
    static RefPtr<MoveTo> create(float duration, Vec2 position);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RefPtr<Action> clone() const override { return create(duration_, end_); }

protected:
    Vec2 start_, end_;
};

class MoveBy : public ActionInterval {
public:
    static RefPtr<MoveBy> create(float duration, Vec2 delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RefPtr<Action> clone() const override { return create(duration_, delta_); }
    RefPtr<Action> reverse() const override { return create(duration_, -delta_); }

private:
    Vec2 start_, delta_;
};

class RotateTo : public ActionInterval {
public:
    static RefPtr<RotateTo> create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RefPtr<Action> clone() const override { return create(duration_, end_); }

private:
    float start_ = 0, end_ = 0;
};

class RotateBy : public ActionInterval {
public:
    static RefPtr<RotateBy> create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RefPtr<Action> clone() const override { return create(duration_, delta_); }
    RefPtr<Action> reverse() const override { return create(duration_, -delta_); }

private:
    float start_ = 0, delta_ = 0;
};

class FadeTo : public ActionInterval {
public:
    static RefPtr<FadeTo> create(float duration, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RefPtr<Action> clone() const override { return create(duration_, end_); }

private:
    uint8_t start_ = 255, end_ = 255;
};

inline RefPtr<FadeTo> FadeIn(float duration) { return FadeTo::create(duration, 255); }
inline RefPtr<FadeTo> FadeOut(float duration) { return FadeTo::create(duration, 0); }

class DelayTime : public ActionInterval {
public:
    static RefPtr<DelayTime> create(float duration);
    void update(float) override {}
    RefPtr<Action> clone() const override { return create(duration_); }
    RefPtr<Action> reverse() const override { return create(duration_); }
};

// Runs its actions one after the other.
class Sequence : public ActionInterval {
public:
    static RefPtr<Sequence> create(std::initializer_list<ActionPtr> actions);
    static RefPtr<Sequence> create(const std::vector<ActionPtr>& actions);
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void update(float t) override;
    void stop() override;
    bool isDone() const override { return index_ >= actions_.size(); }
    RefPtr<Action> clone() const override;

private:
    std::vector<ActionPtr> actions_;
    size_t index_ = 0;
    float carried_ = 0;
};

// Runs its actions together; done when the longest is.
class Spawn : public ActionInterval {
public:
    static RefPtr<Spawn> create(std::initializer_list<ActionPtr> actions);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    RefPtr<Action> clone() const override;

private:
    std::vector<ActionPtr> actions_;
};

class Repeat : public ActionInterval {
public:
    static RefPtr<Repeat> create(ActionPtr action, unsigned times);
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void update(float) override {}
    void stop() override;
    bool isDone() const override { return done_ >= times_; }
    RefPtr<Action> clone() const override;

private:
    ActionPtr inner_;
    unsigned times_ = 1, done_ = 0;
};

class RepeatForever : public Action {
public:
    static RefPtr<RepeatForever> create(ActionPtr action);
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void stop() override;
    bool isDone() const override { return false; }
    RefPtr<Action> clone() const override;

private:
    ActionPtr inner_;
};

class CallFunc : public ActionInstant {
public:
    static RefPtr<CallFunc> create(std::function<void()> fn);
    void update(float) override;
    RefPtr<Action> clone() const override { return create(fn_); }

private:
    std::function<void()> fn_;
};

// Calls the function with the action's target.
class CallFuncN : public ActionInstant {
public:
    static RefPtr<CallFuncN> create(std::function<void(Node*)> fn);
    void update(float) override;
    RefPtr<Action> clone() const override { return create(fn_); }

private:
    std::function<void(Node*)> fn_;
};

class RemoveSelf : public ActionInstant {
public:
    static RefPtr<RemoveSelf> create(bool cleanup = true);
    void update(float) override;
    RefPtr<Action> clone() const override { return create(cleanup_); }

private:
    bool cleanup_ = true;
};

class Show : public ActionInstant {
public:
    static RefPtr<Show> create();
    void update(float) override;
    RefPtr<Action> clone() const override { return create(); }
};

class Hide : public ActionInstant {
public:
    static RefPtr<Hide> create();
    void update(float) override;
    RefPtr<Action> clone() const override { return create(); }
};

// Runs the inner action with its progress reshaped by an easing curve.
class EaseAction : public ActionInterval {
public:
    static RefPtr<EaseAction> create(Ease curve, RefPtr<ActionInterval> inner);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    RefPtr<Action> clone() const override;

private:
    Ease curve_ = Ease::Linear;
    RefPtr<ActionInterval> inner_;
};

} // namespace engine

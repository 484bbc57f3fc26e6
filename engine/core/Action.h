#pragma once
// Base of all actions. An action runs on a target node: it is started, stepped
// by the frame time and stopped; interval actions map elapsed time to 0..1.
#include "engine/core/Ref.h"

namespace engine {

class Node;

class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    virtual void startWithTarget(Node* target) { target_ = target; }
    virtual void stop() { target_ = nullptr; }
    virtual void step(float dt) = 0;
    virtual bool isDone() const = 0;
    // A fresh copy that has not run (used by sequences and repeats).
    virtual RefPtr<Action> clone() const = 0;
    // The same action running backwards in time where that makes sense (null otherwise).
    virtual RefPtr<Action> reverse() const { return nullptr; }

    Node* getTarget() const { return target_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Node* target_ = nullptr;
    int tag_ = kInvalidTag;
};

// An action with a duration; update(t) receives the eased 0..1 progress.
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    virtual void update(float t) = 0;

protected:
    explicit FiniteTimeAction(float duration) : duration_(duration) {}
    float duration_;
};

class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    // Done once the elapsed time reaches the duration (within a float rounding
    // margin, so that 60 steps of 1/60 s finish a 1 s action).
    bool isDone() const override { return started_ && elapsed_ >= duration_ - kTimeEpsilon; }
    float getElapsed() const { return elapsed_; }

protected:
    // A negative duration counts as 0.
    explicit ActionInterval(float duration) : FiniteTimeAction(duration > 0 ? duration : 0) {}
    static constexpr float kTimeEpsilon = 1e-4f;
    float elapsed_ = 0;
    bool started_ = false;
};

// Done the moment it runs.
class ActionInstant : public FiniteTimeAction {
public:
    ActionInstant() : FiniteTimeAction(0) {}
    void step(float) override
    {
        done_ = true;
        update(1);
    }
    bool isDone() const override { return done_; }
    void startWithTarget(Node* target) override
    {
        FiniteTimeAction::startWithTarget(target);
        done_ = false;
    }

private:
    bool done_ = false;
};

} // namespace engine

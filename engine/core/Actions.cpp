/*
 * Turns elapsed time into changes on a node. ActionInterval::step computes a progress from 0 to 1
 * and passes it to the virtual update, where the simple actions blend from a value captured at
 * start. Sequence and the repeats override step and drive their children themselves, while Spawn
 * and EaseAction keep the common step and only forward progress. Any child call may remove the
 * node and thereby stop the parent, so target_ is tested again after such calls.
 */
#include "engine/core/Actions.h"

#include "engine/core/Node.h"

#include <algorithm>
#include <cmath>

namespace engine {

// ActionInterval ------------------------------------------------------------

void ActionInterval::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0;
    // Keeps isDone() false until the first step, so even an action of zero duration gets one
    // update.
    started_ = false;
}

void ActionInterval::step(float dt)
{
    started_ = true;
    // Not clamped to the duration: the excess is what Sequence and RepeatForever pass on to the
    // next run.
    elapsed_ += dt;
    // A duration close to zero goes straight to 1 instead of being divided by.
    float t = duration_ > kTimeEpsilon ? std::clamp(elapsed_ / duration_, 0.0f, 1.0f) : 1.0f;
    // Uses the same margin as isDone(), so the last update gets exactly 1 and the node is not left
    // just short of its end value.
    if (elapsed_ >= duration_ - kTimeEpsilon) t = 1.0f;
    update(t);
}

// Scale, move, rotate, fade ----------------------------------------------------

void ScaleTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleTo::update(float t)
{
    if (!target_) return;
    target_->setScale(startX_ + (endX_ - startX_) * t, startY_ + (endY_ - startY_) * t);
}

void ScaleBy::startWithTarget(Node* target)
{
    // The base must run first because it captures the start scale used below. A node at scale 2
    // with factor 1.5 gets the end value 3.
    ScaleTo::startWithTarget(target);
    endX_ = startX_ * byX_;
    endY_ = startY_ * byY_;
}

void MoveTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void MoveTo::update(float t)
{
    // Computed from the start value on each call, so rounding does not build up over the frames.
    // It also overwrites whatever else moved the node since the last step.
    if (target_) target_->setPosition(start_ + (end_ - start_) * t);
}

void MoveBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void MoveBy::update(float t)
{
    if (target_) target_->setPosition(start_ + delta_ * t);
}

void RotateTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
}

void RotateTo::update(float t)
{
    // Blends the plain numbers without looking for the shorter way round: from 350 to 10 the
    // halfway point is 180.
    if (target_) target_->setRotation(start_ + (end_ - start_) * t);
}

void RotateBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
}

void RotateBy::update(float t)
{
    if (target_) target_->setRotation(start_ + delta_ * t);
}

void FadeTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    start_ = target->getOpacity();
}

void FadeTo::update(float t)
{
    // Rounds instead of cutting off: halfway from 255 to 0 is 127.5, which becomes 128. With t in
    // 0..1 the result fits the 8 bits.
    if (target_) target_->setOpacity(uint8_t(std::lround(start_ + (float(end_) - float(start_)) * t)));
}

// Sequence ---------------------------------------------------------------------

namespace {

// Lets callers put a null in a list for a step they don't need, and lets the loops over the
// children skip null checks.
std::vector<ActionPtr> withoutNulls(std::vector<ActionPtr> actions)
{
    std::erase_if(actions, [](const ActionPtr& a) { return !a; });
    return actions;
}

float totalDuration(const std::vector<ActionPtr>& actions)
{
    float total = 0;
    for (auto& a : actions) total += a->getDuration();
    return total;
}

float longestDuration(const std::vector<ActionPtr>& actions)
{
    float longest = 0;
    for (auto& a : actions) longest = std::max(longest, a->getDuration());
    return longest;
}

// Children hold their own target and progress, so a copied container needs copied children. The
// cast relies on clone() returning a finite action for a finite action.
std::vector<ActionPtr> clones(const std::vector<ActionPtr>& actions)
{
    std::vector<ActionPtr> copies;
    for (auto& a : actions) copies.push_back(staticRefCast<FiniteTimeAction>(a->clone()));
    return copies;
}

} // namespace

Sequence::Sequence(std::vector<ActionPtr> actions)
    : ActionInterval(0), actions_(withoutNulls(std::move(actions)))
{
    // Set here rather than in the base initialiser because the sum is taken over the filtered
    // list.
    duration_ = totalDuration(actions_);
}

RefPtr<Action> Sequence::clone() const { return create(clones(actions_)); }

void Sequence::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    index_ = 0;
    carried_ = 0;
    // Only the first child starts now. Later ones start when their turn comes, so a MoveBy reads
    // the position its predecessor left behind.
    if (!actions_.empty()) actions_[0]->startWithTarget(target);
}

void Sequence::step(float dt)
{
    // Time left over when one action ends flows into the next one, so that a
    // sequence ends on the same frame as the sum of its parts.
    float remaining = dt;
    while (index_ < actions_.size() && target_) {
        // The extra reference keeps the child alive while it runs, even if its callback drops this
        // sequence.
        ActionPtr current = actions_[index_];
        current->step(remaining);
        if (!target_) return; // the step stopped this sequence (its node went away)
        if (!current->isDone()) return;
        // Two 0.5 s moves stepped by 0.3 s: after the second step the first has elapsed 0.6, so
        // the second starts with 0.1. An instant action is not an ActionInterval and leaves 0.
        remaining = 0;
        if (auto* interval = dynamic_cast<ActionInterval*>(current.get()))
            remaining = std::max(0.0f, interval->getElapsed() - interval->getDuration());
        current->stop();
        ++index_;
        if (index_ < actions_.size()) actions_[index_]->startWithTarget(target_);
    }
}

void Sequence::update(float) {}

void Sequence::stop()
{
    if (index_ < actions_.size() && actions_[index_]->getTarget()) actions_[index_]->stop();
    // Marks the sequence as done, so a step already under way cannot move on to another child.
    index_ = actions_.size();
    ActionInterval::stop();
}

// Spawn ------------------------------------------------------------------------

Spawn::Spawn(std::vector<ActionPtr> actions) : ActionInterval(0), actions_(withoutNulls(std::move(actions)))
{
    duration_ = longestDuration(actions_);
}

RefPtr<Action> Spawn::clone() const { return create(clones(actions_)); }

void Spawn::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    for (auto& a : actions_) a->startWithTarget(target);
}

void Spawn::update(float t)
{
    for (auto& a : actions_) {
        if (!target_) return;
        float d = a->getDuration();
        // Rescales the shared progress to the child's own length. With children of 1 s and 2 s, t
        // = 0.25 means 0.5 s has passed, so they get 0.5 and 0.25; the shorter one then stays at
        // 1.
        float local = d > 0 ? std::min(1.0f, t * duration_ / d) : 1.0f;
        a->update(local);
    }
}

void Spawn::stop()
{
    for (auto& a : actions_)
        if (a->getTarget()) a->stop();
    ActionInterval::stop();
}

// Repeat -----------------------------------------------------------------------

Repeat::Repeat(ActionPtr action, unsigned times)
    : ActionInterval(action ? action->getDuration() * float(std::max(1u, times)) : 0),
      inner_(std::move(action)), times_(std::max(1u, times))
{
}

RefPtr<Action> Repeat::clone() const
{
    return create(staticRefCast<FiniteTimeAction>(inner_->clone()), times_);
}

void Repeat::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // Without an inner action all runs count as done, so step returns before it would use the null
    // pointer.
    done_ = inner_ ? 0 : times_;
    if (inner_) inner_->startWithTarget(target);
}

void Repeat::step(float dt)
{
    if (done_ >= times_ || !target_) return;
    inner_->step(dt);
    if (!target_) return;
    if (inner_->isDone()) {
        inner_->stop();
        ++done_;
        // Starting again makes the inner action read fresh start values, so a repeated MoveBy
        // continues from where the last run ended.
        if (done_ < times_) inner_->startWithTarget(target_);
    }
}

void Repeat::stop()
{
    if (inner_ && inner_->getTarget()) inner_->stop();
    ActionInterval::stop();
}

RefPtr<Action> RepeatForever::clone() const
{
    return create(staticRefCast<FiniteTimeAction>(inner_->clone()));
}

void RepeatForever::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    if (inner_) inner_->startWithTarget(target);
}

void RepeatForever::step(float dt)
{
    // A null inner action makes this idle, not done.
    if (!inner_ || !target_) return;
    inner_->step(dt);
    if (!target_) return;
    if (inner_->isDone()) {
        float overflow = 0;
        if (auto* interval = dynamic_cast<ActionInterval*>(inner_.get()))
            overflow = std::max(0.0f, interval->getElapsed() - interval->getDuration());
        inner_->stop();
        inner_->startWithTarget(target_);
        // Keeps a loop in time with the clock: a 0.4 s action at 0.45 s begins its next run 0.05 s
        // in.
        if (overflow > 0) inner_->step(overflow);
    }
}

void RepeatForever::stop()
{
    if (inner_ && inner_->getTarget()) inner_->stop();
    Action::stop();
}

// Instant actions ----------------------------------------------------------------

void CallFunc::update(float)
{
    if (fn_) {
        auto fn = fn_; // the call may destroy this action
        fn();
    }
}

void CallFuncN::update(float)
{
    if (fn_ && target_) {
        auto fn = fn_;
        fn(target_);
    }
}

void RemoveSelf::update(float)
{
    // Removing the node may stop this action and its parents, which clears their target_.
    if (target_) target_->removeFromParentAndCleanup(cleanup_);
}

void Show::update(float)
{
    if (target_) target_->setVisible(true);
}

void Hide::update(float)
{
    if (target_) target_->setVisible(false);
}

// Easing ---------------------------------------------------------------------------

EaseAction::EaseAction(Ease curve, RefPtr<ActionInterval> inner)
    : ActionInterval(inner ? inner->getDuration() : 0), curve_(curve), inner_(std::move(inner))
{
}

RefPtr<Action> EaseAction::clone() const
{
    return create(curve_, inner_ ? staticRefCast<ActionInterval>(inner_->clone()) : nullptr);
}

void EaseAction::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    if (inner_) inner_->startWithTarget(target);
}

void EaseAction::stop()
{
    if (inner_ && inner_->getTarget()) inner_->stop();
    ActionInterval::stop();
}

void EaseAction::update(float t)
{
    // The inner action is started and updated but not stepped; its own elapsed time stays 0 and
    // this action alone keeps the time.
    if (inner_) inner_->update(applyEase(curve_, t));
}

} // namespace engine

#include "engine/core/Actions.h"

#include "engine/core/Node.h"

#include <algorithm>
#include <cmath>

namespace engine {

// ActionInterval ------------------------------------------------------------

void ActionInterval::initWithDuration(float d)
{
    duration_ = std::max(d, 0.0f);
}

void ActionInterval::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0;
    started_ = false;
}

void ActionInterval::step(float dt)
{
    started_ = true;
    elapsed_ += dt;
    float t = duration_ > kTimeEpsilon ? std::clamp(elapsed_ / duration_, 0.0f, 1.0f) : 1.0f;
    if (elapsed_ >= duration_ - kTimeEpsilon) t = 1.0f;
    update(t);
}

// Scale, move, rotate, fade ----------------------------------------------------

RefPtr<ScaleTo> ScaleTo::create(float duration, float sx, float sy)
{
    RefPtr<ScaleTo> a(new ScaleTo());
    a->initWithDuration(duration);
    a->endX_ = sx;
    a->endY_ = sy;
    return a;
}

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

RefPtr<ScaleBy> ScaleBy::create(float duration, float sx, float sy)
{
    RefPtr<ScaleBy> a(new ScaleBy());
    a->initWithDuration(duration);
    a->byX_ = sx;
    a->byY_ = sy;
    return a;
}

void ScaleBy::startWithTarget(Node* target)
{
    ScaleTo::startWithTarget(target);
    endX_ = startX_ * byX_;
    endY_ = startY_ * byY_;
}

RefPtr<MoveTo> MoveTo::create(float duration, Vec2 position)
{
    RefPtr<MoveTo> a(new MoveTo());
    a->initWithDuration(duration);
    a->end_ = position;
    return a;
}

void MoveTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void MoveTo::update(float t)
{
    if (target_) target_->setPosition(start_ + (end_ - start_) * t);
}

RefPtr<MoveBy> MoveBy::create(float duration, Vec2 delta)
{
    RefPtr<MoveBy> a(new MoveBy());
    a->initWithDuration(duration);
    a->delta_ = delta;
    return a;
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

RefPtr<RotateTo> RotateTo::create(float duration, float degrees)
{
    RefPtr<RotateTo> a(new RotateTo());
    a->initWithDuration(duration);
    a->end_ = degrees;
    return a;
}

void RotateTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
}

void RotateTo::update(float t)
{
    if (target_) target_->setRotation(start_ + (end_ - start_) * t);
}

RefPtr<RotateBy> RotateBy::create(float duration, float degrees)
{
    RefPtr<RotateBy> a(new RotateBy());
    a->initWithDuration(duration);
    a->delta_ = degrees;
    return a;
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

RefPtr<FadeTo> FadeTo::create(float duration, uint8_t opacity)
{
    RefPtr<FadeTo> a(new FadeTo());
    a->initWithDuration(duration);
    a->end_ = opacity;
    return a;
}

void FadeTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    start_ = target->getOpacity();
}

void FadeTo::update(float t)
{
    if (target_) target_->setOpacity(uint8_t(std::lround(start_ + (float(end_) - float(start_)) * t)));
}

RefPtr<DelayTime> DelayTime::create(float duration)
{
    RefPtr<DelayTime> a(new DelayTime());
    a->initWithDuration(duration);
    return a;
}

// Sequence ---------------------------------------------------------------------

RefPtr<Sequence> Sequence::create(std::initializer_list<ActionPtr> actions)
{
    return create(std::vector<ActionPtr>(actions));
}

RefPtr<Sequence> Sequence::create(const std::vector<ActionPtr>& actions)
{
    RefPtr<Sequence> s(new Sequence());
    float total = 0;
    for (auto& a : actions) {
        if (!a) continue;
        s->actions_.push_back(a);
        total += a->getDuration();
    }
    s->initWithDuration(total);
    return s;
}

RefPtr<Action> Sequence::clone() const
{
    std::vector<ActionPtr> copies;
    for (auto& a : actions_) copies.push_back(staticRefCast<FiniteTimeAction>(a->clone()));
    return create(copies);
}

void Sequence::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    index_ = 0;
    carried_ = 0;
    if (!actions_.empty()) actions_[0]->startWithTarget(target);
}

void Sequence::step(float dt)
{
    // Time left over when one action ends flows into the next one, so that a
    // sequence ends on the same frame as the sum of its parts.
    float remaining = dt;
    while (index_ < actions_.size() && target_) {
        ActionPtr current = actions_[index_];
        current->step(remaining);
        if (!target_) return; // the step stopped this sequence (its node went away)
        if (!current->isDone()) return;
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
    index_ = actions_.size();
    ActionInterval::stop();
}

// Spawn ------------------------------------------------------------------------

RefPtr<Spawn> Spawn::create(std::initializer_list<ActionPtr> actions)
{
    RefPtr<Spawn> s(new Spawn());
    float longest = 0;
    for (auto& a : actions) {
        if (!a) continue;
        s->actions_.push_back(a);
        longest = std::max(longest, a->getDuration());
    }
    s->initWithDuration(longest);
    return s;
}

RefPtr<Action> Spawn::clone() const
{
    RefPtr<Spawn> s(new Spawn());
    for (auto& a : actions_) s->actions_.push_back(staticRefCast<FiniteTimeAction>(a->clone()));
    s->initWithDuration(duration_);
    return s;
}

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

RefPtr<Repeat> Repeat::create(ActionPtr action, unsigned times)
{
    RefPtr<Repeat> r(new Repeat());
    r->inner_ = std::move(action);
    r->times_ = std::max(1u, times);
    r->initWithDuration(r->inner_ ? r->inner_->getDuration() * float(r->times_) : 0);
    return r;
}

RefPtr<Action> Repeat::clone() const
{
    return create(staticRefCast<FiniteTimeAction>(inner_->clone()), times_);
}

void Repeat::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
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
        if (done_ < times_) inner_->startWithTarget(target_);
    }
}

void Repeat::stop()
{
    if (inner_ && inner_->getTarget()) inner_->stop();
    ActionInterval::stop();
}

RefPtr<RepeatForever> RepeatForever::create(ActionPtr action)
{
    RefPtr<RepeatForever> r(new RepeatForever());
    r->inner_ = std::move(action);
    return r;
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
    if (!inner_ || !target_) return;
    inner_->step(dt);
    if (!target_) return;
    if (inner_->isDone()) {
        float overflow = 0;
        if (auto* interval = dynamic_cast<ActionInterval*>(inner_.get()))
            overflow = std::max(0.0f, interval->getElapsed() - interval->getDuration());
        inner_->stop();
        inner_->startWithTarget(target_);
        if (overflow > 0) inner_->step(overflow);
    }
}

void RepeatForever::stop()
{
    if (inner_ && inner_->getTarget()) inner_->stop();
    Action::stop();
}

// Instant actions ----------------------------------------------------------------

RefPtr<CallFunc> CallFunc::create(std::function<void()> fn)
{
    RefPtr<CallFunc> a(new CallFunc());
    a->fn_ = std::move(fn);
    return a;
}

void CallFunc::update(float)
{
    if (fn_) {
        auto fn = fn_; // the call may destroy this action
        fn();
    }
}

RefPtr<CallFuncN> CallFuncN::create(std::function<void(Node*)> fn)
{
    RefPtr<CallFuncN> a(new CallFuncN());
    a->fn_ = std::move(fn);
    return a;
}

void CallFuncN::update(float)
{
    if (fn_ && target_) {
        auto fn = fn_;
        fn(target_);
    }
}

RefPtr<RemoveSelf> RemoveSelf::create(bool cleanup)
{
    RefPtr<RemoveSelf> a(new RemoveSelf());
    a->cleanup_ = cleanup;
    return a;
}

void RemoveSelf::update(float)
{
    if (target_) target_->removeFromParentAndCleanup(cleanup_);
}

RefPtr<Show> Show::create() { return RefPtr<Show>(new Show()); }
void Show::update(float)
{
    if (target_) target_->setVisible(true);
}

RefPtr<Hide> Hide::create() { return RefPtr<Hide>(new Hide()); }
void Hide::update(float)
{
    if (target_) target_->setVisible(false);
}

// Easing ---------------------------------------------------------------------------

RefPtr<EaseAction> EaseAction::create(Ease curve, RefPtr<ActionInterval> inner)
{
    RefPtr<EaseAction> e(new EaseAction());
    e->curve_ = curve;
    e->inner_ = std::move(inner);
    e->initWithDuration(e->inner_ ? e->inner_->getDuration() : 0);
    return e;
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
    if (inner_) inner_->update(applyEase(curve_, t));
}

} // namespace engine

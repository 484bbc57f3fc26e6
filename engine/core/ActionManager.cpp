#include "engine/core/ActionManager.h"

#include "engine/core/Node.h"

#include <algorithm>

namespace engine {

void ActionManager::addAction(Action* action, Node* target)
{
    if (!action || !target) return;
    RefPtr<Action> keep(action);
    for (auto& e : entries_)
        if (!e.dead && e.action.get() == action) return; // already running
    entries_.push_back({target, keep});
    action->startWithTarget(target);
}

void ActionManager::removeAction(Action* action)
{
    for (auto& e : entries_) {
        if (!e.dead && e.action.get() == action) {
            e.dead = true;
            e.action->stop();
        }
    }
    compact();
}

void ActionManager::removeAllActionsFromTarget(Node* target)
{
    if (!target) return;
    bool any = false;
    for (auto& e : entries_) {
        if (!e.dead && e.target == target) {
            e.dead = true;
            any = true;
        }
    }
    if (!any) return;
    // Stop after marking, so a stop that touches the manager sees a consistent list.
    for (size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].dead && entries_[i].target == target && entries_[i].action->getTarget())
            entries_[i].action->stop();
    compact();
}

void ActionManager::removeActionByTag(int tag, Node* target)
{
    for (auto& e : entries_) {
        if (!e.dead && e.target == target && e.action->getTag() == tag) {
            e.dead = true;
            e.action->stop();
            break;
        }
    }
    compact();
}

void ActionManager::removeAllActionsByTag(int tag, Node* target)
{
    for (auto& e : entries_) {
        if (!e.dead && e.target == target && e.action->getTag() == tag) {
            e.dead = true;
            e.action->stop();
        }
    }
    compact();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const
{
    for (auto& e : entries_)
        if (!e.dead && e.target == target && e.action->getTag() == tag) return e.action.get();
    return nullptr;
}

size_t ActionManager::numberOfRunningActions(const Node* target) const
{
    return size_t(std::count_if(entries_.begin(), entries_.end(),
                                [&](const Entry& e) { return !e.dead && e.target == target; }));
}

void ActionManager::removeAllActions()
{
    for (auto& e : entries_) {
        if (!e.dead) {
            e.dead = true;
            e.action->stop();
        }
    }
    compact();
}

void ActionManager::compact()
{
    if (depth_ > 0) return;
    std::erase_if(entries_, [](const Entry& e) { return e.dead; });
}

void ActionManager::update(float dt)
{
    ++depth_;
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        if (entries_[i].dead) continue;
        Node* target = entries_[i].target;
        if (!target->isRunning()) continue;
        RefPtr<Node> keepTarget(target);
        RefPtr<Action> action = entries_[i].action;
        action->step(dt);
        // The step may have stopped this action, or removed the whole node.
        if (!entries_[i].dead && action->isDone()) {
            entries_[i].dead = true;
            action->stop();
        }
    }
    --depth_;
    compact();
}

} // namespace engine

#include "engine/core/detail/ActionManager.h"

#include "engine/core/Node.h"
#include "engine/core/detail/DeadEntries.h"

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
    removeMatching([&](const Entry& e) { return e.action.get() == action; }, false);
}

void ActionManager::removeAllActionsFromTarget(Node* target)
{
    if (!target) return;
    removeMatching([&](const Entry& e) { return e.target == target; }, false);
}

void ActionManager::removeActionByTag(int tag, Node* target)
{
    removeMatching([&](const Entry& e) { return e.target == target && e.action->getTag() == tag; }, true);
}

void ActionManager::removeAllActionsByTag(int tag, Node* target)
{
    removeMatching([&](const Entry& e) { return e.target == target && e.action->getTag() == tag; }, false);
}

void ActionManager::removeMatching(const std::function<bool(const Entry&)>& match, bool firstOnly)
{
    // Mark first, then stop. A stop may add actions or release the last owner
    // of a node whose destructor removes its own actions, so the list is only
    // compacted once the outermost call is done, and each action is kept alive
    // while it stops.
    ++depth_;
    {
        std::vector<RefPtr<Action>> stopping;
        for (auto& e : entries_) {
            if (e.dead || !match(e)) continue;
            e.dead = true;
            stopping.push_back(e.action);
            if (firstOnly) break;
        }
        for (auto& action : stopping)
            if (action->getTarget()) action->stop();
    }
    --depth_;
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
    removeMatching([](const Entry&) { return true; }, false);
}

void ActionManager::compact()
{
    if (depth_ > 0) return;
    eraseDeadEntries(entries_, [](const Entry& e) { return e.dead; });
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

#pragma once
// Runs the actions of every node. Actions of a node that is not running wait.
// Actions may be added or stopped from inside any action callback.
#include "engine/core/Action.h"

#include <functional>
#include <vector>

namespace engine {

class ActionManager {
public:
    void addAction(Action* action, Node* target);
    void removeAction(Action* action);
    void removeAllActionsFromTarget(Node* target);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsByTag(int tag, Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    size_t numberOfRunningActions(const Node* target) const;
    void removeAllActions();

    void update(float dt);

private:
    struct Entry {
        Node* target;
        RefPtr<Action> action;
        bool dead = false;
    };
    void removeMatching(const std::function<bool(const Entry&)>& match, bool firstOnly);
    void compact();
    std::vector<Entry> entries_;
    int depth_ = 0;
};

} // namespace engine

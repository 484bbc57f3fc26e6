#pragma once
// Per-frame updates of nodes and timed callbacks (one-shot or repeating, with
// an optional first delay). Callbacks of a node run only while the node is
// running. Entries may be added or removed from inside any callback.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Node;

class Scheduler {
public:
    using Callback = std::function<void(float)>;
    static constexpr int kRepeatForever = -1;

    // Calls target->update(dt) every frame.
    void scheduleUpdate(Node* target);
    void unscheduleUpdate(Node* target);
    // repeat: extra calls after the first (kRepeatForever for no end); delay: wait before the first.
    // A target of null makes a callback that belongs to nobody (it runs always).
    void schedule(Callback callback, Node* target, float interval, int repeat, float delay,
                  const std::string& key);
    void unschedule(const std::string& key, Node* target);
    void unscheduleAllForTarget(Node* target);
    bool isScheduled(const std::string& key, Node* target) const;
    void unscheduleAll();

    void update(float dt);

private:
    struct Entry {
        Node* target = nullptr;
        std::string key;
        Callback callback;
        bool isUpdate = false;
        float interval = 0;
        float elapsed = 0;
        float delay = 0;
        bool delayDone = false;
        int repeat = 0; // calls left after the next one; -1 forever
        bool dead = false;
    };
    void compact();
    std::vector<Entry> entries_;
    int depth_ = 0;
};

} // namespace engine

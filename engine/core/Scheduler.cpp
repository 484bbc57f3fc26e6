/*
 * Keeps per-frame updates and timers in one vector and runs them in list order, at most one call
 * per entry in each update. Removal first marks an entry dead; compact() erases the marked ones
 * once no update is on the stack, so indexes stay valid while callbacks change the list. Entries
 * hold plain node pointers, so a node has to be unscheduled before it is destroyed.
 */
#include "engine/core/Scheduler.h"

#include "engine/core/Node.h"
#include "engine/core/detail/DeadEntries.h"

#include <algorithm>

namespace engine {

namespace {
// Lets 60 steps of 1/60 s make one second despite float rounding.
constexpr float kTimeEpsilon = 1e-4f;
} // namespace

void Scheduler::scheduleUpdate(Node* target)
{
    if (!target) return;
    for (auto& e : entries_)
        if (!e.dead && e.isUpdate && e.target == target) return;
    Entry e;
    e.target = target;
    e.isUpdate = true;
    e.repeat = kRepeatForever;
    entries_.push_back(std::move(e));
}

void Scheduler::unscheduleUpdate(Node* target)
{
    for (auto& e : entries_)
        if (e.isUpdate && e.target == target) e.dead = true;
    compact();
}

void Scheduler::schedule(Callback callback, Node* target, float interval, int repeat, float delay,
                         const std::string& key)
{
    if (!callback) return;
    // Scheduling a key again changes the existing timer's interval, as a fresh start.
    for (auto& e : entries_) {
        if (!e.dead && !e.isUpdate && e.target == target && e.key == key) e.dead = true;
    }
    Entry e;
    e.target = target;
    e.key = key;
    e.callback = std::move(callback);
    e.interval = std::max(0.0f, interval);
    e.repeat = repeat < 0 ? kRepeatForever : repeat;
    e.delay = std::max(0.0f, delay);
    e.delayDone = e.delay <= 0;
    entries_.push_back(std::move(e));
    compact();
}

void Scheduler::unschedule(const std::string& key, Node* target)
{
    for (auto& e : entries_)
        if (!e.isUpdate && e.target == target && e.key == key) e.dead = true;
    compact();
}

void Scheduler::unscheduleAllForTarget(Node* target)
{
    if (!target) return;
    for (auto& e : entries_)
        if (e.target == target) e.dead = true;
    compact();
}

bool Scheduler::isScheduled(const std::string& key, Node* target) const
{
    for (auto& e : entries_)
        if (!e.dead && !e.isUpdate && e.target == target && e.key == key) return true;
    return false;
}

void Scheduler::unscheduleAll()
{
    for (auto& e : entries_) e.dead = true;
    compact();
}

void Scheduler::compact()
{
    if (depth_ > 0) return; // erased after the current update
    eraseDeadEntries(entries_, [](const Entry& e) { return e.dead; });
}

void Scheduler::update(float dt)
{
    ++depth_;
    // Entries added during this update wait for the next frame.
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        if (entries_[i].dead) continue;
        Node* target = entries_[i].target;
        // A target that is not running keeps its entry and its elapsed time, so a timer pauses and
        // later goes on from there.
        if (target && !target->isRunning()) continue;
        RefPtr<Node> keep(target); // a callback may remove its own node

        if (entries_[i].isUpdate) {
            target->update(dt);
            continue;
        }

        Entry& e = entries_[i];
        e.elapsed += dt;
        if (!e.delayDone) {
            if (e.elapsed < e.delay - kTimeEpsilon) continue;
            e.elapsed = std::max(0.0f, e.elapsed - e.delay);
            e.delayDone = true;
            Callback cb = e.callback; // the entry may move while the callback runs
            if (e.repeat == 0) e.dead = true;
            else if (e.repeat > 0) --e.repeat;
            cb(dt);
            continue;
        }
        if (e.elapsed < e.interval - kTimeEpsilon) continue;
        float elapsed = e.elapsed;
        // The overshoot is carried over: 1.25 against an interval of 1 leaves 0.25. A frame of 3
        // intervals still makes one call and leaves 2 for the next updates to work off.
        e.elapsed = e.interval > 0 ? std::max(0.0f, e.elapsed - e.interval) : 0;
        Callback cb = e.callback;
        // The counters are settled before the call, because the callback may add entries and move
        // the vector's storage, after which e must not be touched.
        if (e.repeat == 0) e.dead = true;
        else if (e.repeat > 0) --e.repeat;
        cb(e.interval > 0 ? e.interval : elapsed);
    }
    --depth_;
    compact();
}

} // namespace engine

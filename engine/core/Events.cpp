/*
 * Platform points become Touch objects, which go one at a time to the single-touch listeners; the
 * touches left unswallowed then go as a group to the multi-touch listeners. Keys take a shorter
 * path of the same shape. Listeners are ordered afresh for a dispatch from their nodes' places in
 * the running scene. While depth_ is above zero a removal only sets a flag, and compact() drops
 * the flagged entries once the outermost dispatch has ended.
 */
#include "engine/core/Events.h"

#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/detail/DeadEntries.h"
#include "engine/platform/Log.h"

#include <algorithm>

namespace engine {

namespace {

// One step of a node's way down from its scene, in draw order: the children
// of negative z, then the node itself, then the others; equal z by arrival.
struct DrawStep {
    // The field order is the sort order, because the defaulted comparison goes member by member. A
    // child of z -1 gives {-1, 1, n}, below the node's own {0, 0, 0}; a child of z 0 gives {0, 1,
    // n}, above it.
    int z = 0;
    int isChild = 0; // 0: the node itself, which comes before its children of z 0
    uint64_t arrival = 0;
    auto operator<=>(const DrawStep&) const = default;
};

// The steps from the scene down to the node, ending with the node itself;
// false when the node is not drawn in that scene (outside it, or under an
// invisible node).
bool drawPosition(Node* node, const Scene* scene, std::vector<DrawStep>& steps)
{
    steps.clear();
    // This all-zero step stands for the node itself. It is pushed first and the reverse puts it
    // last, so a child with z 2 and arrival 7 directly under the scene yields {2, 1, 7}, {0, 0,
    // 0}.
    steps.push_back({});
    for (Node* n = node; n; n = n->getParent()) {
        if (!n->isVisible()) return false;
        if (n == scene) {
            std::reverse(steps.begin(), steps.end());
            return true;
        }
        if (!n->getParent()) return false;
        steps.push_back({n->getLocalZOrder(), 1, n->getOrderOfArrival()});
    }
    return false;
}

} // namespace

void EventDispatcher::addListener(EventListener* listener, Node* node)
{
    if (!listener || !node) return;
    if (listener->node_ && !listener->removed_) return; // a listener serves one node
    listener->node_ = node;
    listener->removed_ = false;
    listeners_.push_back(RefPtr<EventListener>(listener));
}

void EventDispatcher::removeListener(EventListener* listener)
{
    for (auto& l : listeners_)
        if (l.get() == listener) l->removed_ = true;
    compact();
}

void EventDispatcher::removeListenersForNode(Node* node)
{
    bool any = false;
    for (auto& l : listeners_) {
        if (l->node_ == node && !l->removed_) {
            l->removed_ = true;
            any = true;
        }
    }
    if (any) compact();
}

void EventDispatcher::removeAllListeners()
{
    for (auto& l : listeners_) l->removed_ = true;
    compact();
    // Fingers still down are forgotten as well, so their later moves and ends find no Touch and
    // are ignored until a new press.
    touches_.clear();
}

size_t EventDispatcher::listenerCount() const
{
    return size_t(std::count_if(listeners_.begin(), listeners_.end(),
                                [](const RefPtr<EventListener>& l) { return !l->removed_; }));
}

void EventDispatcher::compact()
{
    // A running dispatch walks raw pointers from orderedListeners(), and the entries here keep
    // those listeners alive, so nothing is erased before it ends.
    if (depth_ > 0) return;
    // Done before the erase, so that a listener somebody else still holds is not left pointing at
    // its old node.
    for (auto& l : listeners_)
        if (l->removed_) l->node_ = nullptr;
    eraseDeadEntries(listeners_, [](const RefPtr<EventListener>& l) { return l->removed_; });
}

std::vector<EventListener*> EventDispatcher::orderedListeners(EventListener::Type type) const
{
    std::vector<EventListener*> result;
    Scene* scene = Director::getInstance()->getRunningScene();
    // Without a running scene there is no draw order, and the event reaches no listener.
    if (!scene) return result;
    struct Found {
        std::vector<DrawStep> position;
        EventListener* listener;
    };
    std::vector<Found> found;
    std::vector<DrawStep> position;
    for (const auto& entry : listeners_) {
        EventListener* l = entry.get();
        if (l->removed_ || l->type() != type || !l->isEnabled() || !l->node_->isRunning()) continue;
        if (!drawPosition(l->node_, scene, position)) continue;
        // Positions compare from the scene down and the first differing step decides: anything
        // under a sibling of z 2 is asked before anything under one of z 1, whatever the z values
        // deeper in.
        found.push_back({position, l});
    }
    // Top first; listeners of one node in the order they were added.
    std::stable_sort(found.begin(), found.end(),
                     [](const Found& a, const Found& b) { return a.position > b.position; });
    for (auto& f : found) result.push_back(f.listener);
    return result;
}

Touch* EventDispatcher::touchFor(int id, bool create)
{
    for (auto& t : touches_)
        if (t->getId() == id) {
            // A fresh object, rather than the old one reused, makes setTouchInfo() record a new
            // start point and a zero delta.
            if (create) t = RefPtr<Touch>(new Touch()); // a new press with a stale id
            return t.get();
        }
    if (!create) return nullptr;
    touches_.push_back(RefPtr<Touch>(new Touch()));
    return touches_.back().get();
}

void EventDispatcher::forgetTouch(int id)
{
    std::erase_if(touches_, [id](const RefPtr<Touch>& t) { return t->getId() == id; });
}

void EventDispatcher::startFrame()
{
    // With 40 presses since the last call, 32 were taken and 8 are reported here, before both
    // counters start again.
    if (ignoredPresses_ > 0)
        log("events: %d presses in one frame were ignored (at most %d are taken)", ignoredPresses_,
            kMaxPressesPerFrame);
    pressesThisFrame_ = 0;
    ignoredPresses_ = 0;
}

void EventDispatcher::dispatchTouches(TouchPhase phase, const std::vector<TouchPoint>& points)
{
    std::vector<std::pair<RefPtr<Touch>, int>> taken; // with the point's index
    for (size_t i = 0; i < points.size(); ++i) {
        const TouchPoint& p = points[i];
        const bool press = phase == TouchPhase::Began;
        if (press && pressesThisFrame_ >= kMaxPressesPerFrame) {
            // Forgotten, so that its moves and end are ignored too.
            ++ignoredPresses_;
            forgetTouch(p.id);
            continue;
        }
        Touch* raw = touchFor(p.id, press);
        if (!raw) continue; // moves or ends of a finger we never saw begin
        if (press) ++pressesThisFrame_;
        // The reference keeps the Touch alive through the handlers, even if one of them calls
        // removeAllListeners(), which empties touches_.
        taken.push_back({RefPtr<Touch>(raw), int(i)});
    }
    if (taken.empty()) return;

    ++depth_;
    std::vector<RefPtr<Touch>> unswallowed;
    std::vector<RefPtr<Touch>> handled;
    // Collected once for all the points, so a single-touch listener added by a handler is not
    // asked about the remaining touches of this batch.
    auto single = orderedListeners(EventListener::Type::TouchOneByOne);

    for (auto& [touch, index] : taken) {
        const TouchPoint& p = points[size_t(index)];
        touch->setTouchInfo(p.id, p.location, p.locationInView);
        handled.push_back(touch);
        bool swallowed = false;

        for (EventListener* base : single) {
            auto* l = static_cast<TouchListener*>(base);
            // An earlier handler may have removed or disabled this listener after the list was
            // made.
            if (l->removed_ || !l->isEnabled()) continue;
            // The listener and its node are both held, because the handler may drop the last other
            // reference to either.
            RefPtr<EventListener> keepListener(l);
            RefPtr<Node> keepNode(l->node_);
            Event event;
            auto claimedIt = std::find(l->claimed_.begin(), l->claimed_.end(), p.id);
            bool claimed = claimedIt != l->claimed_.end();
            if (phase == TouchPhase::Began) {
                // A claim left over from an earlier press with this id is dropped, so the id is
                // not listed twice when the listener claims again.
                if (claimed) l->claimed_.erase(claimedIt);
                claimed = l->onTouchBegan && l->onTouchBegan(touch.get(), &event);
                if (claimed && !l->removed_) l->claimed_.push_back(p.id);
            } else if (claimed) {
                // The claim is erased before the handler runs, since a nested dispatch could
                // change claimed_ and invalidate claimedIt. The local flag stays true, so the end
                // of the touch is still swallowed.
                if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled)
                    l->claimed_.erase(claimedIt);
                auto& handler = phase == TouchPhase::Moved   ? l->onTouchMoved
                                : phase == TouchPhase::Ended ? l->onTouchEnded
                                                             : l->onTouchCancelled;
                if (handler) {
                    auto fn = handler; // the handler may replace itself
                    fn(touch.get(), &event);
                }
            }
            // A claim without swallowing lets the touch go on, so several listeners can claim the
            // same finger.
            if (claimed && l->isSwallowTouches()) {
                swallowed = true;
                break;
            }
            // Stopping the event hides the touch from the later listeners for this phase only;
            // nothing is remembered for its next move.
            if (event.isStopped()) {
                swallowed = true;
                break;
            }
        }
        if (!swallowed) unswallowed.push_back(touch);
    }

    if (!unswallowed.empty()) {
        std::vector<Touch*> raw;
        for (auto& t : unswallowed) raw.push_back(t.get());
        // Ordered only now, so that nodes hidden, moved or removed by the single-touch handlers
        // are taken into account.
        for (EventListener* base : orderedListeners(EventListener::Type::TouchAllAtOnce)) {
            auto* l = static_cast<MultiTouchListener*>(base);
            if (l->removed_ || !l->isEnabled()) continue;
            RefPtr<EventListener> keepListener(l);
            RefPtr<Node> keepNode(l->node_);
            auto& handler = phase == TouchPhase::Began   ? l->onTouchesBegan
                            : phase == TouchPhase::Moved ? l->onTouchesMoved
                            : phase == TouchPhase::Ended ? l->onTouchesEnded
                                                         : l->onTouchesCancelled;
            Event event;
            if (handler) {
                auto fn = handler;
                fn(raw, &event);
            }
            if (event.isStopped()) break;
        }
    }

    // Forgetting waits until the handlers have run; moves that arrive later for the id are then
    // ignored until it is pressed again.
    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled)
        for (auto& t : handled) forgetTouch(t->getId());
    --depth_;
    // After a nested dispatch depth_ is still above zero, and the erase is left to the outer one.
    compact();
}

void EventDispatcher::dispatchKey(KeyCode code, bool pressed)
{
    ++depth_;
    // Keys have no claims: a release goes to the listeners eligible at that moment, whether or not
    // they saw the press, until one stops the event.
    for (EventListener* base : orderedListeners(EventListener::Type::Keyboard)) {
        auto* l = static_cast<KeyListener*>(base);
        if (l->removed_ || !l->isEnabled()) continue;
        RefPtr<EventListener> keepListener(l);
        RefPtr<Node> keepNode(l->node_);
        Event event;
        auto& handler = pressed ? l->onKeyPressed : l->onKeyReleased;
        if (handler) {
            auto fn = handler;
            fn(code, &event);
        }
        if (event.isStopped()) break;
    }
    --depth_;
    compact();
}

} // namespace engine

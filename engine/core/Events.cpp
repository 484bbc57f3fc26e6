#include "engine/core/Events.h"

#include "engine/core/DeadEntries.h"
#include "engine/core/Director.h"
#include "engine/core/Node.h"

#include <algorithm>
#include <unordered_map>

namespace engine {

namespace {

// Numbers the visible nodes of the running scene in draw order.
void numberInDrawOrder(Node* node, std::unordered_map<Node*, int>& order, int& next)
{
    if (!node->isVisible()) return;
    const auto& children = node->getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
        numberInDrawOrder(children[i].get(), order, next);
    order[node] = next++;
    for (; i < children.size(); ++i) numberInDrawOrder(children[i].get(), order, next);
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
    touches_.clear();
}

size_t EventDispatcher::listenerCount() const
{
    return size_t(std::count_if(listeners_.begin(), listeners_.end(),
                                [](const RefPtr<EventListener>& l) { return !l->removed_; }));
}

void EventDispatcher::compact()
{
    if (depth_ > 0) return;
    for (auto& l : listeners_)
        if (l->removed_) l->node_ = nullptr;
    eraseDeadEntries(listeners_, [](const RefPtr<EventListener>& l) { return l->removed_; });
}

std::vector<EventListener*> EventDispatcher::orderedListeners(EventListener::Type type) const
{
    std::vector<EventListener*> result;
    Scene* scene = Director::getInstance()->getRunningScene();
    if (!scene) return result;
    std::unordered_map<Node*, int> order;
    int next = 0;
    numberInDrawOrder(scene, order, next);
    std::vector<std::pair<int, EventListener*>> found;
    for (size_t i = 0; i < listeners_.size(); ++i) {
        EventListener* l = listeners_[i].get();
        if (l->removed_ || l->type() != type || !l->isEnabled() || !l->node_->isRunning()) continue;
        auto it = order.find(l->node_);
        if (it == order.end()) continue;
        found.push_back({it->second, l});
    }
    // Top first; listeners of one node in the order they were added.
    std::stable_sort(found.begin(), found.end(), [](auto& a, auto& b) { return a.first > b.first; });
    for (auto& f : found) result.push_back(f.second);
    return result;
}

Touch* EventDispatcher::touchFor(int id, bool create)
{
    for (auto& t : touches_)
        if (t->getId() == id) {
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

void EventDispatcher::dispatchTouches(TouchPhase phase, const std::vector<TouchPoint>& points)
{
    ++depth_;
    std::vector<RefPtr<Touch>> unswallowed;
    std::vector<RefPtr<Touch>> handled;
    auto single = orderedListeners(EventListener::Type::TouchOneByOne);

    for (const auto& p : points) {
        Touch* raw = touchFor(p.id, phase == TouchPhase::Began);
        if (!raw) continue; // moves or ends of a finger we never saw begin
        RefPtr<Touch> touch(raw);
        touch->setTouchInfo(p.id, p.location, p.locationInView);
        handled.push_back(touch);
        bool swallowed = false;

        for (EventListener* base : single) {
            auto* l = static_cast<TouchListener*>(base);
            if (l->removed_ || !l->isEnabled()) continue;
            RefPtr<EventListener> keepListener(l);
            RefPtr<Node> keepNode(l->node_);
            Event event;
            auto claimedIt = std::find(l->claimed_.begin(), l->claimed_.end(), p.id);
            bool claimed = claimedIt != l->claimed_.end();
            if (phase == TouchPhase::Began) {
                if (claimed) l->claimed_.erase(claimedIt);
                claimed = l->onTouchBegan && l->onTouchBegan(touch.get(), &event);
                if (claimed && !l->removed_) l->claimed_.push_back(p.id);
            } else if (claimed) {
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
            if (claimed && l->isSwallowTouches()) {
                swallowed = true;
                break;
            }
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

    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled)
        for (auto& t : handled) forgetTouch(t->getId());
    --depth_;
    compact();
}

void EventDispatcher::dispatchKey(KeyCode code, bool pressed)
{
    ++depth_;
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

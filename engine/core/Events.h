#pragma once
// Input events and their listeners. Every listener belongs to a node and is
// removed with it. Single-touch listeners are asked in scene-graph order (the
// node drawn on top first); the one that claims a touch on "began" receives
// its moves, end and cancel, and when it swallows, nothing below sees that
// touch. Multi-touch listeners then receive the touches nobody swallowed.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <functional>
#include <vector>

namespace engine {

class Node;

class Touch : public Ref {
public:
    int getId() const { return id_; }
    // Design space, origin bottom-left.
    Vec2 getLocation() const { return location_; }
    Vec2 getPreviousLocation() const { return previous_; }
    Vec2 getStartLocation() const { return start_; }
    Vec2 getDelta() const { return location_ - previous_; }
    // Screen pixels, origin top-left, as the platform reported them.
    Vec2 getLocationInView() const { return locationInView_; }

    void setTouchInfo(int id, Vec2 location, Vec2 inView)
    {
        id_ = id;
        previous_ = started_ ? location_ : location;
        location_ = location;
        locationInView_ = inView;
        if (!started_) {
            start_ = location;
            started_ = true;
        }
    }

private:
    int id_ = 0;
    Vec2 location_, previous_, start_, locationInView_;
    bool started_ = false;
};

class Event {
public:
    void stopPropagation() { stopped_ = true; }
    bool isStopped() const { return stopped_; }

private:
    bool stopped_ = false;
};

enum class TouchPhase { Began, Moved, Ended, Cancelled };

// Key codes. Escape on a desktop and Back on a phone are the same key.
enum class KeyCode : int { None = 0, Back = 6, Menu = 15, Enter = 35, Space = 59 };

class EventListener : public Ref {
public:
    enum class Type { TouchOneByOne, TouchAllAtOnce, Keyboard };
    explicit EventListener(Type t) : type_(t) {}
    Type type() const { return type_; }
    Node* getNode() const { return node_; }
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool on) { enabled_ = on; }
    bool isRemoved() const { return removed_; }

private:
    friend class EventDispatcher;
    Type type_;
    Node* node_ = nullptr;
    bool enabled_ = true;
    bool removed_ = false;
};

class TouchListener : public EventListener {
public:
    static RefPtr<TouchListener> create() { return RefPtr<TouchListener>(new TouchListener()); }
    TouchListener() : EventListener(Type::TouchOneByOne) {}
    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;
    void setSwallowTouches(bool on) { swallow_ = on; }
    bool isSwallowTouches() const { return swallow_; }

private:
    friend class EventDispatcher;
    bool swallow_ = false;
    std::vector<int> claimed_;
};

class MultiTouchListener : public EventListener {
public:
    static RefPtr<MultiTouchListener> create()
    {
        return RefPtr<MultiTouchListener>(new MultiTouchListener());
    }
    MultiTouchListener() : EventListener(Type::TouchAllAtOnce) {}
    using Handler = std::function<void(const std::vector<Touch*>&, Event*)>;
    Handler onTouchesBegan, onTouchesMoved, onTouchesEnded, onTouchesCancelled;
};

class KeyListener : public EventListener {
public:
    static RefPtr<KeyListener> create() { return RefPtr<KeyListener>(new KeyListener()); }
    KeyListener() : EventListener(Type::Keyboard) {}
    std::function<void(KeyCode, Event*)> onKeyPressed;
    std::function<void(KeyCode, Event*)> onKeyReleased;
};

// A touch point as the platform reports it, already in design space.
struct TouchPoint {
    int id;
    Vec2 location;
    Vec2 locationInView;
};

class EventDispatcher {
public:
    // Listeners are asked in the draw order of their nodes, top first. The
    // order is found from each listener's node up to the scene, so a dispatch
    // costs nothing for the nodes that have no listener.
    void addListener(EventListener* listener, Node* node);
    void removeListener(EventListener* listener);
    void removeListenersForNode(Node* node);
    void removeAllListeners();
    size_t listenerCount() const;

    void dispatchTouches(TouchPhase phase, const std::vector<TouchPoint>& points);
    // One finger in design space, for tests and simple hosts.
    void dispatchTouch(TouchPhase phase, int id, Vec2 location)
    {
        dispatchTouches(phase, {{id, location, location}});
    }
    void dispatchKey(KeyCode code, bool pressed);

    // Fingers currently down.
    size_t activeTouchCount() const { return touches_.size(); }

    // At most this many new presses are taken between two frames; the ones
    // after them (a storm of input, never a hand) are ignored with their
    // moves and ends, and counted in one log line at the next frame.
    static constexpr int kMaxPressesPerFrame = 32;
    // The director calls this at the start of each frame.
    void startFrame();
    // Presses ignored since the last startFrame().
    int pressesIgnoredThisFrame() const { return ignoredPresses_; }

private:
    std::vector<EventListener*> orderedListeners(EventListener::Type type) const;
    Touch* touchFor(int id, bool create);
    void forgetTouch(int id);
    void compact();

    std::vector<RefPtr<EventListener>> listeners_;
    std::vector<RefPtr<Touch>> touches_;
    int depth_ = 0;
    int pressesThisFrame_ = 0;
    int ignoredPresses_ = 0;
};

} // namespace engine

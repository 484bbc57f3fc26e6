#pragma once
// Static helpers of the screens: the open, exit and press effects, node
// search by name and tag, timeline and particle playback, moving nodes, a
// bounce, and the local calendar.
#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "game/data/MyDate.h"

#include <functional>
#include <string>

namespace engine {
class Timeline;
struct Layout;
} // namespace engine

class uiTools {
public:
    using NodeCallback = std::function<void(engine::Node*)>; // may be empty

    static uiTools* getInstance();

    // Scale set to (sx, sy), then to 1 over the seconds with sine ease-out, then the callback.
    static void uiOpenEffect(engine::Node* node, NodeCallback callback, float seconds, float sx, float sy);
    // Scale to (sx, sy) over the seconds with sine ease-in, then the callback.
    static void uiExitEffect(engine::Node* node, NodeCallback callback, float seconds, float sx, float sy);
    // Scale set to (sx, sy), then to 1 over the seconds with bounce ease-out, then the callback.
    static void uiButtonPressedEffect(engine::Node* node, NodeCallback callback, float seconds, float sx,
                                      float sy);
    // Scale to (sx, sy) over the seconds with sine ease-in, then the callback.
    static void uiButtonReleaseEffect(engine::Node* node, NodeCallback callback, float seconds, float sx,
                                      float sy);

    // Depth-first, pre-order from the root itself; the first match, or null.
    static engine::Node* seekNodeByName(engine::Node* root, const std::string& name);
    static engine::Node* seekNodeByTag(engine::Node* root, int tag);

    // Runs the file's timeline on the node from frame 0, looping if asked.
    static engine::Timeline* playTimeLineAni(engine::Node* node, const std::string& file, bool loop);
    // Shows frame 5 x state of the file's timeline and stays there.
    static engine::Timeline* playTimeLineAni(engine::Node* node, const std::string& file, int state);
    // Runs a loaded layout's own timeline on its root from frame 0; null when it has none.
    static engine::Timeline* playLayoutTimeline(const engine::Layout& layout, bool loop);

    // A self-removing particle system at the centre of the node plus offset, z-order 1.
    static void playPaticeChildTo(engine::Node* node, const std::string& plistFile, engine::Vec2 offset);
    // The same at the node's position plus offset, in the node's parent; nothing without a parent.
    static void playPaticePosTo(engine::Node* node, const std::string& plistFile, engine::Vec2 offset);

    // Detaches the named node (no cleanup) and adds it to the target at z,
    // placed at the centre of the target. Returns it, or null when absent.
    static engine::Node* moveNodeTo(engine::Node* root, const std::string& name, engine::Node* target, int z);
    static void moveNodeToNodeChild(engine::Node* node, engine::Node* target, int z);
    static void movePositionTo(engine::Node* node, engine::Node* ref);
    static void movePositionTo(engine::Node* root, const std::string& name, engine::Node* ref);
    static void movePositionTo(engine::Node* ref, engine::Node* node, const std::string& name);

    // To factor x base over the seconds and back to base over the same time.
    static void NodeJumpAction(engine::Node* node, float seconds, float factor, float base);
    // Unless the node already runs an action with the tag: the same bounce
    // (0.2 s each way) for ever, carrying the tag.
    static void NodeJumpRepeatAction(engine::Node* node, int tag, float factor, float base);
    static void NodeJumpRepeatActionStop(engine::Node* node, int tag);

    // Rectangles by centre and size; touching edges overlap.
    static bool isRectCollision(engine::Vec2 centreA, engine::Size sizeA, engine::Vec2 centreB,
                                engine::Size sizeB);

    // The local date now, its day number (days since 1 January of year 1),
    // and the second of the day.
    static MyDate getcurrTime() { return calendar::now(); }
    static int32_t GetAbsDays(const MyDate& date) { return calendar::dayNumber(date); }
    static int32_t GetAbsSecs(const MyDate& date) { return calendar::secondOfDay(date); }

private:
    uiTools() = default;
};

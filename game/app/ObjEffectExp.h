#pragma once
// A small self-contained feedback animation: one of seven effect layouts,
// played by its own timeline. At the timeline's last frame the effect calls
// its end callback (if set) and, when told to, removes itself.
//
//   create(kind)                 plays once and disappears
//   create(kind, true, false)    plays on for ever (the tutorial and hint markers)
//   create(kind, false, false)   plays once and stays on its last frame (a found mark)
#include "engine/core/Node.h"
#include "engine/ui/Timeline.h"

#include <array>
#include <cstdint>
#include <functional>

class ObjEffectExp : public engine::Node {
public:
    enum Kind : int32_t {
        kTouchRipple = 0,
        kFoundMark = 1,
        kTeachMarker = 2,
        kHintMarker = 3,
        kHintText = 4,
        kMiss = 5,
        kNoVideo = 6,
    };
    static constexpr int kKindCount = 7;
    // The layout file of a kind, or null outside 0..6.
    static const char* layoutFileOf(int kind);

    static engine::RefPtr<ObjEffectExp> create(int kind) { return create(kind, true, true); }
    // Null when the kind is unknown or its layout cannot be loaded.
    static engine::RefPtr<ObjEffectExp> create(int kind, bool loop, bool removeAtEnd);
    // The touch ripple of every screen at a position; plays once and goes.
    static engine::RefPtr<ObjEffectExp> createTouchRipple(engine::Vec2 position);

    bool init() override { return true; }
    virtual bool init(int kind, bool loop, bool removeAtEnd);
    // An effect from a layout of its own (kind -1), kept inside the visible area.
    bool init(const char* layoutFile, bool loop, bool removeAtEnd);

    // The last frame: end callback, no further last-frame calls, removal if due.
    void EndOfDisAni();

    // The no-video notice (kind 6) at the node's position, in the node's parent, z-order 1.
    static void addShowAdsLoadFail(engine::Node* node);
    // Another notice, from its own layout, placed the same way.
    static void addNotice(engine::Node* node, const char* layoutFile);

    // Notices and the hint's bubble stand near a button that may sit at an
    // edge: when one enters the scene, it moves by as little as needed for
    // all it shows over its whole animation to lie inside the visible area.
    // A notice that rises above its button ("Sprite_bubble") and would leave
    // the top shows its picture that hangs below instead ("Sprite_bubble_under").
    void onEnter() override;
    static constexpr const char* kBubbleAbove = "Sprite_bubble";
    static constexpr const char* kBubbleBelow = "Sprite_bubble_under";

    bool removeAtEnd = true;
    std::function<void(int32_t, int32_t)> endCallback;
    std::array<int32_t, 2> endArgs{0, 0};
    int32_t kind = 0;
    bool keptInsideVisibleArea = false;
    engine::Node* content = nullptr;
    engine::RefPtr<engine::Timeline> timeline;
};

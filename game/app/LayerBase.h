#pragma once
// Base of every screen and dialog except the play scene. It claims and
// swallows every touch that reaches it, so a dialog freezes what lies below,
// shows a small feedback effect where a finger lands, and offers the two
// button callbacks that screens override.
//
// The common screen pattern lives here too, written once for every dialog:
//   bool init() override {
//       if (!LayerBase::init()) return false;
//       loadLayout(rate_nodes::kLayout.file);   // the root, kept in rootNode
//       // (a screen that runs the layout's timeline keeps what loadLayout gives:
//       //  engine::Layout layout = loadLayout(file); uiTools::playLayoutTimeline(layout, true);)
//       movePanelBgBelowRoot();                 // the dimmer does not scale
//       centreRoot();                           // (360, 640), lifted on tall screens
//       buttons_ = bindNumberedButtons(rate_nodes::kButtons, itemsCallback(), &positions_);
//       bindButton(rate_nodes::kClose, closeCallback());
//       playOpenEffect();
//       return true;
//   }
// where rate_nodes (LayerRateNodes.h beside the screen) is the table of what the screen finds.
//   void menuItemsCallback(Ref* sender, TouchEventType type) override {
//       if (!buttonActionDue(sender, type)) return;   // press effect and click on began
//       switch (indexOfButton(buttons_, sender)) { ... }
//   }
//   void menuCloseCallback(Ref* sender, TouchEventType type) override {
//       if (buttonActionDue(sender, type)) closeWithExitEffect();
//   }
#include "engine/core/Events.h"
#include "engine/core/Layer.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"
#include "game/app/RequiredNode.h"

#include <string>
#include <string_view>
#include <vector>

class LayerBase : public engine::Layer {
public:
    using TouchEventType = engine::TouchEventType;
    using ButtonCallback = engine::Button::TouchCallback;

    static constexpr int kTouchEffectZOrder = 999;
    static constexpr const char* kClickSound = "soundfind/click.mp3";

    bool init() override;

    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    virtual void onTouchMoved(engine::Touch* touch, engine::Event* event);
    virtual void onTouchEnded(engine::Touch* touch, engine::Event* event);
    virtual void onTouchCancelled(engine::Touch* touch, engine::Event* event);
    // The touch feedback (kind 0) at a position in this layer, z-order 999.
    // At most kMaxTouchEffects play at once: a new one ends the oldest.
    void addTouchEffect(engine::Vec2 position);
    static constexpr size_t kMaxTouchEffects = 8;
    size_t touchEffectsPlaying() const;

    virtual void menuCloseCallback(engine::Ref* sender, TouchEventType type);
    virtual void menuItemsCallback(engine::Ref* sender, TouchEventType type);

    // A new scene holding one new screen, or null when the screen's creation fails.
    template <typename Screen>
    static engine::RefPtr<engine::Scene> createSceneWith()
    {
        engine::RefPtr<Screen> screen = engine::makeRef<Screen>();
        if (!screen) return nullptr;
        engine::RefPtr<engine::Scene> scene = engine::Scene::create();
        scene->addChild(screen);
        return scene;
    }

    // The button rules of every screen, the play scene (no LayerBase) included.

    // On began: the press effect on the sender and the click sound. True on
    // ended, when the button's action is due; moved and cancelled do nothing.
    static bool buttonActionDue(engine::Ref* sender, TouchEventType type);
    // The index of the sender in the list, or -1.
    static int indexOfButton(const std::vector<engine::RefPtr<engine::Button>>& buttons, engine::Ref* sender);

    engine::Node* rootNode = nullptr; // kept alive as a child
    engine::RefPtr<engine::TouchListener> touchListener;

protected:
    // The common screen pattern.

    // For a dialog whose layout has no "Panel_bg": a black layer of the
    // window's size at opacity 200, scaled 6 times so that it still covers the
    // screen while the dialog scales. Added first, so it lies below the layout.
    engine::Node* addBlackDimmer();

    // Loads the layout and adds it as a child; its root becomes rootNode. The
    // layout's timeline comes with it, not yet running. Empty (and a log line
    // from the loader) when the file cannot be loaded.
    engine::Layout loadLayout(const std::string& file);
    // The file loaded last by loadLayout ("" before).
    const std::string& layoutFile() const { return layoutFile_; }

    // The node of that name and type below `below` (the root when null), or
    // null with one log line naming the layout and the node.
    template <typename T>
    T* requireNode(const layout_nodes::NodeEntry& node, engine::Node* below = nullptr) const
    {
        return layout_nodes::require<T>(below ? below : rootNode, node, layoutFile_);
    }
    // The same for the node of a numbered series with that index.
    template <typename T>
    T* requireNode(const layout_nodes::NodeSeries& series, int index, engine::Node* below = nullptr) const
    {
        return layout_nodes::require<T>(below ? below : rootNode, series, index, layoutFile_);
    }
    // Moves the root's "Panel_bg" to this layer, below the root and where it
    // was on screen, so that the open and exit effects scale only the foreground.
    // The root is then drawn over a backdrop (Node::setDrawnOverBackdrop).
    engine::Node* movePanelBgBelowRoot();
    // The root at (360, 640) with anchor (0.5, 0.5), lifted by half the
    // extra height of a tall screen.
    void centreRoot();
    static engine::Vec2 centredRootPosition();

    // The button found by name below the root, wired to the callback; null when absent.
    engine::Button* bindButton(const layout_nodes::NodeEntry& button, ButtonCallback callback);
    // The same for a button the screen cannot do without: null, logged, when absent.
    engine::Button* requireButton(const layout_nodes::NodeEntry& button, ButtonCallback callback);
    // The buttons of the series, in index order, each holding a reference (null
    // where one is absent); their first positions go to positions.
    std::vector<engine::RefPtr<engine::Button>>
    bindNumberedButtons(const layout_nodes::NodeSeries& buttons, ButtonCallback callback,
                        std::vector<engine::Vec2>* positions = nullptr);
    // The same, each button required: empty, with a log line for each one absent
    // and positions as they were, when one is absent.
    std::vector<engine::RefPtr<engine::Button>>
    requireNumberedButtons(const layout_nodes::NodeSeries& buttons, ButtonCallback callback,
                           std::vector<engine::Vec2>* positions = nullptr);
    // Callbacks that forward to the two virtual ones.
    ButtonCallback itemsCallback();
    ButtonCallback closeCallback();

    // Grows the root (or the layer when there is none) in from sx x sy.
    void playOpenEffect(float seconds = 0.4f, float from = 0.3f);
    // Shrinks the layout to a tenth about its centre in 0.4 s, then removes the layer.
    void closeWithExitEffect();

private:
    engine::Button* bindButton(const std::string& name, ButtonCallback callback);

    // The touch effects added last, oldest first; some may have ended.
    std::vector<engine::RefPtr<engine::Node>> touchEffects_;
    std::string layoutFile_;
};

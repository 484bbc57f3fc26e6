// The common screen pattern of LayerBase: layout, dimmer, centring, buttons,
// open and exit effects.
#include "engine/core/Director.h"
#include "engine/core/Layer.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/NodeSearch.h"
#include "engine/ui/Widget.h"
#include "game/app/LayerBase.h"
#include "game/app/MusicHelper.h"
#include "game/app/uiTools.h"
#include "game/data/uiData.h"

#include <cstdio>

using namespace engine;

namespace {
constexpr Vec2 kDesignCentre{360, 640};
constexpr uint8_t kDimmerOpacity = 200;
constexpr float kDimmerScale = 6;
} // namespace

Node* LayerBase::addBlackDimmer()
{
    const Size window = Director::getInstance()->getWinSize();
    RefPtr<LayerColor> dimmer =
        LayerColor::create(Color4B{0, 0, 0, kDimmerOpacity}, window.width, window.height);
    if (!dimmer) return nullptr;
    // Scaled about the window's centre, where the dialog's own scaling centres.
    dimmer->setAnchorPoint(Vec2(0.5f, 0.5f));
    dimmer->setPosition(window.width / 2, window.height / 2);
    dimmer->setScale(kDimmerScale);
    addChild(dimmer);
    return dimmer.get();
}

// Must succeed before nodes are sought below rootNode. A failed load leaves rootNode and
// layoutFile_ as they were.
Layout LayerBase::loadLayout(const std::string& file)
{
    Layout layout = LayoutLoader::load(file);
    if (!layout) return layout;
    addChild(layout.root);
    rootNode = layout.root.get();
    layoutFile_ = file;
    return layout;
}

// Returns null and changes nothing when there is no such panel or when it is the root itself. A
// later centreRoot or scaling of the root no longer moves the panel.
Node* LayerBase::movePanelBgBelowRoot()
{
    Node* panel = uiTools::seekNodeByName(rootNode, layout_nodes::kDimmer);
    if (!panel || panel == rootNode) return nullptr;
    // The old parent may hold the last reference, so this one keeps the panel alive until addChild
    // takes it.
    RefPtr<Node> keep(panel);
    // Read before the removal, while the panel still has a parent to convert from.
    const Vec2 world = panel->getParent()->convertToWorldSpace(panel->getPosition());
    panel->removeFromParentAndCleanup(false);
    // One z-order below the root, so the panel is drawn first although it is added later.
    addChild(panel, rootNode->getLocalZOrder() - 1);
    panel->setPosition(convertToNodeSpace(world));
    // The dimmer only lies under the dialog: the dialog's own touch handling
    // (the claim of every touch and its feedback effect) must still see the touch.
    if (auto* widget = dynamic_cast<engine::Widget*>(panel)) widget->setTouchEnabled(false);
    // What lies under the dialog, the dimmer included, is the backdrop that a
    // renderer may keep as a picture while it does not change.
    rootNode->setDrawnOverBackdrop(true);
    return panel;
}

Vec2 LayerBase::centredRootPosition()
{
    // With mobile_NeedUpUI set and mobileOffY at 200, the root goes to (360, 740); without the
    // flag it stays at (360, 640).
    const float lift = uiData::mobile_NeedUpUI ? float(uiData::mobileOffY / 2) : 0.0f;
    return {kDesignCentre.x, kDesignCentre.y + lift};
}

void LayerBase::centreRoot()
{
    if (!rootNode) return;
    rootNode->setAnchorPoint(Vec2(0.5f, 0.5f));
    rootNode->setPosition(centredRootPosition());
}

// When the search finds no button, the callback is dropped and nothing is logged; requireButton
// adds the log line.
Button* LayerBase::bindButton(const std::string& name, ButtonCallback callback)
{
    auto* button = findNodeByName<Button>(rootNode, name);
    if (button) button->addTouchEventListener(std::move(callback));
    return button;
}

Button* LayerBase::bindButton(const layout_nodes::NodeEntry& button, ButtonCallback callback)
{
    return bindButton(std::string(button.name), std::move(callback));
}

Button* LayerBase::requireButton(const layout_nodes::NodeEntry& entry, ButtonCallback callback)
{
    Button* button = bindButton(entry, std::move(callback));
    if (!button) layout_nodes::logMissing(layoutFile_, rootNode, entry.name);
    return button;
}

// Each button gets its own copy of the callback. Positions are appended, with (0, 0) for a missing
// button, so buttons and new positions stay in step: a series 1 to 3 without 2 gives button, null,
// button.
std::vector<RefPtr<Button>> LayerBase::bindNumberedButtons(const layout_nodes::NodeSeries& series,
                                                           ButtonCallback callback,
                                                           std::vector<Vec2>* positions)
{
    std::vector<RefPtr<Button>> buttons;
    for (int index = series.first; index <= series.last; ++index) {
        Button* button = bindButton(series.name(index), callback);
        buttons.emplace_back(button); // a missing button keeps its index as null
        if (positions) positions->push_back(button ? button->getPosition() : Vec2());
    }
    return buttons;
}

std::vector<RefPtr<Button>> LayerBase::requireNumberedButtons(const layout_nodes::NodeSeries& series,
                                                              ButtonCallback callback,
                                                              std::vector<Vec2>* positions)
{
    // Remembers the caller's earlier entries, so that a failure takes back only what this call
    // appended.
    const size_t positionsBefore = positions ? positions->size() : 0;
    std::vector<RefPtr<Button>> buttons = bindNumberedButtons(series, std::move(callback), positions);
    bool complete = true;
    for (size_t i = 0; i < buttons.size(); ++i) {
        if (buttons[i]) continue;
        // Turns the list index back into the series number: with first at 1, index 2 names button
        // 3.
        layout_nodes::logMissing(layoutFile_, rootNode, series.name(series.first + int(i)));
        complete = false;
    }
    if (complete) return buttons;
    if (positions) positions->resize(positionsBefore);
    // Buttons that were found keep the callback they were given; only the returned list is empty.
    return {};
}

// Gives the place in the list, not the series number: in a series starting at 1, button 1 has
// index 0. A null sender is refused because it would otherwise match the null entry of a missing
// button.
int LayerBase::indexOfButton(const std::vector<RefPtr<Button>>& buttons, Ref* sender)
{
    for (size_t i = 0; i < buttons.size(); ++i)
        if (sender && buttons[i].get() == sender) return int(i);
    return -1;
}

// The callback holds a plain pointer, so a button does not keep its own screen alive. The
// reference taken during the call lets the handler remove the screen without destroying it midway.
LayerBase::ButtonCallback LayerBase::itemsCallback()
{
    return [this](Ref* sender, TouchEventType type) {
        RefPtr<LayerBase> keep(this);
        menuItemsCallback(sender, type);
    };
}

LayerBase::ButtonCallback LayerBase::closeCallback()
{
    return [this](Ref* sender, TouchEventType type) {
        RefPtr<LayerBase> keep(this);
        menuCloseCallback(sender, type);
    };
}

// Meant to be called for every event of a touch: the effect and sound belong to the start, while
// the action waits for the finger to lift. A cancelled touch therefore triggers no action.
bool LayerBase::buttonActionDue(Ref* sender, TouchEventType type)
{
    if (type == TouchEventType::Began) {
        uiTools::uiButtonPressedEffect(dynamic_cast<Node*>(sender), nullptr, 0.3f, 0.9f, 0.9f);
        MusicHelper::shared()->playEffect(kClickSound);
    }
    return type == TouchEventType::Ended;
}

void LayerBase::playOpenEffect(float seconds, float from)
{
    uiTools::uiOpenEffect(rootNode ? rootNode : this, nullptr, seconds, from, from);
}

void LayerBase::closeWithExitEffect()
{
    // The layout shrinks about its own anchor (the dialog's centre); the layer
    // itself would shrink toward its origin, the screen's bottom-left corner.
    Node* shrinking = rootNode ? rootNode : this;
    // The layer is removed by the callback handed to the effect, so callers should not count on it
    // being gone when this method returns.
    uiTools::uiExitEffect(
        shrinking, [this](Node*) { removeFromParentAndCleanup(true); }, 0.4f, 0.1f, 0.1f);
}

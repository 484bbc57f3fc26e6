/*
 * Builds a tutorial step by taking the dimmer and the stencil sprite out of the loaded layout and
 * joining them in an inverted clipping node, so that the dimmer is drawn everywhere but at the
 * hole. The hole's rectangle goes into a static list that onTouchBegan consults for each new
 * touch. That list is shared by all overlays: init(int) appends to it and the destructor empties
 * it. The continue button advances the tutorial index and removes the overlay.
 */
#include "game/play/LayerTeach.h"

#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Widget.h"
#include "game/app/uiTools.h"
#include "game/data/uiData.h"
#include "game/play/LayerTeachNodes.h"

#include <cstdio>

using engine::RefPtr;
using engine::Vec2;

std::vector<engine::Rect> LayerTeach::vecTouchRects;

std::string LayerTeach::layoutFileOf(int step) { return teach_nodes::kLayout.fileName(step); }

LayerTeach::~LayerTeach() { vecTouchRects.clear(); }

bool LayerTeach::init() { return LayerBase::init(); }

bool LayerTeach::init(int step)
{
    if (!LayerBase::init()) return false;
    teachId = step;

    engine::Layout layout = engine::LayoutLoader::load(layoutFileOf(step));
    if (!layout) return false;
    rootNode = layout.root.get();
    uiTools::playLayoutTimeline(layout, true);
    if (auto* next = engine::findNodeByName<engine::Button>(rootNode, teach_nodes::kContinue.name)) {
        next->addTouchEventListener([this](engine::Ref* sender, TouchEventType type) {
            // The callback can remove this layer from its parent, which may drop the last
            // reference; keep holds the layer until the callback has returned.
            RefPtr<LayerTeach> keep(this);
            menuContinueCallback(sender, type);
        });
    }

    // Held by RefPtr because both nodes leave their parent below and must survive until the
    // clipping node takes them.
    RefPtr<engine::Node> background(rootNode->getChildByName(layout_nodes::kDimmer));
    RefPtr<engine::Sprite> hole(
        dynamic_cast<engine::Sprite*>(rootNode->getChildByName(teach_nodes::kHole.name)));
    if (background) background->removeFromParentAndCleanup(false);
    // The overlay itself decides which touches pass (its holes); a dimmer that
    // took touches would claim those in the holes as well.
    if (auto* dimmer = dynamic_cast<engine::Widget*>(background.get())) dimmer->setTouchEnabled(false);
    if (hole) hole->removeFromParentAndCleanup(false);
    stencil = hole.get();

    RefPtr<engine::ClippingNode> clip = engine::ClippingNode::create(hole.get());
    clip->setInverted(true);
    clip->setAlphaThreshold(kStencilAlphaThreshold);
    if (background) clip->addChild(background);
    addChild(clip);
    addChild(layout.root);

    rootNode->setAnchorPoint(Vec2(0.5f, 0.5f));
    rootNode->setPosition(Vec2(360, 640));
    if (uiData::mobile_NeedUpUI) {
        // As high as the play scene's top bar stands on a tall screen.
        const float lift = float((3 * uiData::mobileOffY) / 4);
        if (stencil) stencil->setPositionY(stencil->getPositionY() + lift);
        rootNode->setPositionY(rootNode->getPositionY() + lift);
    }

    // Must follow the lift, or the touch hole would lie below the drawn one. The arithmetic takes
    // the stencil's position as its centre: a 100 by 80 sprite at (360, 640) gives a rectangle
    // with its corner at (310, 600).
    if ((step == 0 || step == 1) && stencil) {
        const Vec2 at = stencil->getPosition();
        const engine::Size& size = stencil->getContentSize();
        vecTouchRects.emplace_back(at.x - size.width * 0.5f, at.y - size.height * 0.5f, size.width,
                                   size.height);
    }
    uiTools::uiOpenEffect(rootNode, {}, 0.3f, 0.3f, 0.3f);
    return true;
}

bool LayerTeach::checkIsTouchIn(Vec2 point)
{
    for (const engine::Rect& rect : vecTouchRects)
        if (rect.containsPoint(point)) return true;
    return false;
}

bool LayerTeach::onTouchBegan(engine::Touch* touch, engine::Event*)
{
    // Returning true claims the touch. With no rectangles listed, checkIsTouchIn is false and the
    // overlay claims every touch.
    return !checkIsTouchIn(touch->getLocation());
}

void LayerTeach::onTouchMoved(engine::Touch*, engine::Event*) {}
void LayerTeach::onTouchEnded(engine::Touch*, engine::Event*) {}
void LayerTeach::onTouchCancelled(engine::Touch*, engine::Event*) {}

void LayerTeach::menuItemsCallback(engine::Ref* sender, TouchEventType type)
{
    if (!buttonActionDue(sender, type)) return;
    if (indexOfButton(buttons, sender) == 0) removeFromParentAndCleanup(true);
}

void LayerTeach::menuContinueCallback(engine::Ref* sender, TouchEventType type)
{
    if (!buttonActionDue(sender, type)) return;
    uiData::teachIndex += 1;
    removeFromParentAndCleanup(true);
}

void LayerTeach::uiEffectEnterIn() { uiTools::uiOpenEffect(this, {}, 0.4f, 0.3f, 0.3f); }

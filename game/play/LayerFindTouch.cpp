// The play scene's touches: tap, pan and pinch, hit-testing and finding.
#include "engine/ui/TextAtlas.h"
#include "game/data/uiData.h"
#include "game/play/LayerFind.h"
#include "game/play/LevelNodes.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

using engine::Node;
using engine::Rect;
using engine::Touch;
using engine::Vec2;

bool LayerFind::onTouchBegan(Touch*, engine::Event*) { return true; }

void LayerFind::onTouchMoved(Touch*, engine::Event*) {}
void LayerFind::onTouchEnded(Touch*, engine::Event*) {}
void LayerFind::onTouchCancelled(Touch*, engine::Event*) {}

bool LayerFind::acceptsPictureTouches() const { return !isGameOver && !isTimeUp && isCanTiming(); }

void LayerFind::onTouchesBegan(const std::vector<Touch*>& touches, engine::Event*)
{
    if (touches.empty()) return;
    const Vec2 at = touches.front()->getLocation();
    if (CheckIsTouchBlock(at, rectUp) || CheckIsTouchBlock(at, rectDown)) isTapCandidate = true;
}

void LayerFind::onTouchesMoved(const std::vector<Touch*>& touches, engine::Event*)
{
    if (!acceptsPictureTouches() || touches.empty()) return;
    if (touches.size() >= 2) {
        applyPinch(*touches[0], *touches[1]);
        return;
    }
    const Vec2 delta = touches.front()->getDelta();
    if (isTapCandidate) {
        // Small movements never end a tap, however far they add up.
        if (std::fabs(delta.x) > kDragThreshold || std::fabs(delta.y) > kDragThreshold)
            isTapCandidate = false;
        return;
    }
    applyPan(delta);
}

void LayerFind::applyPinch(const Touch& first, const Touch& second)
{
    isTapCandidate = false;
    const Vec2 c1 = first.getLocation(), c2 = second.getLocation();
    const Vec2 p1 = first.getPreviousLocation(), p2 = second.getPreviousLocation();
    // The fingers' mid-point in the coordinates of the panel they are on, so
    // that the picture grows about the point between the fingers. (Taken in
    // screen coordinates it would pivot about a point offset by the panel's
    // place on the screen, far above the fingers on the upper picture.)
    const Vec2 mid = (c1 + c2) * 0.5f - pinchPanelOrigin(first.getLocation(), (c1 + c2) * 0.5f);
    zoomPan.pinch(mid, p1.distance(p2), c1.distance(c2));
    showZoomPan();
}

Vec2 LayerFind::pinchPanelOrigin(Vec2 firstTouch, Vec2 mid) const
{
    if (CheckIsTouchBlock(mid, rectUp)) return rectUp.origin;
    if (CheckIsTouchBlock(mid, rectDown)) return rectDown.origin;
    if (CheckIsTouchBlock(firstTouch, rectDown)) return rectDown.origin;
    return rectUp.origin;
}

void LayerFind::applyPan(Vec2 delta)
{
    zoomPan.pan(delta);
    showZoomPan();
}

void LayerFind::showZoomPan()
{
    for (Node* image : {imageUp, imageDown}) {
        image->setAnchorPoint(zoomPan.anchor());
        image->setPosition(zoomPan.position());
        image->setScale(zoomPan.scale());
    }
    // The origin is the corner as drawn: a move cut short at an edge moves it
    // only as far as the picture went, so it never drifts from the picture.
    picOrigin = zoomPan.origin();
}

void LayerFind::onTouchesEnded(const std::vector<Touch*>& touches, engine::Event*)
{
    if (!acceptsPictureTouches() || touches.empty()) return;
    const Vec2 at = touches.front()->getLocation();
    if (!CheckIsTouchBlock(at, rectUp) && !CheckIsTouchBlock(at, rectDown)) return;
    if (!isTapCandidate) return;

    for (size_t i = 0; i < blocks.size(); ++i) {
        Node* block = blocks[i].get();
        const bool upHit = CheckIsTouchClue(at, panelUp, imageUp, block);
        const bool downHit = CheckIsTouchClue(at, panelDown, imageDown, block);
        if (!upHit && !downHit) continue;
        if (!foundFlags[i]) findDifference(int(i), upHit, downHit);
        return;
    }
    // A miss. One that takes the last seconds ends the level at once, so that
    // nothing of a running level (the extra-time offer, a tick) starts after it.
    timeLeft = std::max(timeLeft - kMissPenaltySeconds, 0.0f);
    addTouchEffectError(at);
    if (timeLeft <= 0) onTimeRanOut();
}

void LayerFind::findDifference(int index, bool upHit, bool downHit)
{
    if (hintIndex != -1) {
        hintIndex = -1;
        removeHintMarkers();
    }
    addHintTeach();
    addTimeAddTeach();
    playSound("soundfind/touchok.mp3");

    foundFlags[size_t(index)] = true;
    foundClues[size_t(foundCount)] = 0;
    Node* block = blocks[size_t(index)].get();
    const int clue = clueNumberOf(block);
    const bool isClue = clue > 0;
    if (isClue) {
        foundClues[size_t(foundCount)] = clue;
        uiData::markClueFound(clue);
        ShowLayerClue(clue);
    }
    addTouchEffectFind(panelUp, imageUp, block, upHit, isClue);
    addTouchEffectFind(panelDown, imageDown, block, downHit, isClue);
    foundCount += 1;
}

int LayerFind::clueNumberOf(Node* block)
{
    auto* label = dynamic_cast<engine::TextAtlas*>(block->getChildByName(level_nodes::kClueLabel));
    if (!label) return 0;
    // Clue numbers are 1 to 5; any other text makes the block a plain difference.
    const int number = std::atoi(label->getString().c_str());
    return number >= 1 && number <= uiData::kCluesPerChapter ? number : 0;
}

void LayerFind::removeHintMarkers()
{
    imageUp->removeChildByTag(kHintTagUp);
    imageDown->removeChildByTag(kHintTagDown);
}

Rect LayerFind::getClueRectInScreen(Node* panel, Node* image, Node* block) const
{
    const ZoomPan shown(rectUp.size, image->getContentSize(), image->getAnchorPoint(), image->getPosition(),
                        image->getScale());
    const Rect drawn = shown.toFrame(Rect(block->getPosition(), block->getContentSize()));
    return {drawn.origin + panelScreenRect(panel).origin, drawn.size};
}

bool LayerFind::CheckIsTouchPic(Vec2 point, Node* node)
{
    const engine::Size& size = node->getContentSize();
    return CheckIsTouchBlock(point, Rect(node->getPosition(), size));
}

bool LayerFind::CheckIsTouchClue(Vec2 point, Node* panel, Node* image, Node* block) const
{
    return CheckIsTouchBlock(point, getClueRectInScreen(panel, image, block));
}

Vec2 LayerFind::getClueCenterXYInScreen() const
{
    for (size_t i = 0; i < blocks.size(); ++i) {
        if (foundFlags[i]) continue;
        const Rect rect = getClueRectInScreen(panelUp, imageUp, blocks[i].get());
        return {rect.midX(), rect.midY()};
    }
    return {0, 0};
}

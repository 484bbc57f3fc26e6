// The play scene's touches: tap, pan and pinch, hit-testing and finding.
#include "engine/ui/TextAtlas.h"
#include "game/data/uiData.h"
#include "game/play/LayerFind.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

using engine::Node;
using engine::Rect;
using engine::Touch;
using engine::Vec2;

bool LayerFind::onTouchBegan(Touch*, engine::Event*)
{
    return true;
}

void LayerFind::onTouchMoved(Touch*, engine::Event*) {}
void LayerFind::onTouchEnded(Touch*, engine::Event*) {}
void LayerFind::onTouchCancelled(Touch*, engine::Event*) {}

bool LayerFind::acceptsPictureTouches() const
{
    return !isGameOver && !isTimeUp && isCanTiming;
}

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
        if (std::fabs(delta.x) > kDragThreshold || std::fabs(delta.y) > kDragThreshold) isTapCandidate = false;
        return;
    }
    applyPan(delta);
}

void LayerFind::applyPinch(const Touch& first, const Touch& second)
{
    isTapCandidate = false;
    const Vec2 c1 = first.getLocation(), c2 = second.getLocation();
    const Vec2 p1 = first.getPreviousLocation(), p2 = second.getPreviousLocation();
    const float distance = c1.distance(c2);
    const float previousDistance = p1.distance(p2);
    const float panelWidth = rectUp.size.width, panelHeight = rectUp.size.height;

    const engine::Size drawn = imageUp->getBoundingBox().size;
    const Vec2 origin = picOrigin;
    // The mid-point of the fingers, in screen coordinates: it becomes the
    // anchor, while the position keeps the picture's lower-left corner where
    // it was and closes any gap that opened at an edge of the panel.
    const Vec2 mid = (c1 + c2) * 0.5f;
    Vec2 position = mid;
    if (origin.x > 0) position.x = mid.x - origin.x;
    if (origin.x < panelWidth - drawn.width) position.x += panelWidth - drawn.width - origin.x;
    if (origin.y > 0) position.y = mid.y - origin.y;
    if (origin.y < panelHeight - drawn.height) position.y += panelHeight - drawn.height - origin.y;
    const Vec2 anchor((mid.x - origin.x) / drawn.width, (mid.y - origin.y) / drawn.height);

    float scale = imageUp->getScale();
    if (previousDistance > 0) {
        // Damped: the scale follows half of the change in finger distance.
        scale *= (previousDistance + (distance - previousDistance) * 0.5f) / previousDistance;
        scale = std::clamp(scale, kMinZoom, kMaxZoom);
    }
    setBothPictures(anchor, position, scale);

    const engine::Size zoomed = imageUp->getBoundingBox().size;
    picOrigin = Vec2(position.x - anchor.x * zoomed.width, position.y - anchor.y * zoomed.height);
}

void LayerFind::applyPan(Vec2 delta)
{
    const float panelWidth = rectUp.size.width, panelHeight = rectUp.size.height;
    const engine::Size drawn = imageUp->getBoundingBox().size;
    const Vec2 anchor = imageUp->getAnchorPoint();
    const float maxX = drawn.width * anchor.x, minX = panelWidth - drawn.width + drawn.width * anchor.x;
    const float maxY = drawn.height * anchor.y, minY = panelHeight - drawn.height + drawn.height * anchor.y;

    Vec2 next = imageUp->getPosition() + delta;
    next.x = std::max(std::min(next.x, maxX), minX);
    next.y = std::max(std::min(next.y, maxY), minY);
    setBothPictures(anchor, next, imageUp->getScale());
    // The origin follows only while the picture is not held at a limit.
    if (minX < next.x && next.x < maxX) picOrigin.x += delta.x;
    if (minY < next.y && next.y < maxY) picOrigin.y += delta.y;
}

void LayerFind::setBothPictures(Vec2 anchor, Vec2 position, float scale)
{
    for (Node* image : {imageUp, imageDown}) {
        image->setAnchorPoint(anchor);
        image->setPosition(position);
        image->setScale(scale);
    }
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
    // A miss; the time may drop below 0, and the next frame ends the level.
    timeLeft -= kMissPenaltySeconds;
    addTouchEffectError(at);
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
    auto* label = dynamic_cast<engine::TextAtlas*>(block->getChildByName("AtlasLabel_keyid"));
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
    Vec2 panelAt = panel->getPosition();
    if (uiData::mobile_NeedUpUI) panelAt.y += float(uiData::mobileOffY / 2);
    const Vec2 imageAt = image->getPosition();
    const engine::Size drawn = image->getBoundingBox().size;
    const Vec2 anchor = image->getAnchorPoint();
    const float sx = image->getScaleX(), sy = image->getScaleY();
    const Vec2 blockAt = block->getPosition();
    const engine::Size& size = block->getContentSize();
    return {imageAt.x - drawn.width * anchor.x + panelAt.x + blockAt.x * sx,
            imageAt.y - drawn.height * anchor.y + panelAt.y + blockAt.y * sy, size.width * sx, size.height * sy};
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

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
    // The fingers' mid-point in the coordinates of the panel they are on, so
    // that the picture grows about the point between the fingers. (Taken in
    // screen coordinates it would pivot about a point offset by the panel's
    // place on the screen, far above the fingers on the upper picture.)
    const Vec2 mid = (c1 + c2) * 0.5f - pinchPanelOrigin(first.getLocation(), (c1 + c2) * 0.5f);
    // The mid-point becomes the anchor, while the position keeps the picture's
    // lower-left corner where it was and closes a gap at an edge of the panel.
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
    // Zooming out about the fingers can pull an edge into the panel; hold the
    // picture against the panel's edges at once, as a pan does, so that no
    // empty strip shows until the next move.
    setBothPictures(anchor, clampedToPanel(position), scale);
    picOrigin = drawnOrigin();
}

Vec2 LayerFind::pinchPanelOrigin(Vec2 firstTouch, Vec2 mid) const
{
    if (CheckIsTouchBlock(mid, rectUp)) return rectUp.origin;
    if (CheckIsTouchBlock(mid, rectDown)) return rectDown.origin;
    if (CheckIsTouchBlock(firstTouch, rectDown)) return rectDown.origin;
    return rectUp.origin;
}

Vec2 LayerFind::clampedToPanel(Vec2 position) const
{
    const float panelWidth = rectUp.size.width, panelHeight = rectUp.size.height;
    const engine::Size drawn = imageUp->getBoundingBox().size;
    const Vec2 anchor = imageUp->getAnchorPoint();
    const float maxX = drawn.width * anchor.x, minX = panelWidth - drawn.width + drawn.width * anchor.x;
    const float maxY = drawn.height * anchor.y, minY = panelHeight - drawn.height + drawn.height * anchor.y;
    return {std::max(std::min(position.x, maxX), minX), std::max(std::min(position.y, maxY), minY)};
}

Vec2 LayerFind::drawnOrigin() const
{
    const engine::Size drawn = imageUp->getBoundingBox().size;
    const Vec2 anchor = imageUp->getAnchorPoint();
    const Vec2 at = imageUp->getPosition();
    return {at.x - anchor.x * drawn.width, at.y - anchor.y * drawn.height};
}

void LayerFind::applyPan(Vec2 delta)
{
    // The picture's left edge never comes right of the panel's left edge and
    // its right edge never left of the panel's right edge; likewise vertically.
    const Vec2 next = clampedToPanel(imageUp->getPosition() + delta);
    setBothPictures(imageUp->getAnchorPoint(), next, imageUp->getScale());
    // The origin is the corner as drawn: a move cut short at an edge moves it
    // only as far as the picture went, so it never drifts from the picture.
    picOrigin = drawnOrigin();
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
    const Vec2 panelAt = panelScreenRect(panel).origin;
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

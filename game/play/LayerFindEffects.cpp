// The play scene's marks, markers and the flights of finds to the top bar.
#include "engine/core/Actions.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/ParticleSystem.h"
#include "game/app/ObjEffectExp.h"
#include "game/app/uiTools.h"
#include "game/play/LayerFind.h"

using engine::Node;
using engine::RefPtr;
using engine::Vec2;

void LayerFind::addTouchEffectFind(Node* panel, Node* image, Node* block, bool tappedHere, bool isClue)
{
    if (RefPtr<ObjEffectExp> mark = ObjEffectExp::create(ObjEffectExp::kFoundMark, false, false)) {
        mark->setPosition(blockCentre(block));
        image->addChild(mark, kMarkZOrder);
    }
    if (!tappedHere) return;
    const engine::Rect rect = getClueRectInScreen(panel, image, block);
    startFlight(Vec2(rect.midX(), rect.midY()), isClue);
}

void LayerFind::addTouchEffectFind(Node* image, Vec2 position, bool tappedHere, bool isClue)
{
    if (RefPtr<ObjEffectExp> mark = ObjEffectExp::create(ObjEffectExp::kFoundMark, false, false)) {
        mark->setPosition(position);
        image->addChild(mark, kMarkZOrder);
    }
    if (tappedHere) startFlight(image->getPosition() + position, isClue);
}

void LayerFind::startFlight(Vec2 from, bool isClue)
{
    // The find's place in finding order; the clue dialog opens during the longer wait.
    const int k = foundCount;
    runAfter(isClue ? kClueFlightDelay : kPlainFlightDelay, [this, from, k] { addOneStepFlyPlist(from, k); });
}

Vec2 LayerFind::blockCentre(Node* block)
{
    const engine::Size& size = block->getContentSize();
    return block->getPosition() + Vec2(size.width / 2, size.height / 2);
}

void LayerFind::addOneStepFlyPlist(Vec2 from, int k)
{
    if (k < 0 || k >= int(slotOff.size())) return;
    // The particles ride on a carrier that makes the landing call: a trail
    // that ends early, or a particle file that is missing, cannot lose a find.
    RefPtr<Node> carrier = Node::create();
    carrier->setPosition(from);
    if (RefPtr<engine::ParticleSystem> trail = engine::ParticleSystem::create("res/lizi_find/fly.plist")) {
        trail->setAutoRemoveOnFinish(true);
        carrier->addChild(trail);
    }
    addChild(carrier, kFlightZOrder);

    const Vec2 target = topBarPositionOf(slotOff[size_t(k)].get());
    carrier->runAction(engine::Sequence::create({
        engine::MoveTo::create(kFlightSeconds, target),
        engine::CallFunc::create([this, k] { stepPlistFlyEnd(k); }),
        engine::RemoveSelf::create(),
    }));
}

Vec2 LayerFind::topBarPositionOf(Node* node) const
{
    // Where the node is drawn, in this layer's space. On a tall screen the top
    // bar stands higher by the lift of its root and of "Node_ui_top" together
    // (three quarters of the extra height); taking the drawn place lets every
    // flight start or land exactly on its button, label or slot.
    return convertToNodeSpace(node->getParent()->convertToWorldSpace(node->getPosition()));
}

void LayerFind::addTouchEffectError(Vec2 point)
{
    playSound("soundfind/error.mp3");
    if (RefPtr<ObjEffectExp> cross = ObjEffectExp::create(ObjEffectExp::kMiss)) {
        cross->setPosition(convertToNodeSpace(point));
        addChild(cross, kMarkZOrder);
    }
}

void LayerFind::addOneShowHint(Node* node, Vec2 position, int tag, bool teach)
{
    RefPtr<ObjEffectExp> marker =
        ObjEffectExp::create(teach ? ObjEffectExp::kTeachMarker : ObjEffectExp::kHintMarker, true, false);
    if (!marker) return;
    marker->setPosition(position);
    node->addChild(marker, kMarkZOrder, tag);
}

void LayerFind::addShowHintText()
{
    if (RefPtr<ObjEffectExp> text = ObjEffectExp::create(ObjEffectExp::kHintText)) {
        text->setPosition(Vec2(0, 0));
        btHint->addChild(text, kMarkZOrder);
    }
}

void LayerFind::showMissedDifferences()
{
    for (size_t i = 0; i < blocks.size() && i < foundFlags.size(); ++i) {
        if (foundFlags[i]) continue;
        const Vec2 centre = blockCentre(blocks[i].get());
        for (Node* image : {imageUp, imageDown}) {
            engine::Layout mark = engine::LayoutLoader::load(kMissedMarkFile);
            if (!mark) return; // logged by the loader; the fail screen still follows
            mark.root->setPosition(centre);
            uiTools::playLayoutTimeline(mark, true);
            image->addChild(mark.root, kMarkZOrder, kMissedMarkTag);
        }
    }
}

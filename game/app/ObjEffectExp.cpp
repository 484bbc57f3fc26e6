/*
 * Builds a feedback effect from a layout file and sees it through to its end. Creation by kind
 * looks the file up in the effect table, then shares the loading path used for notices with their
 * own layout. That path attaches the layout's root as a child and routes the end, by timeline or
 * by a one-off action, into EndOfDisAni. Placement inside the visible area waits for onEnter,
 * since the position is set after creation.
 */
#include "game/app/ObjEffectExp.h"

#include "engine/core/Actions.h"
#include "engine/platform/Log.h"
#include "engine/ui/LayoutLoader.h"
#include "game/app/ObjEffectExpNodes.h"
#include "game/app/VisibleArea.h"
#include "game/app/uiTools.h"

#include <iterator>

using engine::RefPtr;

const char* ObjEffectExp::layoutFileOf(int kind)
{
    // The kind is the index into the table, so a table with more or fewer rows than kKindCount
    // must not compile.
    static_assert(std::size(effect_nodes::kEffects) == kKindCount);
    return kind >= 0 && kind < kKindCount ? effect_nodes::kEffects[kind].file : nullptr;
}

RefPtr<ObjEffectExp> ObjEffectExp::create(int kind, bool loop, bool removeAtEnd)
{
    return engine::makeRef<ObjEffectExp>(kind, loop, removeAtEnd);
}

RefPtr<ObjEffectExp> ObjEffectExp::createTouchRipple(engine::Vec2 position)
{
    // This create asks for a looping timeline with removal at the end; the ripple still plays
    // once, because the first last frame already removes it.
    RefPtr<ObjEffectExp> ripple = create(kTouchRipple);
    if (ripple) ripple->setPosition(position);
    return ripple;
}

bool ObjEffectExp::init(int kindToShow, bool loop, bool removeWhenDone)
{
    const char* file = layoutFileOf(kindToShow);
    if (!file) {
        engine::log("ObjEffectExp: no effect of kind %d", kindToShow);
        return false;
    }
    if (!init(file, loop, removeWhenDone)) return false;
    // Both fields are set after the shared init, which writes -1 and true into them and would
    // overwrite earlier values.
    kind = kindToShow;
    keptInsideVisibleArea = kindToShow == kNoVideo || kindToShow == kHintText;
    return true;
}

bool ObjEffectExp::init(const char* file, bool loop, bool removeWhenDone)
{
    kind = -1;
    keptInsideVisibleArea = true;
    removeAtEnd = removeWhenDone;
    engine::Layout layout = engine::LayoutLoader::load(file);
    if (!layout) return false;
    content = layout.root.get();
    addChild(layout.root);
    timeline = layout.timeline;
    if (uiTools::playLayoutTimeline(layout, loop)) {
        timeline->setLastFrameCallback([this] {
            // Removal from the parent may drop the last reference to this effect; the local one
            // keeps it alive until EndOfDisAni has returned.
            RefPtr<ObjEffectExp> keep(this);
            EndOfDisAni();
        });
    } else {
        // A layout without animation has reached its last frame at once; end
        // on the first frame step, so that the effect still shows for a frame.
        runAction(engine::CallFunc::create([this] { EndOfDisAni(); }));
    }
    return true;
}

void ObjEffectExp::EndOfDisAni()
{
    // The callback runs first, while the effect is still in place. It may itself take the effect
    // out of its parent, hence the check of getParent before the removal.
    if (endCallback) endCallback(endArgs[0], endArgs[1]);
    if (timeline) timeline->clearLastFrameCallback();
    if (removeAtEnd && getParent()) removeFromParentAndCleanup(true);
}

void ObjEffectExp::addShowAdsLoadFail(engine::Node* node)
{
    if (!node || !node->getParent()) return;
    RefPtr<ObjEffectExp> notice = create(kNoVideo);
    if (!notice) return;
    // The notice becomes a sibling of the node, so the node's position can be copied without
    // converting between coordinate spaces.
    notice->setPosition(node->getPosition());
    node->getParent()->addChild(notice, 1);
}

void ObjEffectExp::addNotice(engine::Node* node, const char* layoutFile)
{
    if (!node || !node->getParent()) return;
    RefPtr<ObjEffectExp> notice = engine::makeRef<ObjEffectExp>(layoutFile, false, true);
    if (!notice) return;
    notice->setPosition(node->getPosition());
    node->getParent()->addChild(notice, 1);
}

void ObjEffectExp::onEnter()
{
    engine::Node::onEnter();
    if (!keptInsideVisibleArea) return;
    // A notice that would rise off the top hangs below its button, where it has one to hang.
    engine::Node* above = uiTools::seekNodeByName(content, kBubbleAbove);
    engine::Node* below = uiTools::seekNodeByName(content, kBubbleBelow);
    // The swap needs both pictures and the upper one showing; other layouts go straight to the
    // shift at the end.
    if (above && below && above->isVisible()) {
        const engine::Rect reach = visible_area::pictureReach(this, timeline.get());
        const engine::Rect area = visible_area::rect();
        // The reach is measured before the swap, with the upper picture visible. keepInside
        // follows the swap, so it works on the picture that is really shown.
        if (reach.maxY() > area.maxY() - visible_area::kMargin) {
            above->setVisible(false);
            below->setVisible(true);
        }
    }
    // Over the whole animation, so that a notice that rises stays inside as it rises.
    visible_area::keepInside(this, timeline.get());
}

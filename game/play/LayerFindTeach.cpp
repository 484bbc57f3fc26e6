// The play scene's side of the first level's tutorial.
#include "engine/core/Actions.h"
#include "game/app/uiTools.h"
#include "game/data/uiData.h"
#include "game/data/uiRms.h"
#include "game/play/LayerFind.h"
#include "game/play/LayerTeach.h"

using engine::RefPtr;

void LayerFind::addHintTeach()
{
    // Only on the first level: started anywhere else (a player who begins
    // straight at a later level) the overlay would wait for a free hint that
    // only the first level gives, and the level could not go on.
    if (uiData::teachIndex != 0 || uiData::curMapID != 0) return;
    addTeachOverlay(0);
}

void LayerFind::addTimeAddTeach()
{
    if (uiData::curMapID != 0 || uiData::teachIndex != 1) return;
    tutorialHold = ClockHold(ClockStop::Tutorial);
    timeLeft = kTeachSeconds;
    btAddTimeAppearDowmInTeach();
}

void LayerFind::btAddTimeAppearDowmInTeach()
{
    btAddTime->setVisible(true);
    btAddTime->runAction(engine::Sequence::create({
        engine::MoveTo::create(0.3f, btAddTimePos),
        engine::CallFunc::create([this] { btAddTimeMoveEndInTeach(); }),
    }));
}

void LayerFind::btAddTimeMoveEndInTeach()
{
    btAddTimeMoveEnd();
    addTeachOverlay(1);
}

void LayerFind::addTeachOverlay(int step)
{
    RefPtr<LayerTeach> overlay = LayerTeach::create(step);
    if (!overlay) {
        // Without its layout the tutorial step is skipped and the clock goes on.
        tutorialHold.release();
        return;
    }
    tutorialHold = ClockHold(ClockStop::Tutorial);
    addChild(overlay, kTeachZOrder, kTeachTag);
}

bool LayerFind::hasTeachOverlay() const { return getChildByTag(kTeachTag) != nullptr; }

void LayerFind::removeTeachOverlayAndSave()
{
    removeChildByTag(kTeachTag);
    tutorialHold.release();
    uiData::teachIndex += 1;
    uiRms::writeRMS();
}

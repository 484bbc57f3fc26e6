// Creation of the play scene from a level layout and the top bar.
#include "PlayTestSupport.h"

#include "engine/ui/TextAtlas.h"
#include "game/app/ObjEffectExp.h"

using engine::Vec2;

// Starts fixture levels and checks the state the play layer has before or just after the first
// taps: slots, top bar, picture rectangles, story or ready-go start, and tutorial markers. Most
// tests go through startLevel, which sets the map id, creates the scene, runs it and steps one
// frame. The screen settings in uiData therefore have to be in place before that call.
TEST_F(PlayTest, SlotsFollowTheNumberOfDifferences)
{
    struct Case {
        int mapId;
        int differences;
    };
    for (Case c : {Case{57, 5}, Case{35, 3}, Case{28, 1}}) {
        SCOPED_TRACE(c.mapId);
        ASSERT_NE(startLevel(c.mapId), nullptr);
        EXPECT_EQ(layer->diffCount, c.differences);
        EXPECT_EQ(layer->hiddenSlots, 5 - c.differences);
        ASSERT_EQ(layer->slotOff.size(), size_t(c.differences));
        // Slots are hidden from the left. With 3 differences, 5 - 3 = 2 are hidden, so slots 0 and
        // 1 are invisible and slotOff[0] is Sprite_off_2.
        for (int j = 0; j < 5; ++j) {
            auto* off = layer->uiTop->getChildByName("Sprite_off_" + std::to_string(j));
            auto* on = layer->uiTop->getChildByName("Sprite_on_" + std::to_string(j));
            auto* clue = layer->uiTop->getChildByName("Sprite_clue_" + std::to_string(j));
            EXPECT_EQ(off->isVisible(), j >= 5 - c.differences) << "slot " << j;
            EXPECT_FALSE(on->isVisible());
            EXPECT_FALSE(clue->isVisible());
        }
        // The used slots are the right-hand ones, in slot order.
        EXPECT_EQ(layer->slotOff.front().get(),
                  layer->uiTop->getChildByName("Sprite_off_" + std::to_string(5 - c.differences)));
        // -1 marks a block not found yet. It has to differ from 0, which a found block without a
        // clue records.
        EXPECT_EQ(layer->foundClues, std::vector<int32_t>(size_t(c.differences), -1));
        EXPECT_EQ(layer->foundFlags, std::vector<bool>(size_t(c.differences), false));
        for (auto& block : layer->blocks) EXPECT_TRUE(block->isVisible());
        EXPECT_EQ(layer->rectUp, engine::Rect(60, 660, 600, 400));
        EXPECT_EQ(layer->rectDown, engine::Rect(60, 140, 600, 400));
    }
}

TEST_F(PlayTest, TopBarStartsWithTheExtraTimeButtonOutOfSight)
{
    ASSERT_NE(startLevel(57), nullptr);
    ASSERT_EQ(layer->topButtons.size(), 3u);
    EXPECT_EQ(layer->btHint, layer->topButtons[1].get());
    EXPECT_EQ(layer->btAddTime, layer->topButtons[2].get());
    EXPECT_EQ(layer->btAddTimePos, Vec2(662, 140));
    EXPECT_EQ(layer->topButtonPositions[2], Vec2(662, 140));
    // The button waits 300 points above its place in the bar, while btAddTimePos keeps the place
    // itself, (662, 140).
    EXPECT_EQ(layer->btAddTime->getPosition(), Vec2(662, 440));
    EXPECT_FALSE(layer->btAddTime->isVisible());
    EXPECT_FALSE(layer->spriteRed->isVisible());
    EXPECT_FALSE(layer->labelTimeRed->isVisible());
    EXPECT_FALSE(layer->labelTimeRedUp->isVisible());
    EXPECT_TRUE(LayerFind::isCanTiming());
    EXPECT_EQ(layer->picOrigin, Vec2(0, 0));
    // The log counts levels from 1, so map id 57 appears as 58.
    EXPECT_TRUE(logged("LevelStart 58"));
}

TEST_F(PlayTest, LevelsThatBreakTheContractDoNotStart)
{
    for (int mapId : {91, 92, 93, 199, -1}) {
        SCOPED_TRACE(mapId);
        // Without clearing, the message logged for an earlier id would satisfy the check for the
        // next one.
        logLines.clear();
        uiData::curMapID = mapId;
        // createScene is called directly, since a refused level has no layer to run or step.
        EXPECT_EQ(LayerFind::createScene(), nullptr);
        EXPECT_TRUE(logged("breaks the layout contract")) << (logLines.empty() ? "" : logLines.back());
    }
}

TEST_F(PlayTest, StoryOnTheFirstLevelOfEarlyChaptersReadyGoElsewhere)
{
    ASSERT_NE(startLevel(0), nullptr);
    EXPECT_TRUE(logged("story for map id 0"));
    EXPECT_EQ(soundCount("soundfind/readygo.mp3"), 0u);
    for (int mapId : {35, 57}) {
        // The recorded calls pile up over the whole test; clearing them lets each level be checked
        // for exactly one ready-go sound.
        sounds->clear();
        ASSERT_NE(startLevel(mapId), nullptr);
        EXPECT_EQ(soundCount("soundfind/readygo.mp3"), 1u);
    }
}

TEST_F(PlayTest, ClueBlocksCarryTheirNumber)
{
    ASSERT_NE(startLevel(57), nullptr);
    // The plain block goes first, because a clue's popup holds touches while it stands.
    tap(blockCentre(0));
    tap(blockCentre(1));
    EXPECT_EQ(layer->foundClues, (std::vector<int32_t>{0, 3, -1, -1, -1}));
    // Clue numbers start at 1 and the columns at 0, so clue 3 sets column 2 and column 0 stays
    // untouched.
    EXPECT_EQ(uiData::mapClueInfo[5][2], 1);
    EXPECT_EQ(uiData::mapClueInfo[5][0], 0);
    EXPECT_TRUE(logged("clue 3 for map id 57"));
}

TEST_F(PlayTest, TallScreenLiftsLevelAndTopBar)
{
    uiData::mobile_NeedUpUI = true;
    uiData::mobileOffY = 160;
    ASSERT_NE(startLevel(57), nullptr);
    // The level and the top bar's root rise by half of mobileOffY, 80 points, and the bar itself
    // by another quarter, 40.
    EXPECT_EQ(layer->mapRoot->getPositionY(), 80);
    EXPECT_EQ(layer->uiTopRoot->getPositionY(), 80);
    EXPECT_EQ(layer->uiTop->getPositionY(), 1080 + 40);
    // Only y changes: 660 + 80 = 740 for the upper picture and 140 + 80 = 220 for the lower.
    EXPECT_EQ(layer->rectUp, engine::Rect(60, 740, 600, 400));
    EXPECT_EQ(layer->rectDown, engine::Rect(60, 220, 600, 400));
    // A tap where the block is drawn on the lifted screen finds it.
    const engine::Rect block =
        layer->getClueRectInScreen(layer->panelUp, layer->imageUp, layer->blocks[0].get());
    EXPECT_EQ(block, engine::Rect(100, 780, 60, 60));
    // The tap lands at (130, 810). The unlifted centre, (130, 730), would lie below the picture's
    // lower edge at 740.
    tap(Vec2(block.midX(), block.midY()));
    EXPECT_EQ(layer->foundCount, 1);
}

TEST_F(PlayTest, FirstLevelStartsWithTheTutorialMarkerOnTheFirstBlock)
{
    ASSERT_NE(startLevel(0), nullptr);
    EXPECT_EQ(layer->hintIndex, 0);
    // Each picture holds its own marker under its own tag, so both must be looked up separately.
    auto* up = dynamic_cast<ObjEffectExp*>(layer->imageUp->getChildByTag(LayerFind::kHintTagUp));
    auto* downMarker = dynamic_cast<ObjEffectExp*>(layer->imageDown->getChildByTag(LayerFind::kHintTagDown));
    ASSERT_NE(up, nullptr);
    ASSERT_NE(downMarker, nullptr);
    EXPECT_EQ(up->kind, ObjEffectExp::kTeachMarker);
    EXPECT_EQ(up->getPosition(), Vec2(70, 70)); // the block's centre in picture coordinates
    EXPECT_EQ(downMarker->getPosition(), Vec2(70, 70));
    // The marker loops and stays.
    stepSeconds(3);
    // Comparing the pointer shows that the same marker is still there after 180 steps, not a
    // replacement.
    EXPECT_EQ(layer->imageUp->getChildByTag(LayerFind::kHintTagUp), up);
}

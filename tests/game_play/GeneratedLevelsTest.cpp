// Every generated level keeps the layout contract and can be won by tapping
// its difference areas where they are drawn. Runs when the build generated
// the asset root (skipped otherwise).
#include "PlayTestSupport.h"

#include "game/screens/LayerClue.h"
#include "game/screens/LayerTask.h"

#include <filesystem>

class GeneratedLevelsTest : public PlayTest {
protected:
    void SetUp() override
    {
        PlayTest::SetUp();
        const std::string root = DIFFCASE_ASSET_ROOT;
        if (!std::filesystem::exists(root + "/res/" + LayerFind::levelFileName(uiData::kLevelCount - 1)))
            GTEST_SKIP() << "no generated levels in " << root;
        auto& files = engine::FileUtils::getInstance();
        files.reset();
        files.setAssetRoot(root);
        files.addSearchPath("res");
        files.setWritablePath(dataFolder);
        uiData::teachIndex = 2;
    }

    template <typename Overlay>
    Overlay* overlay() const
    {
        for (const auto& child : layer->getChildren())
            if (auto* o = dynamic_cast<Overlay*>(child.get())) return o;
        return nullptr;
    }
    // The first level of an early chapter opens with its story, then the task
    // card, whose button starts the level.
    void passStoryAndTaskCard()
    {
        if (LayerFind::isCanTiming()) return;
        for (int frame = 0; frame < 60 * 30 && !overlay<LayerTask>(); ++frame) step();
        LayerTask* card = overlay<LayerTask>();
        ASSERT_NE(card, nullptr) << "no task card after the story";
        step(30); // past the card's open effect
        engine::Node* start = card->buttons[0].get();
        tap(start->getParent()->convertToWorldSpace(start->getPosition()));
        ASSERT_TRUE(LayerFind::isCanTiming());
    }
};

TEST_F(GeneratedLevelsTest, EveryLevelLoadsAndIsWonByTappingItsAreas)
{
    for (int mapId = 0; mapId < uiData::kLevelCount; ++mapId) {
        SCOPED_TRACE(LayerFind::levelFileName(mapId));
        ASSERT_NE(startLevel(mapId), nullptr) << (logLines.empty() ? "" : logLines.back());
        EXPECT_GE(layer->diffCount, 1);
        EXPECT_LE(layer->diffCount, 5);
        EXPECT_EQ(layer->rectUp.size, layer->rectDown.size);
        passStoryAndTaskCard();
        for (int i = 0; i < layer->diffCount; ++i) {
            // Alternate between the pictures; both must hold the area.
            tap(blockCentre(i, i % 2 == 0));
            EXPECT_TRUE(layer->foundFlags[size_t(i)]) << "block " << i + 1;
            // A clue's popup holds every touch while it stands.
            if (overlay<LayerClue>()) step(LayerClue::kFramesShown);
        }
        stepSeconds(2.2f);
        EXPECT_TRUE(layer->isGameOver);
        EXPECT_EQ(layer->landedCount, layer->diffCount);
        EXPECT_FALSE(layer->isTimeUp);
    }
}

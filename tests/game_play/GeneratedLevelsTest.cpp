// Every generated level keeps the layout contract and can be won by tapping
// its difference areas where they are drawn. Runs when the build generated
// the asset root (skipped otherwise).
#include "PlayTestSupport.h"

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
};

TEST_F(GeneratedLevelsTest, EveryLevelLoadsAndIsWonByTappingItsAreas)
{
    for (int mapId = 0; mapId < uiData::kLevelCount; ++mapId) {
        SCOPED_TRACE(LayerFind::levelFileName(mapId));
        ASSERT_NE(startLevel(mapId), nullptr) << (logLines.empty() ? "" : logLines.back());
        EXPECT_GE(layer->diffCount, 1);
        EXPECT_LE(layer->diffCount, 5);
        EXPECT_EQ(layer->rectUp.size, layer->rectDown.size);
        for (int i = 0; i < layer->diffCount; ++i) {
            // Alternate between the pictures; both must hold the area.
            tap(blockCentre(i, i % 2 == 0));
            EXPECT_TRUE(layer->foundFlags[size_t(i)]) << "block " << i + 1;
        }
        stepSeconds(2.2f);
        EXPECT_TRUE(layer->isGameOver);
        EXPECT_EQ(layer->landedCount, layer->diffCount);
        EXPECT_FALSE(layer->isTimeUp);
    }
}

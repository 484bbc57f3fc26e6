// A second copy of the game on one data folder: the player is told once, on
// screen, that this window does not save, and the window takes the folder
// (with the first copy's progress) once the first copy has gone.
#include "ScreenTestSupport.h"

#include "engine/core/View.h"
#include "game/app/FolderInUseNotice.h"
#include "game/app/ScreenMetrics.h"
#include "game/data/DataFolderLock.h"
#include "game/data/SaveLayout.h"
#include "tests/support/ForkedChild.h"

#include <chrono>

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kDeadline = std::chrono::seconds(60);

// Another copy of the game in a child process: it takes the data folder,
// saves `coins`, reports, and ends when told to (or when the test has gone).
class OtherCopy {
public:
    explicit OtherCopy(int32_t coins)
    {
        DataFolderLock::forgetForTests();
        child_.start([coins](const test_support::ForkedChild::Line& test) {
            engine::setLogSink([](std::string_view) {});
            uiData::resetForTests();
            uiData::getInstance();
            uiData::curCoin = coins;
            if (!test.send(uiRms::writeRMS() ? kSaved : kSaveFailed)) return 2;
            return test.receiveBefore(Clock::now() + kDeadline) == kQuit ? 0 : 1;
        });
    }

    // True once the child holds the folder and has saved.
    bool holdsTheFolder() { return child_.receiveBefore(Clock::now() + kDeadline) == kSaved; }

    // Ends the child and waits for it; true when it ended well.
    bool quit()
    {
        const bool told = child_.send(kQuit);
        return child_.wait(Clock::now() + kDeadline) == 0 && told;
    }

private:
    enum : uint8_t { kSaved = 1, kSaveFailed = 2, kQuit = 3 };
    test_support::ForkedChild child_;
};

class FolderInUseNoticeTest : public ScreenTest {
protected:
    // The view and design resolution that the launch chooses for a screen.
    static void useScreen(int width, int height)
    {
        auto* director = engine::Director::getInstance();
        director->setView(engine::View::create("test", engine::Size(float(width), float(height))));
        const ScreenMetrics metrics = chooseScreenMetrics(width, height);
        director->getView()->setDesignResolutionSize(metrics.designWidth, metrics.designHeight,
                                                     metrics.policy);
    }

    // This process launches as the second copy.
    void launchAsSecondCopy()
    {
        uiData::resetForTests();
        uiData::getInstance();
        ASSERT_TRUE(DataFolderLock::keptOutByAnotherCopy());
    }

    static void stepSeconds(float seconds)
    {
        for (int i = 0; i < int(seconds * 60); ++i) engine::Director::getInstance()->step(kDt);
    }
};

TEST_F(FolderInUseNoticeTest, TheNoticeStandsOnceInsideTheVisibleAreaOfEveryScreen)
{
    OtherCopy other(40);
    ASSERT_TRUE(other.holdsTheFolder());
    launchAsSecondCopy();
    for (const auto& [width, height] : {std::pair{480, 800}, {720, 1280}, {1080, 2340}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        FolderInUseNotice::resetForTests();
        useScreen(width, height);
        runScene(engine::Scene::create());
        FolderInUseNotice::everySecond();
        engine::Node* notice = FolderInUseNotice::shownNode();
        ASSERT_NE(notice, nullptr);
        EXPECT_EQ(notice->getParent(), runningScene());
        auto* director = engine::Director::getInstance();
        const engine::Vec2 origin = director->getVisibleOrigin();
        const engine::Size visible = director->getVisibleSize();
        const engine::Rect box = notice->getBoundingBox();
        EXPECT_GT(box.size.width, visible.width * 0.6f) << "wide enough to read";
        EXPECT_GE(box.minX(), origin.x);
        EXPECT_LE(box.maxX(), origin.x + visible.width);
        EXPECT_GE(box.minY(), origin.y);
        EXPECT_LE(box.maxY(), origin.y + visible.height);

        stepSeconds(FolderInUseNotice::kShownSeconds + 2);
        EXPECT_EQ(FolderInUseNotice::shownNode(), nullptr) << "it goes after its time";
        for (int second = 0; second < 5; ++second) FolderInUseNotice::everySecond();
        EXPECT_EQ(FolderInUseNotice::shownNode(), nullptr) << "and is shown once";
    }
    EXPECT_TRUE(other.quit());
}

TEST_F(FolderInUseNoticeTest, TheFolderIsTakenWithTheOtherCopysProgressOnceItHasGone)
{
    OtherCopy other(40);
    ASSERT_TRUE(other.holdsTheFolder());
    launchAsSecondCopy();
    EXPECT_EQ(uiData::curCoin, 40);
    useScreen(720, 1280);
    runScene(engine::Scene::create());

    // The player's screen goes before the notice has stood its time: the next one shows it.
    AppDelegate::clockTick();
    step();
    ASSERT_NE(FolderInUseNotice::shownNode(), nullptr);
    stepSeconds(2);
    runScene(engine::Scene::create());
    EXPECT_EQ(FolderInUseNotice::shownNode(), nullptr);
    AppDelegate::clockTick();
    step();
    EXPECT_NE(FolderInUseNotice::shownNode(), nullptr);

    uiData::curCoin = 90; // won while the other copy was open: never saved
    EXPECT_FALSE(uiRms::writeRMS());
    AppDelegate::clockTick();
    step();
    EXPECT_TRUE(DataFolderLock::keptOutByAnotherCopy()) << "the other copy is still open";

    ASSERT_TRUE(other.quit());
    AppDelegate::clockTick();
    step();
    EXPECT_FALSE(DataFolderLock::keptOutByAnotherCopy());
    EXPECT_EQ(FolderInUseNotice::shownNode(), nullptr) << "the notice goes with the other copy";
    EXPECT_EQ(uiData::curCoin, 40) << "the save is read again";
    uiData::curCoin = 65;
    EXPECT_TRUE(uiRms::writeRMS());
    const std::vector<char> bytes = saveBytes();
    ASSERT_EQ(bytes.size(), save_layout::kFileSize);
    EXPECT_EQ(uint8_t(bytes[save_layout::kCurCoin]), 65);
    const size_t tasks = engine::Director::getInstance()->pendingTaskCount();
    AppDelegate::clockTick();
    EXPECT_EQ(engine::Director::getInstance()->pendingTaskCount(), tasks)
        << "no checks once the folder is held";
}

} // namespace

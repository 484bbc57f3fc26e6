// The play scene's creation from the level layout and the top-bar layout.
#include "game/play/LayerFind.h"

#include "engine/core/Director.h"
#include "engine/core/Layer.h"
#include "engine/platform/Log.h"
#include "engine/ui/LayoutLoader.h"
#include "game/ads/ADsControl.h"
#include "game/ads/QMAdSDK.h"
#include "game/app/LayerBase.h"
#include "game/app/MusicHelper.h"
#include "game/app/RequiredNode.h"
#include "game/app/uiTools.h"
#include "game/data/uiData.h"
#include "game/play/LevelNodes.h"
#include "game/play/LevelStartReport.h"
#include "game/play/PlayOverlays.h"

#include <cstdio>

using engine::Node;
using engine::RefPtr;
using engine::Vec2;

namespace {

// A layout that the play scene cannot use for a reason other than a missing node
// (whose line comes from the node lookup) is logged once with the file and the reason.
bool layoutUnusable(const std::string& file, const std::string& why)
{
    // The result is false in every case, so a caller can log the reason and fail in one return
    // statement.
    engine::log("LayerFind: %s breaks the layout contract: %s", file.c_str(), why.c_str());
    return false;
}

template <typename T>
T* topBarNode(Node* below, const layout_nodes::NodeEntry& node)
{
    return layout_nodes::require<T>(below, node, LayerFind::kTopBarFile);
}

template <typename T>
T* topBarNode(Node* below, const layout_nodes::NodeSeries& series, int index)
{
    return layout_nodes::require<T>(below, series, index, LayerFind::kTopBarFile);
}

} // namespace

// Ten levels to a folder, both numbers counted from 0: map id 23 gives
// "dfstory_2/Scene_Map_3.csb".
std::string LayerFind::levelFileName(int mapId)
{
    char name[64];
    std::snprintf(name, sizeof name, "dfstory_%d/Scene_Map_%d.csb", mapId / 10, mapId % 10);
    return name;
}

RefPtr<engine::Scene> LayerFind::createScene()
{
    // The main menu puts the mailbox writer into the ad service's slot. A
    // level entered without passing the menu (started straight into) puts it
    // there itself, or the outcome of its videos would be dropped.
    if (!QMAdSDK::rewardAdCallback_) QMAdSDK::rewardAdCallback_ = &ADsControl::writeRewardResult;
    return LayerBase::createSceneWith<LayerFind>();
}

LayerFind::~LayerFind()
{
    // The listener's callbacks hold a plain pointer to this layer, so it has to go first. It is
    // null when init() failed before registerTouches().
    if (touchListener)
        engine::Director::getInstance()->getEventDispatcher().removeListener(touchListener.get());
}

bool LayerFind::init()
{
    if (!engine::Layer::init()) return false;
    // Frees the clock before anything below can take a hold on it; later, it would wipe out such a
    // hold.
    PlayClock::startLevel();
    addBackdrop();
    if (!loadLevel() || !loadTopBar()) return false;
    liftForTallScreen();
    // The order matters: bindSlots() uses the number of hidden slots that bindPictures() works
    // out, and the hint shown below needs the bound top bar.
    if (!bindTopBar() || !bindPictures() || !bindSlots()) return false;

    if (uiData::curMapID == 0) addShowHint(true);
    ShowLayerStoryAni();
    scheduleUpdate();
    registerTouches();
    picOrigin = Vec2(0, 0);
    // Map ids count from 0 and reported levels from 1, so map id 0 is reported as "1".
    onEventLevelStart(std::to_string(uiData::curMapID + 1));
    engine::log("LayerFind: map id %d started with %d differences", int(uiData::curMapID), int(diffCount));
    return true;
}

void LayerFind::addBackdrop()
{
    // A tall screen shows more than the 1280-high layouts; what they leave is the
    // night navy of the top bar rather than bare black.
    RefPtr<engine::LayerColor> backdrop = engine::LayerColor::create({17, 23, 41, 255});
    backdrop->setPosition(engine::Director::getInstance()->getVisibleOrigin());
    // The negative z-order puts it behind the level and the top bar, which are added later at the
    // default order.
    addChild(backdrop, -1);
}

bool LayerFind::loadLevel()
{
    // Built before the test for a negative id so that the log line can name the file.
    std::string file = levelFileName(uiData::curMapID);
    if (uiData::curMapID < 0) return layoutUnusable(file, "no level for a negative map id");
    RefPtr<Node> root = engine::LayoutLoader::loadNode(file);
    if (!root) return layoutUnusable(file, "the file cannot be loaded");
    ;
    // A plain pointer is enough, because the layer's child list holds the node from the next line
    // on.
    mapRoot = root.get();
    addChild(root);
    return true;
}

bool LayerFind::loadTopBar()
{
    engine::Layout bar = engine::LayoutLoader::load(kTopBarFile);
    if (!bar) return layoutUnusable(kTopBarFile, "the file cannot be loaded");
    ;
    uiTopRoot = bar.root.get();
    addChild(bar.root);
    uiTools::playLayoutTimeline(bar, true);
    uiTop = topBarNode<Node>(uiTopRoot, find_nodes::kBarNode);
    if (!uiTop) return false;
    return true;
}

// Needs both layouts loaded. The bar hangs below its root, so the two lifts add up: with an offset
// of 200 the roots rise by 100 and the bar by 50 more. panelScreenRect() repeats the root's lift
// and must change along with this.
void LayerFind::liftForTallScreen()
{
    if (!uiData::mobile_NeedUpUI) return;
    const int32_t offset = uiData::mobileOffY;
    mapRoot->setPositionY(mapRoot->getPositionY() + float(offset / 2));
    uiTopRoot->setPositionY(uiTopRoot->getPositionY() + float(offset / 2));
    uiTop->setPositionY(uiTop->getPositionY() + float(offset / 4));
}

bool LayerFind::bindTopBar()
{
    spriteRed = topBarNode<engine::Sprite>(uiTop, find_nodes::kTimeRunningOut);
    if (!spriteRed) return false;
    spriteRed->setVisible(false);

    for (int i = find_nodes::kButtons.first; i <= find_nodes::kButtons.last; ++i) {
        auto* button = topBarNode<engine::Button>(uiTop, find_nodes::kButtons, i);
        if (!button) return false;
        button->addTouchEventListener([this](engine::Ref* sender, TouchEventType type) {
            // Keeps the layer alive until the handler returns, even if the handler takes the scene
            // down. The touch callbacks do the same.
            RefPtr<LayerFind> keep(this);
            menuItemsCallback(sender, type);
        });
        topButtons.emplace_back(button);
        // Same index as topButtons, taken before the extra-time button is moved below, so its
        // entry is the place in the layout.
        topButtonPositions.push_back(button->getPosition());
    }
    // These indexes rely on the order of the button series: the second is the hint and the third
    // the extra time.
    btHint = topButtons[1].get();
    btAddTime = topButtons[2].get();
    // Stored before the button is moved, since this is the place it has to come back to.
    btAddTimePos = btAddTime->getPosition();
    btAddTime->setVisible(false);
    // Waits hidden, 300 above its place, until it is offered.
    btAddTime->setPosition(btAddTimePos + Vec2(0, kAddTimeHiddenLift));

    labelTaskNum = topBarNode<engine::TextAtlas>(uiTop, find_nodes::kTaskNumber);
    labelTime = topBarNode<engine::TextAtlas>(uiTop, find_nodes::kTime);
    labelTimeRed = topBarNode<engine::TextAtlas>(uiTop, find_nodes::kTimeRed);
    labelTimeRedUp = topBarNode<engine::TextAtlas>(uiTop, find_nodes::kTimeRedUp);
    if (!labelTaskNum || !labelTime || !labelTimeRed || !labelTimeRedUp) return false;
    labelTimeRed->setVisible(false);
    labelTimeRedUp->setVisible(false);
    return true;
}

// The panel's position is relative to the level root, so the root's lift is added by hand. It uses
// the same integer halving as liftForTallScreen(): an offset of 101 gives 50 in both. The root is
// taken to start at the origin and unscaled.
engine::Rect LayerFind::panelScreenRect(Node* panel) const
{
    float lift = uiData::mobile_NeedUpUI ? float(uiData::mobileOffY / 2) : 0.0f;
    const engine::Size& size = panel->getContentSize();
    return {panel->getPositionX(), panel->getPositionY() + lift, size.width, size.height};
}

bool LayerFind::bindPictures()
{
    const std::string file = levelFileName(uiData::curMapID);
    using layout_nodes::require;
    panelUp = require<Node>(mapRoot, level_nodes::kUpperPanelNode, file);
    // A picture is looked up only below a panel that was found. Testing all four together
    // afterwards lets one run log problems in both the upper and the lower half.
    imageUp = panelUp ? require<Node>(panelUp, level_nodes::kUpperPictureNode, file) : nullptr;
    panelDown = require<Node>(mapRoot, level_nodes::kLowerPanelNode, file);
    imageDown = panelDown ? require<Node>(panelDown, level_nodes::kLowerPictureNode, file) : nullptr;
    if (!panelUp || !imageUp || !panelDown || !imageDown) return false;
    rectUp = panelScreenRect(panelUp);
    rectDown = panelScreenRect(panelDown);
    // The upper picture alone supplies the starting zoom state for both, so the lower one has to
    // be laid out the same way.
    zoomPan = ZoomPan(rectUp.size, imageUp->getContentSize(), imageUp->getAnchorPoint(),
                      imageUp->getPosition(), imageUp->getScale());

    // Every child of the upper picture counts as a difference, so a level file may hold nothing
    // else there: an extra child raises the count, and the lookup below then fails for lack of a
    // matching area.
    const int count = int(imageUp->getChildrenCount());
    if (count < 1 || count > kMaxDifferences)
        return layoutUnusable(file, std::string(level_nodes::kUpperPicture) + " holds " +
                                        std::to_string(count) + " blocks, not 1 to 5");
    // Area names count from 1 but the lists from 0, so area 1 is blocks[0].
    for (int n = 1; n <= count; ++n) {
        Node* block = require<Node>(imageUp, level_nodes::kDifferenceAreas, n, file);
        if (!block) return false;
        block->setVisible(true);
        blocks.emplace_back(block);
    }
    diffCount = int32_t(blocks.size());
    // A level with 3 differences hides 2 of the 5 slots.
    hiddenSlots = kMaxDifferences - diffCount;
    // One entry per block, so a block's index also serves for its found flag and its clue.
    foundFlags.assign(size_t(diffCount), false);
    foundClues.assign(size_t(diffCount), -1);
    return true;
}

bool LayerFind::bindSlots()
{
    // The loop's index goes straight into the series, which therefore has to start at 0 and hold
    // exactly the five slots.
    static_assert(find_nodes::kSlotsOff.first == 0 && find_nodes::kSlotsOff.count() == kMaxDifferences);
    for (int j = 0; j < kMaxDifferences; ++j) {
        auto* off = topBarNode<engine::Sprite>(uiTop, find_nodes::kSlotsOff, j);
        auto* on = topBarNode<engine::Sprite>(uiTop, find_nodes::kSlotsOn, j);
        auto* clue = topBarNode<engine::Sprite>(uiTop, find_nodes::kSlotClues, j);
        // Tested before hidden slots are skipped, so the top bar must hold all five slots even for
        // a level that uses fewer.
        if (!off || !on || !clue) return false;
        // The first slots are the ones hidden, and they stay out of the lists. With 3 differences,
        // slots 2 to 4 are used and slotOff[0] is slot 2, so list indexes are not slot numbers.
        if (j < hiddenSlots) {
            off->setVisible(false);
            on->setVisible(false);
            clue->setVisible(false);
            continue;
        }
        off->setVisible(true);
        on->setVisible(false);
        clue->setVisible(false);
        slotOff.emplace_back(off);
        slotOn.emplace_back(on);
        slotClue.emplace_back(clue);
    }
    return true;
}

void LayerFind::registerTouches()
{
    touchListener = engine::MultiTouchListener::create();
    touchListener->onTouchesBegan = [this](const std::vector<engine::Touch*>& touches, engine::Event* event) {
        RefPtr<LayerFind> keep(this);
        onTouchesBegan(touches, event);
    };
    touchListener->onTouchesMoved = [this](const std::vector<engine::Touch*>& touches, engine::Event* event) {
        RefPtr<LayerFind> keep(this);
        onTouchesMoved(touches, event);
    };
    touchListener->onTouchesEnded = [this](const std::vector<engine::Touch*>& touches, engine::Event* event) {
        RefPtr<LayerFind> keep(this);
        onTouchesEnded(touches, event);
    };
    // Registered with the upper picture as its node, though the handlers serve both pictures;
    // imageUp must be bound by then.
    engine::Director::getInstance()->getEventDispatcher().addListener(touchListener.get(), imageUp);
}

void LayerFind::ShowLayerStoryAni()
{
    const int32_t mapId = uiData::curMapID;
    // The first level of a chapter, for map ids 0, 10 and so on up to 60, opens with the story.
    // Map id 70 is past the limit and gets the start sound like other levels.
    if (mapId % 10 == 0 && mapId <= 60) {
        play_overlays::showStoryAni(this);
        return;
    }
    playSound("soundfind/readygo.mp3");
}

void LayerFind::onEventLevelStart(const std::string& levelNumber)
{
    play_leaderboard::reportLevelStart(levelNumber);
}

void LayerFind::playSound(const char* name) { MusicHelper::shared()->playEffect(name); }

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
#include "game/app/uiTools.h"
#include "game/data/uiData.h"
#include "game/play/LevelStartReport.h"
#include "game/play/PlayOverlays.h"

#include <cstdio>

using engine::Node;
using engine::RefPtr;
using engine::Vec2;

namespace {

// Contract breaches are logged once with the file and what is wrong.
bool contractBroken(const std::string& file, const std::string& what)
{
    engine::log("LayerFind: %s breaks the layout contract: %s", file.c_str(), what.c_str());
    return false;
}

template <typename T>
T* childOf(Node* parent, const std::string& name)
{
    return parent ? dynamic_cast<T*>(parent->getChildByName(name)) : nullptr;
}

std::string numbered(const char* format, int n)
{
    char name[64];
    std::snprintf(name, sizeof name, format, n);
    return name;
}

} // namespace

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
    if (touchListener)
        engine::Director::getInstance()->getEventDispatcher().removeListener(touchListener.get());
}

bool LayerFind::init()
{
    if (!engine::Layer::init()) return false;
    PlayClock::startLevel();
    addBackdrop();
    if (!loadLevel() || !loadTopBar()) return false;
    liftForTallScreen();
    if (!bindTopBar() || !bindPictures() || !bindSlots()) return false;

    if (uiData::curMapID == 0) addShowHint(true);
    ShowLayerStoryAni();
    scheduleUpdate();
    registerTouches();
    picOrigin = Vec2(0, 0);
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
    addChild(backdrop, -1);
}

bool LayerFind::loadLevel()
{
    std::string file = levelFileName(uiData::curMapID);
    if (uiData::curMapID < 0) return contractBroken(file, "no level for a negative map id");
    RefPtr<Node> root = engine::LayoutLoader::loadNode(file);
    if (!root) return contractBroken(file, "the file cannot be loaded");
    mapRoot = root.get();
    addChild(root);
    return true;
}

bool LayerFind::loadTopBar()
{
    engine::Layout bar = engine::LayoutLoader::load(kTopBarFile);
    if (!bar) return contractBroken(kTopBarFile, "the file cannot be loaded");
    uiTopRoot = bar.root.get();
    addChild(bar.root);
    uiTools::playLayoutTimeline(bar, true);
    uiTop = uiTopRoot->getChildByName("Node_ui_top");
    if (!uiTop) return contractBroken(kTopBarFile, "no Node_ui_top");
    return true;
}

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
    spriteRed = childOf<engine::Sprite>(uiTop, "Sprite_red");
    if (!spriteRed) return contractBroken(kTopBarFile, "no Sprite_red");
    spriteRed->setVisible(false);

    for (int i = 0; i < 3; ++i) {
        auto* button = childOf<engine::Button>(uiTop, numbered("Button_%d", i));
        if (!button) return contractBroken(kTopBarFile, numbered("no Button_%d", i));
        button->addTouchEventListener([this](engine::Ref* sender, TouchEventType type) {
            RefPtr<LayerFind> keep(this);
            menuItemsCallback(sender, type);
        });
        topButtons.emplace_back(button);
        topButtonPositions.push_back(button->getPosition());
    }
    btHint = topButtons[1].get();
    btAddTime = topButtons[2].get();
    btAddTimePos = btAddTime->getPosition();
    btAddTime->setVisible(false);
    btAddTime->setPosition(btAddTimePos + Vec2(0, kAddTimeHiddenLift));

    labelTaskNum = childOf<engine::TextAtlas>(uiTop, "AtlasLabel_task_num");
    labelTime = childOf<engine::TextAtlas>(uiTop, "AtlasLabel_Time");
    labelTimeRed = childOf<engine::TextAtlas>(uiTop, "AtlasLabel_Time_Red");
    labelTimeRedUp = childOf<engine::TextAtlas>(uiTop, "AtlasLabel_Time_Red_Up");
    if (!labelTaskNum || !labelTime || !labelTimeRed || !labelTimeRedUp)
        return contractBroken(kTopBarFile, "a time or task label is missing");
    labelTimeRed->setVisible(false);
    labelTimeRedUp->setVisible(false);
    return true;
}

engine::Rect LayerFind::panelScreenRect(Node* panel) const
{
    float lift = uiData::mobile_NeedUpUI ? float(uiData::mobileOffY / 2) : 0.0f;
    const engine::Size& size = panel->getContentSize();
    return {panel->getPositionX(), panel->getPositionY() + lift, size.width, size.height};
}

bool LayerFind::bindPictures()
{
    const std::string file = levelFileName(uiData::curMapID);
    panelUp = mapRoot->getChildByName("Panel_T_Blocks_Up");
    imageUp = panelUp ? panelUp->getChildByName("Image_map_up") : nullptr;
    panelDown = mapRoot->getChildByName("Panel_T_Blocks_Down");
    imageDown = panelDown ? panelDown->getChildByName("Image_map_down") : nullptr;
    if (!panelUp || !imageUp) return contractBroken(file, "no Panel_T_Blocks_Up/Image_map_up");
    if (!panelDown || !imageDown) return contractBroken(file, "no Panel_T_Blocks_Down/Image_map_down");
    rectUp = panelScreenRect(panelUp);
    rectDown = panelScreenRect(panelDown);
    zoomPan = ZoomPan(rectUp.size, imageUp->getContentSize(), imageUp->getAnchorPoint(),
                      imageUp->getPosition(), imageUp->getScale());

    const int count = int(imageUp->getChildrenCount());
    if (count < 1 || count > kMaxDifferences)
        return contractBroken(file, "Image_map_up holds " + std::to_string(count) + " blocks, not 1 to 5");
    for (int n = 1; n <= count; ++n) {
        Node* block = imageUp->getChildByName(numbered("Panel_Block_%d", n));
        if (!block) return contractBroken(file, numbered("no Panel_Block_%d", n));
        block->setVisible(true);
        blocks.emplace_back(block);
    }
    diffCount = int32_t(blocks.size());
    hiddenSlots = kMaxDifferences - diffCount;
    foundFlags.assign(size_t(diffCount), false);
    foundClues.assign(size_t(diffCount), -1);
    return true;
}

bool LayerFind::bindSlots()
{
    for (int j = 0; j < kMaxDifferences; ++j) {
        auto* off = childOf<engine::Sprite>(uiTop, numbered("Sprite_off_%d", j));
        auto* on = childOf<engine::Sprite>(uiTop, numbered("Sprite_on_%d", j));
        auto* clue = childOf<engine::Sprite>(uiTop, numbered("Sprite_clue_%d", j));
        if (!off || !on || !clue) return contractBroken(kTopBarFile, numbered("slot %d is incomplete", j));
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
    engine::Director::getInstance()->getEventDispatcher().addListener(touchListener.get(), imageUp);
}

void LayerFind::ShowLayerStoryAni()
{
    const int32_t mapId = uiData::curMapID;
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

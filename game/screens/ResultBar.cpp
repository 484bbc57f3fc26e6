#include "game/screens/ResultBar.h"

#include "engine/core/Director.h"
#include "engine/platform/Log.h"
#include "game/app/uiTools.h"
#include "game/data/uiData.h"

#include <cstdio>
#include <string>

namespace {

template <typename T> T* findNode(engine::Node* root, const char* name, const char* screen)
{
    auto* node = dynamic_cast<T*>(uiTools::seekNodeByName(root, name));
    if (!node) engine::log("%s: the layout has no %s", screen, name);
    return node;
}

std::string decimal(int32_t value)
{
    return std::to_string(value);
}

} // namespace

bool ResultBar::bind(engine::Node* root, engine::Button* lifeShop, bool withBigLifeLabel, const char* screen)
{
    coinLabel = findNode<engine::TextAtlas>(root, "AtlasLabel_Coin", screen);
    lifeLabel = findNode<engine::TextAtlas>(root, "AtlasLabel_life", screen);
    timeLabel = findNode<engine::TextAtlas>(root, "AtlasLabel_time", screen);
    spriteFull = findNode<engine::Sprite>(root, "Sprite_Full", screen);
    if (withBigLifeLabel) bigLifeLabel = findNode<engine::TextAtlas>(root, "AtlasLabel_life_big", screen);
    lifeShopButton = lifeShop;
    return coinLabel && lifeLabel && timeLabel && spriteFull && lifeShopButton &&
           (!withBigLifeLabel || bigLifeLabel);
}

void ResultBar::update(int32_t coinsToShow)
{
    const int64_t gap = int64_t(coinsToShow) - shownCoins;
    const int64_t stepBy = (gap >= -1 && gap <= 1) ? gap : gap / 2;
    shownCoins = int32_t(shownCoins + stepBy);
    coinLabel->setString(decimal(shownCoins));

    lifeLabel->setString(decimal(uiData::HpNum));
    if (bigLifeLabel) bigLifeLabel->setString(decimal(uiData::HpNum));

    const int32_t seconds = uiData::onLineSecond.load();
    char countdown[16];
    std::snprintf(countdown, sizeof countdown, "%02d/%02d", int(seconds / 60), int(seconds % 60));
    timeLabel->setString(countdown);

    uiData::updateLifeRefill();

    const bool missingLife = uiData::HpNum < uiData::kMaxLives;
    spriteFull->setVisible(!missingLife);
    timeLabel->setVisible(missingLife);
    lifeShopButton->setBright(missingLife);
    lifeShopButton->setTouchEnabled(missingLife);
}

namespace result_screens {

bool replaceRunningScene(engine::RefPtr<engine::Scene> scene, const char* screen, const char* what)
{
    if (!scene) {
        engine::log("%s: the %s could not be made", screen, what);
        return false;
    }
    engine::Director::getInstance()->replaceScene(scene.get());
    return true;
}

bool openDialog(engine::Node* parent, engine::RefPtr<engine::Node> dialog, const char* screen, const char* what)
{
    if (!parent || !dialog) {
        engine::log("%s: the %s could not be made", screen, what);
        return false;
    }
    parent->addChild(dialog.get(), kDialogZOrder);
    return true;
}

} // namespace result_screens

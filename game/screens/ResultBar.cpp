#include "game/screens/ResultBar.h"

#include "game/screens/CounterDisplay.h"

#include "engine/platform/Log.h"
#include "game/app/RequiredNode.h"
#include "game/data/uiData.h"

#include <cstdio>
#include <string>

bool ResultBar::bind(engine::Node* root, engine::Button* lifeShop, bool withBigLifeLabel, const char* layout)
{
    using layout_nodes::require;
    coinLabel = require<engine::TextAtlas>(root, "AtlasLabel_Coin", layout);
    lifeLabel = require<engine::TextAtlas>(root, "AtlasLabel_life", layout);
    timeLabel = require<engine::TextAtlas>(root, "AtlasLabel_time", layout);
    spriteFull = require<engine::Sprite>(root, "Sprite_Full", layout);
    if (withBigLifeLabel) bigLifeLabel = require<engine::TextAtlas>(root, "AtlasLabel_life_big", layout);
    lifeShopButton = lifeShop;
    return coinLabel && lifeLabel && timeLabel && spriteFull && lifeShopButton &&
           (!withBigLifeLabel || bigLifeLabel);
}

void ResultBar::update(int32_t coinsToShow)
{
    shownCoins = counter_display::nextShownCoins(shownCoins, coinsToShow);
    coinLabel->setString(counter_display::numberText(shownCoins));

    const std::string lives = counter_display::numberText(uiData::HpNum);
    lifeLabel->setString(lives);
    if (bigLifeLabel) bigLifeLabel->setString(lives);
    timeLabel->setString(counter_display::lifeCountdownText(uiData::onLineSecond.load()));

    uiData::updateLifeRefill();

    const bool missingLife = uiData::HpNum < uiData::kMaxLives;
    spriteFull->setVisible(!missingLife);
    timeLabel->setVisible(missingLife);
    lifeShopButton->setBright(missingLife);
    lifeShopButton->setTouchEnabled(missingLife);
}

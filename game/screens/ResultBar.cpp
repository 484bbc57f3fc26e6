/*
 * Binds the row's nodes once and then rewrites them from the player's state on every update().
 * update() uses the bound pointers unchecked, except the optional big life label, so it needs a
 * bind() that returned true.
 */
#include "game/screens/ResultBar.h"

#include "game/screens/CounterDisplay.h"
#include "game/screens/CounterNodes.h"

#include "engine/platform/Log.h"
#include "game/app/RequiredNode.h"
#include "game/data/uiData.h"

#include <cstdio>
#include <string>

bool ResultBar::bind(engine::Node* root, engine::Button* lifeShop, bool withBigLifeLabel, const char* layout)
{
    using layout_nodes::require;
    coinLabel = require<engine::TextAtlas>(root, counter_nodes::kCoins, layout);
    lifeLabel = require<engine::TextAtlas>(root, counter_nodes::kLives, layout);
    timeLabel = require<engine::TextAtlas>(root, counter_nodes::kLifeCountdown, layout);
    spriteFull = require<engine::Sprite>(root, counter_nodes::kLivesFull, layout);
    if (withBigLifeLabel) bigLifeLabel = require<engine::TextAtlas>(root, counter_nodes::kLivesBig, layout);
    lifeShopButton = lifeShop;
    // The lookups have all run by now, so one failed bind can report several nodes.
    return coinLabel && lifeLabel && timeLabel && spriteFull && lifeShopButton &&
           (!withBigLifeLabel || bigLifeLabel);
}

void ResultBar::update(int32_t coinsToShow)
{
    // The shown number carries over between frames: from 0 toward 100 it goes 50, then 75.
    shownCoins = counter_display::nextShownCoins(shownCoins, coinsToShow);
    coinLabel->setString(counter_display::numberText(shownCoins));

    const std::string lives = counter_display::numberText(uiData::HpNum);
    lifeLabel->setString(lives);
    if (bigLifeLabel) bigLifeLabel->setString(lives);
    timeLabel->setString(counter_display::lifeCountdownText(uiData::onLineSecond.load()));

    // Runs after the labels are written, so a life added here changes the visibility and button
    // below at once, but the number only next frame.
    uiData::updateLifeRefill();

    const bool missingLife = uiData::HpNum < uiData::kMaxLives;
    spriteFull->setVisible(!missingLife);
    timeLabel->setVisible(missingLife);
    lifeShopButton->setBright(missingLife);
    lifeShopButton->setTouchEnabled(missingLife);
}

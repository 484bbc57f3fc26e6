#pragma once
// The coin and life row of the win and fail screens: the coin label that
// counts toward the coins, the lives, the refill countdown, the full-lives
// sprite and the life-shop button that only works while a life is missing.
#include "engine/core/Node.h"
#include "engine/core/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextAtlas.h"

#include <cstdint>

class ResultBar {
public:
    // Finds the counters of counter_nodes (the big life label only when asked)
    // below the root of the layout file.
    // False, with a log line naming the layout and the node, when one is missing.
    bool bind(engine::Node* root, engine::Button* lifeShopButton, bool withBigLifeLabel, const char* layout);

    // One frame of the row. The coin label closes half the gap to
    // coinsToShow each frame (the last step of 1 at once); the refill step runs.
    void update(int32_t coinsToShow);

    int32_t shownCoins = 0;
    engine::TextAtlas* coinLabel = nullptr;
    engine::TextAtlas* lifeLabel = nullptr;
    engine::TextAtlas* bigLifeLabel = nullptr; // the fail screen's only
    engine::TextAtlas* timeLabel = nullptr;
    engine::Sprite* spriteFull = nullptr;
    engine::Button* lifeShopButton = nullptr;
};

#pragma once
// The level map: twenty pages of ten level buttons under the coin and life bar.
//
// Each page is a chapter; a level button's tag is its map id and its look
// (dimmed when locked, the won mark once won) is set once at creation from
// uiData::mapInfo. An open level's tap makes it current and replaces the map
// by the loading screen, after asking for the lives video (reward id 7) when
// no life is left. Every frame the page buttons follow the shown page and the
// bar follows the coins and lives, running the life refill step.
//
// Buttons, in index order: 0 main menu, 1 coin shop, 2 life shop (under
// "Node_Ui_Top"), 3 previous page, 4 next page (on the root).
#include "game/app/LayerBase.h"
#include "game/screens/LayerBigMapNodes.h"

#include "engine/ui/PageView.h"
#include "engine/ui/TextAtlas.h"

#include <cstdint>
#include <vector>

class LayerBigMap : public LayerBase {
public:
    static constexpr const char* kLayoutFile = big_map_nodes::kLayout.file;
    static constexpr int kPageCount = big_map_nodes::kChapterPages.count();
    static constexpr int kLevelsPerPage = big_map_nodes::kLevelButtons.count();

    static engine::RefPtr<engine::Scene> createScene();
    static engine::RefPtr<LayerBigMap> create() { return engine::makeRef<LayerBigMap>(); }

    LayerBigMap();
    bool init() override;
    void update(float dt) override;

    // Touches that reach the map outside its buttons are claimed and do nothing.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;

    // Places page i at x = (i - page) x the page width, y kept, and shows the page.
    void mapMoveToPageIndex(engine::PageView* view, int page);
    void menuItemsCallback(engine::Ref* sender, TouchEventType type) override;
    void menuLevelsCallback(engine::Ref* sender, TouchEventType type);
    // The previous button shows except on the first page, the next one except at index 20.
    void modifyLeftAndRightBt();
    // Coins counting up to the real count, lives, the refill countdown and the refill step.
    void updateShowData();
    // Asks for the lives video (reward id 7) when one is ready.
    void BuyLiftByVideo();

    // Button index: 0 menu, 1 coin shop, 2 life shop, 3 previous page, 4 next page.
    std::vector<engine::RefPtr<engine::Button>> barButtons;
    std::vector<engine::Vec2> barButtonPositions;
    engine::Node* uiTop = nullptr;
    engine::PageView* pageView = nullptr;
    int32_t curPageIndex = 0;
    engine::TextAtlas* labelCoin = nullptr;
    engine::TextAtlas* labelLife = nullptr;
    engine::TextAtlas* labelTime = nullptr;
    engine::Node* spriteFull = nullptr;
    engine::Node* spriteVideo = nullptr;
    int32_t shownCoins = 0; // the coin count at construction, then counting toward it

private:
    bool bindBarButtons();
    bool findBar();
    bool setUpLevelButtons();
    void applyTallScreenShift();
};

#pragma once
// The play scene: one level, its picture shown twice (upper and lower copy)
// under a top bar with the pause, hint and extra-time buttons, the countdown,
// the count of differences found and one slot per difference.
//
// It takes touches itself through one multi-touch listener: one finger pans
// both pictures, two fingers pinch-zoom them, a short touch inside a picture
// is a tap that finds a difference or costs 30 seconds. The countdown runs
// only while nothing holds it (PlayClock): the dialogs laid over the scene
// and the scene's own flows each take their hold and let go of it.
//
// Files: LayerFind.cpp (creation, the layout contract), LayerFindTouch.cpp
// (touches, zoom, hit-testing, finding; the zoom arithmetic is ZoomPan's),
// LayerFindClock.cpp (frame step, countdown, buttons, hints, extra time,
// outcome), LayerFindEffects.cpp (marks and flights), LayerFindTeach.cpp (the
// tutorial hooks).
#include "engine/core/Events.h"
#include "engine/core/Layer.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextAtlas.h"
#include "game/play/LayerFindNodes.h"
#include "game/play/PlayClock.h"
#include "game/play/ZoomPan.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class LayerFind : public engine::Layer {
public:
    using TouchEventType = engine::TouchEventType;

    // Timing and geometry of a level.
    static constexpr float kLevelSeconds = 120;
    static constexpr float kMissPenaltySeconds = 30;
    static constexpr float kExtraSeconds = 60;
    static constexpr float kTeachSeconds = 15;
    static constexpr float kHintCooldownSeconds = 10;
    static constexpr float kOutcomeDelaySeconds = 1;
    static constexpr float kDragThreshold = 5;
    static constexpr float kAddTimeHiddenLift = 300;
    static constexpr int kMaxDifferences = 5;
    static constexpr float kClueFlightDelay = 1.3f;
    static constexpr float kPlainFlightDelay = 0.2f;
    static constexpr float kFlightSeconds = 0.8f;

    // Z-orders and tags over the play scene.
    static constexpr int kDialogZOrder = 9999;
    static constexpr int kTeachZOrder = 999;
    static constexpr int kTeachTag = 9999;
    static constexpr int kFlightZOrder = 1100;
    static constexpr int kHintTagUp = 1000;
    static constexpr int kHintTagDown = 1001;
    static constexpr int kMissedMarkTag = 1002;
    static constexpr int kMarkZOrder = 1;

    // A scene holding a new play scene for uiData::curMapID, or null when the
    // level or the top bar cannot be loaded or breaks the layout contract
    // (logged with the file and the missing node).
    static engine::RefPtr<engine::Scene> createScene();
    static engine::RefPtr<LayerFind> create() { return engine::makeRef<LayerFind>(); }
    ~LayerFind() override;

    bool init() override;
    void update(float dt) override;

    // Single-touch handlers: no single-touch listener is registered for them.
    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    virtual void onTouchMoved(engine::Touch* touch, engine::Event* event);
    virtual void onTouchEnded(engine::Touch* touch, engine::Event* event);
    virtual void onTouchCancelled(engine::Touch* touch, engine::Event* event);
    // The multi-touch listener's handlers.
    virtual void onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event);
    virtual void onTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event* event);
    virtual void onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event* event);

    virtual void menuCloseCallback(engine::Ref* sender, TouchEventType type);
    virtual void menuItemsCallback(engine::Ref* sender, TouchEventType type);

    // Set-up hooks.
    void ShowLayerStoryAni();
    void onEventLevelStart(const std::string& levelNumber);

    // Hit-testing, all in design space (edges included).
    // The rectangle a difference area covers as the picture is drawn now.
    engine::Rect getClueRectInScreen(engine::Node* panel, engine::Node* image, engine::Node* block) const;
    static bool CheckIsTouchBlock(engine::Vec2 point, const engine::Rect& rect)
    {
        return rect.containsPoint(point);
    }
    static bool CheckIsTouchPic(engine::Vec2 point, engine::Node* node);
    bool CheckIsTouchClue(engine::Vec2 point, engine::Node* panel, engine::Node* image,
                          engine::Node* block) const;
    // The screen centre of the first unfound block in the upper picture, or (0, 0).
    engine::Vec2 getClueCenterXYInScreen() const;

    // Countdown, hints, extra time and outcome.
    bool onRewardAdResultAddTimeLogic();
    // False when no video could be asked for.
    bool ShowAdVideo(int rewardId);
    void VideoLogicSuccessBtBuyHint();
    void flyBtHintEnd();
    void addShowHint(bool teach);
    void ShowBtBuyAddTime();
    void addTimeByVideoEndLogic();
    void addTimeByVideoFailLogic();
    void addTimeData();
    void btAddTimeAppearDowm();
    void btAddTimeMoveEnd();
    void stepPlistFlyEnd(int k);
    bool CheckGameWin();
    bool ShowLayerTaskPass();
    void DelayShowLayerWin(float seconds);
    void DelayShowLayerFail(float seconds);
    void ShowLayerWin();
    void ShowWinFullAdPreAni();
    void ShowLayerWinEndOfFullAd();
    void ShowLayerFail();
    void showLayerPause();
    void ShowLayerClue(int clueNumber);

    // Effects and flights.
    void addTouchEffectFind(engine::Node* panel, engine::Node* image, engine::Node* block, bool tappedHere,
                            bool isClue);
    void addTouchEffectFind(engine::Node* image, engine::Vec2 position, bool tappedHere, bool isClue);
    void addOneStepFlyPlist(engine::Vec2 from, int k);
    void addTouchEffectError(engine::Vec2 point);
    void addOneShowHint(engine::Node* node, engine::Vec2 position, int tag, bool teach);
    void addShowHintText();
    // When the time has run out: each difference not found is marked in both
    // pictures ("Node_Touch_Find_Missed.csb", tag kMissedMarkTag) until the fail screen.
    void showMissedDifferences();
    static constexpr const char* kMissedMarkFile = find_nodes::kMissedMark.file;
    // A top-bar node's place as drawn, in this layer's space: the start or
    // target of the flights (found differences to their slots, the hint from
    // its button, the extra time to the time label).
    engine::Vec2 topBarPositionOf(engine::Node* node) const;

    // Tutorial hooks (map id 0).
    void addHintTeach();
    void addTimeAddTeach();
    void btAddTimeAppearDowmInTeach();
    void btAddTimeMoveEndInTeach();

    // The countdown may run: nothing holds the clock. Each new play scene
    // starts with a free clock.
    static bool isCanTiming() { return PlayClock::runs(); }

    // The scene's state; node pointers are non-owning, the lists hold a reference.
    engine::Node* mapRoot = nullptr;
    std::vector<engine::RefPtr<engine::Button>> topButtons;
    std::vector<engine::Vec2> topButtonPositions;
    engine::Node* panelUp = nullptr;
    engine::Node* panelDown = nullptr;
    engine::Node* imageUp = nullptr;
    // The pictures' zoom and pan, which both show; picOrigin is its drawn
    // corner after the last pan or pinch.
    ZoomPan zoomPan;
    engine::Vec2 picOrigin;
    std::vector<engine::RefPtr<engine::Node>> blocks;
    engine::Node* imageDown = nullptr;
    engine::Rect rectUp;
    engine::Rect rectDown;
    bool isTapCandidate = false;
    engine::Node* uiTop = nullptr;
    engine::TextAtlas* labelTaskNum = nullptr;
    int32_t diffCount = 0;
    int32_t hiddenSlots = 0;
    std::vector<int32_t> foundClues;
    std::vector<bool> foundFlags;
    std::vector<engine::RefPtr<engine::Sprite>> slotOff;
    std::vector<engine::RefPtr<engine::Sprite>> slotOn;
    std::vector<engine::RefPtr<engine::Sprite>> slotClue;
    int32_t foundCount = 0;
    int32_t landedCount = 0;
    float timeLeft = kLevelSeconds;
    engine::TextAtlas* labelTime = nullptr;
    engine::TextAtlas* labelTimeRed = nullptr;
    engine::TextAtlas* labelTimeRedUp = nullptr;
    engine::Sprite* spriteRed = nullptr;
    bool isGameOver = false;
    bool isTimeUp = false;
    int32_t hintIndex = -1;
    engine::Button* btAddTime = nullptr;
    engine::Vec2 btAddTimePos;
    engine::Button* btHint = nullptr;
    float hintCooldown = 0;

    // The scene's own holds on the clock.
    ClockHold videoHold;           // a video for extra time, until its outcome
    ClockHold hintFlightHold;      // the hint on its way
    ClockHold extraTimeFlightHold; // the extra time on its way
    ClockHold tutorialHold;        // a tutorial step, from the button's drop to its end
    ClockHold endHold;             // won or lost

    // The top bar's root and the listener, kept for the
    // tall-screen lift and for removal.
    engine::Node* uiTopRoot = nullptr;
    engine::RefPtr<engine::MultiTouchListener> touchListener;

    // The level file of a map id: "dfstory_<chapter>/Scene_Map_<level>.csb".
    static std::string levelFileName(int mapId);
    static constexpr const char* kTopBarFile = find_nodes::kTopBar.file;

private:
    void addBackdrop();
    bool loadLevel();
    bool loadTopBar();
    void liftForTallScreen();
    bool bindTopBar();
    bool bindPictures();
    bool bindSlots();
    engine::Rect panelScreenRect(engine::Node* panel) const;
    void registerTouches();

    bool acceptsPictureTouches() const;
    void startFlight(engine::Vec2 from, bool isClue);
    void flyInExtraTime();
    // A reward's picture grows in at `from`, flies to `to` and calls onArrival;
    // without the picture onArrival runs at once.
    void flyRewardLayout(const char* file, engine::Vec2 from, engine::Vec2 to,
                         std::function<void()> onArrival);
    void addTeachOverlay(int step);
    void refreshDisplay();
    void runCountdown(float dt);
    void onTimeRanOut();
    // Won, or lost with the fail on its way: nothing new starts.
    bool hasEnded() const { return isGameOver || endHold.holds(); }
    void refuseExtraTime();
    void findDifference(int index, bool upHit, bool downHit);
    void applyPinch(const engine::Touch& a, const engine::Touch& b);
    void applyPan(engine::Vec2 delta);
    engine::Vec2 pinchPanelOrigin(engine::Vec2 firstTouch, engine::Vec2 mid) const;
    void showZoomPan();
    void removeHintMarkers();
    void removeTeachOverlayAndSave();
    bool hasTeachOverlay() const;
    void runAfter(float seconds, std::function<void()> call);
    static int clueNumberOf(engine::Node* block);
    // A block's centre in the picture it belongs to.
    static engine::Vec2 blockCentre(engine::Node* block);
    static void playSound(const char* name);
};

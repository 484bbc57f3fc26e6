#pragma once
// A play scene in the game sandbox (tests/support/GameSandbox.h) on the play
// fixtures as asset root, with a scripted ad service in the native registry. Frames are stepped with a fixed
// dt; fingers go through the engine's event dispatcher.
#include "engine/core/Director.h"
#include "game/ads/JavaClasses.h"
#include "game/data/uiData.h"
#include "game/play/LayerFind.h"
#include "game/play/LayerTeach.h"
#include "tests/support/GameSandbox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

class PlayTest : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 60;
    // Screen points of the fixture levels (see make_fixtures.py).
    static constexpr engine::Vec2 kUpOrigin{60, 660};
    static constexpr engine::Vec2 kDownOrigin{60, 140};
    static constexpr engine::Vec2 kPauseButton{62, 1220};
    static constexpr engine::Vec2 kHintButton{548, 1220};
    static constexpr engine::Vec2 kAddTimeButton{662, 1220};

    void SetUp() override
    {
        sandbox.open(std::string(DIFFCASE_TEST_DATA) + "/game/play", "play");
        sounds = &sandbox.audio->calls;
        uiData::getInstance();
        scriptAdService();
    }

    void TearDown() override
    {
        layer = nullptr;
        scene = nullptr;
        sandbox.close();
    }

    // The ad service: answers from the flags below and records every call.
    void scriptAdService()
    {
        auto answer = [this](const char* name, const char* signature, bool* flag) {
            registry->add(
                kQMAdClass, name, signature, [this, name, flag](std::span<const engine::JniValue> args) {
                    adCalls.push_back(args.empty() ? std::string(name)
                                                   : std::string(name) + " " +
                                                         std::to_string(std::get<int32_t>(args[0])));
                    return flag ? engine::JniValue(*flag) : engine::JniValue();
                });
        };
        answer("hasRewardAd", "()Z", &rewardAdReady);
        answer("hasFullAd", "(I)Z", &fullAdReady);
        answer("showRewardAd", "(I)V", nullptr);
        answer("showFullAd", "(I)V", nullptr);
        answer("closeBannerAd", "()V", nullptr);
    }
    size_t adCallCount(const std::string& call) const
    {
        return size_t(std::count(adCalls.begin(), adCalls.end(), call));
    }

    // Starts map id m as the running scene and steps one frame.
    LayerFind* startLevel(int mapId)
    {
        uiData::curMapID = mapId;
        scene = LayerFind::createScene();
        if (!scene) return nullptr;
        layer = dynamic_cast<LayerFind*>(scene->getChildren().front().get());
        engine::Director::getInstance()->runWithScene(scene.get());
        step();
        return layer.get();
    }

    static void step(int frames = 1, float dt = kDt)
    {
        for (int i = 0; i < frames; ++i) engine::Director::getInstance()->step(dt);
    }
    static void stepSeconds(float seconds) { step(int(seconds * 60 + 0.5f)); }

    // One finger.
    static engine::EventDispatcher& events() { return engine::Director::getInstance()->getEventDispatcher(); }
    static void down(engine::Vec2 at, int id = 0)
    {
        events().dispatchTouch(engine::TouchPhase::Began, id, at);
    }
    static void move(engine::Vec2 at, int id = 0)
    {
        events().dispatchTouch(engine::TouchPhase::Moved, id, at);
    }
    static void up(engine::Vec2 at, int id = 0) { events().dispatchTouch(engine::TouchPhase::Ended, id, at); }
    static void tap(engine::Vec2 at)
    {
        down(at);
        up(at);
    }
    // Two fingers moving together in one event.
    static void pinch(engine::Vec2 a0, engine::Vec2 b0, engine::Vec2 a1, engine::Vec2 b1)
    {
        events().dispatchTouch(engine::TouchPhase::Began, 0, a0);
        events().dispatchTouch(engine::TouchPhase::Began, 1, b0);
        events().dispatchTouches(engine::TouchPhase::Moved, {{0, a1, a1}, {1, b1, b1}});
        events().dispatchTouches(engine::TouchPhase::Ended, {{0, a1, a1}, {1, b1, b1}});
    }

    // A block's screen centre in the upper or the lower picture, as drawn now.
    engine::Vec2 blockCentre(int index, bool upper = true) const
    {
        engine::Rect r =
            upper
                ? layer->getClueRectInScreen(layer->panelUp, layer->imageUp, layer->blocks[index].get())
                : layer->getClueRectInScreen(layer->panelDown, layer->imageDown, layer->blocks[index].get());
        return {r.midX(), r.midY()};
    }
    // A point in the upper picture that lies in no block.
    engine::Vec2 emptySpot() const { return kUpOrigin + engine::Vec2(300, 150); }

    // Effects played once or in a loop, by name or by a full path ending in it.
    size_t soundCount(const std::string& name) const
    {
        return sandbox.audio->played("effect", name) + sandbox.audio->played("loopEffect", name);
    }
    bool logged(const std::string& part) { return sandbox.logged(part); }

    test_support::GameSandbox sandbox;
    std::string& dataFolder = sandbox.dataFolder;
    engine::ManualClock& clock = sandbox.clock;
    std::vector<std::string>& logLines = sandbox.logLines;
    std::vector<std::string>* sounds = nullptr; // every audio call of this test
    std::shared_ptr<engine::NativeRegistry>& registry = sandbox.registry;
    std::vector<std::string> adCalls;
    bool rewardAdReady = true;
    bool fullAdReady = false;
    engine::RefPtr<engine::Scene> scene;
    engine::RefPtr<LayerFind> layer;
};

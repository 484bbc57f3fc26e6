#pragma once
// A play scene on a clean engine: the play fixtures as asset root (search
// path "res"), a temporary data folder, a manual clock, an audio backend that
// records effects, a scripted ad service in the native registry, and every
// game singleton back at its start. Frames are stepped with a fixed dt;
// fingers go through the engine's event dispatcher.
#include "engine/core/Director.h"
#include "engine/platform/Audio.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/platform/jni/JniBridge.h"
#include "engine/platform/jni/NativeRegistry.h"
#include "game/ads/ADsControl.h"
#include "game/ads/HttpGetAdsData.h"
#include "game/ads/PromotionSettings.h"
#include "game/ads/JavaClasses.h"
#include "game/ads/QMAdSDK.h"
#include "game/app/MusicHelper.h"
#include "game/data/uiData.h"
#include "game/data/uiDataTime.h"
#include "game/play/LayerFind.h"
#include "game/play/LayerTeach.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

// Effects and music by name, as "effect <name>" lines.
class EffectLog : public engine::AudioEngine {
public:
    explicit EffectLog(std::shared_ptr<std::vector<std::string>> lines) : lines_(std::move(lines)) {}
    void preloadEffect(const std::string&) override {}
    void unloadEffect(const std::string&) override {}
    unsigned playEffect(const std::string& f, bool) override
    {
        lines_->push_back("effect " + f);
        return unsigned(lines_->size());
    }
    void stopEffect(unsigned) override {}
    void stopAllEffects() override {}
    void setEffectsVolume(float) override {}
    float getEffectsVolume() const override { return 1; }
    void playBackgroundMusic(const std::string&, bool) override {}
    void stopBackgroundMusic() override {}
    void pauseBackgroundMusic() override {}
    void resumeBackgroundMusic() override {}
    bool isBackgroundMusicPlaying() const override { return false; }
    void setBackgroundMusicVolume(float) override {}
    float getBackgroundMusicVolume() const override { return 1; }
    void end() override {}

private:
    std::shared_ptr<std::vector<std::string>> lines_;
};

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
        auto* director = engine::Director::getInstance();
        director->reset();
        auto& files = engine::FileUtils::getInstance();
        files.reset();
        files.setAssetRoot(std::string(DIFFCASE_TEST_DATA) + "/game/play");
        files.addSearchPath("res");
        char pattern[] = "/tmp/diffcase-play-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dataFolder = pattern;
        files.setWritablePath(dataFolder);
        clock.setLocal(2024, 3, 1, 10, 0, 0);
        engine::Clock::setSource(&clock);
        engine::setLogSink([this](std::string_view line) { logLines.emplace_back(line); });
        sounds = std::make_shared<std::vector<std::string>>();
        engine::Audio::install(std::make_unique<EffectLog>(sounds));
        MusicHelper::purgeShared();
        uiData::resetForTests();
        uiData::getInstance();
        ADsControl::resetForTests();
        // No catalogue server: whatever listens on the build's default port stays out.
        PromotionSettings::set({});
        HttpGetAdsData::resetForTests();
        QMAdSDK::rewardAdCallback_ = nullptr;
        registry = std::make_shared<engine::NativeRegistry>();
        engine::JniBridge::setBackend(registry);
        scriptAdService();
        LayerTeach::vecTouchRects.clear();
    }

    void TearDown() override
    {
        layer = nullptr;
        engine::Director::getInstance()->reset();
        LayerTeach::vecTouchRects.clear();
        engine::JniBridge::setBackend(nullptr);
        MusicHelper::purgeShared();
        engine::Audio::install(nullptr);
        uiData::resetForTests();
        ADsControl::resetForTests();
        HttpGetAdsData::resetForTests();
        PromotionSettings::set(PromotionSettings::buildDefaults());
        engine::setLogSink({});
        engine::Clock::resetSource();
        engine::FileUtils::getInstance().reset();
        std::error_code ignored;
        std::filesystem::remove_all(dataFolder, ignored);
    }

    // The ad service: answers from the flags below and records every call.
    void scriptAdService()
    {
        auto answer = [this](const char* name, const char* signature, bool* flag) {
            registry->add(kQMAdClass, name, signature, [this, name, flag](std::span<const engine::JniValue> args) {
                adCalls.push_back(args.empty() ? std::string(name)
                                               : std::string(name) + " " + std::to_string(std::get<int32_t>(args[0])));
                return flag ? engine::JniValue(*flag) : engine::JniValue();
            });
        };
        answer("hasRewardAd", "()Z", &rewardAdReady);
        answer("hasFullAd", "(I)Z", &fullAdReady);
        answer("showRewardAd", "(I)V", nullptr);
        answer("showFullAd", "(I)V", nullptr);
        answer("closeBannerAd", "()V", nullptr);
    }
    size_t adCallCount(const std::string& call) const { return size_t(std::count(adCalls.begin(), adCalls.end(), call)); }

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
    static void down(engine::Vec2 at, int id = 0) { events().dispatchTouch(engine::TouchPhase::Began, id, at); }
    static void move(engine::Vec2 at, int id = 0) { events().dispatchTouch(engine::TouchPhase::Moved, id, at); }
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
        engine::Rect r = upper ? layer->getClueRectInScreen(layer->panelUp, layer->imageUp, layer->blocks[index].get())
                               : layer->getClueRectInScreen(layer->panelDown, layer->imageDown,
                                                            layer->blocks[index].get());
        return {r.midX(), r.midY()};
    }
    // A point in the upper picture that lies in no block.
    engine::Vec2 emptySpot() const { return kUpOrigin + engine::Vec2(300, 150); }

    size_t soundCount(const std::string& name) const
    {
        return size_t(std::count(sounds->begin(), sounds->end(), "effect " + name));
    }
    bool logged(const std::string& part) const
    {
        return std::any_of(logLines.begin(), logLines.end(),
                           [&](const std::string& line) { return line.find(part) != std::string::npos; });
    }

    std::string dataFolder;
    engine::ManualClock clock;
    std::vector<std::string> logLines;
    std::shared_ptr<std::vector<std::string>> sounds;
    std::shared_ptr<engine::NativeRegistry> registry;
    std::vector<std::string> adCalls;
    bool rewardAdReady = true;
    bool fullAdReady = false;
    engine::RefPtr<engine::Scene> scene;
    engine::RefPtr<LayerFind> layer;
};

#pragma once
// A clean engine for each test of the application layer: no scene, no view,
// the fixture asset root with search path "res", a temporary data folder, a
// manual clock, an audio backend that records what it is asked, and every
// singleton of the game back at its start.
#include "engine/core/Director.h"
#include "engine/platform/Audio.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/Log.h"
#include "game/ads/ADsControl.h"
#include "game/ads/HttpGetAdsData.h"
#include "game/ads/PromotionSettings.h"
#include "game/launch/AppDelegate.h"
#include "game/app/MusicHelper.h"
#include "game/app/TransitionEffect.h"
#include "game/data/uiData.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// Every call, as "verb file" lines, plus the state a real backend would keep.
class RecordingAudio : public engine::AudioEngine {
public:
    struct State {
        std::vector<std::string> calls;
        float musicVolume = 1;
        bool musicPlaying = false;
        unsigned nextId = 100;
    };
    explicit RecordingAudio(std::shared_ptr<State> state) : state_(std::move(state)) {}

    void preloadEffect(const std::string& f) override { log("preload " + f); }
    void unloadEffect(const std::string& f) override { log("unload " + f); }
    unsigned playEffect(const std::string& f, bool loop) override
    {
        log(std::string(loop ? "loopEffect " : "effect ") + f);
        return ++state_->nextId;
    }
    void stopEffect(unsigned id) override { log("stopEffect " + std::to_string(id)); }
    void stopAllEffects() override { log("stopAllEffects"); }
    void setEffectsVolume(float) override {}
    float getEffectsVolume() const override { return 1; }
    void playBackgroundMusic(const std::string& f, bool loop) override
    {
        log(std::string(loop ? "loopMusic " : "music ") + f);
        state_->musicPlaying = true;
    }
    void stopBackgroundMusic() override
    {
        log("stopMusic");
        state_->musicPlaying = false;
    }
    void pauseBackgroundMusic() override { log("pauseMusic"); }
    void resumeBackgroundMusic() override { log("resumeMusic"); }
    bool isBackgroundMusicPlaying() const override { return state_->musicPlaying; }
    void setBackgroundMusicVolume(float v) override { state_->musicVolume = v; }
    float getBackgroundMusicVolume() const override { return state_->musicVolume; }
    void end() override {}

private:
    void log(std::string line) { state_->calls.push_back(std::move(line)); }
    std::shared_ptr<State> state_;
};

class AppTest : public ::testing::Test {
protected:
    static std::string fixtureRoot() { return std::string(DIFFCASE_TEST_DATA) + "/game/app"; }

    void SetUp() override
    {
        engine::Director::getInstance()->reset();
        auto& files = engine::FileUtils::getInstance();
        files.reset();
        files.setAssetRoot(fixtureRoot());
        files.addSearchPath("res");
        char pattern[] = "/tmp/diffcase-app-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dataFolder_ = pattern;
        files.setWritablePath(dataFolder_);
        clock_.setLocal(2024, 3, 1, 10, 0, 0);
        engine::Clock::setSource(&clock_);
        engine::setLogSink([this](std::string_view line) { logLines_.emplace_back(line); });
        audio_ = std::make_shared<RecordingAudio::State>();
        engine::Audio::install(std::make_unique<RecordingAudio>(audio_));
        uiData::resetForTests();
        TransitionEffect::resetForTests();
        ADsControl::resetForTests();
        // No catalogue server: whatever listens on the build's default port stays out.
        PromotionSettings::set({});
        HttpGetAdsData::resetForTests();
        MusicHelper::purgeShared();
        AppDelegate::setStartsClockThread(false);
        AppDelegate::setFirstSceneFactory({});
    }

    void TearDown() override
    {
        engine::Director::getInstance()->reset();
        AppDelegate::setFirstSceneFactory({});
        MusicHelper::purgeShared();
        engine::Audio::install(nullptr);
        uiData::resetForTests();
        HttpGetAdsData::resetForTests();
        PromotionSettings::set(PromotionSettings::buildDefaults());
        engine::HttpClient::setMainThreadPoster({});
        engine::setLogSink({});
        engine::Clock::resetSource();
        engine::FileUtils::getInstance().reset();
        std::error_code ignored;
        std::filesystem::remove_all(dataFolder_, ignored);
    }

    static void stepFrames(int frames, float dt = 1.0f / 60)
    {
        for (int i = 0; i < frames; ++i) engine::Director::getInstance()->step(dt);
    }

    std::vector<std::string> audioCalls() const { return audio_->calls; }
    std::string fullPath(const std::string& name) const
    {
        return engine::FileUtils::getInstance().fullPathForFilename(name);
    }

    std::string dataFolder_;
    engine::ManualClock clock_;
    std::vector<std::string> logLines_;
    std::shared_ptr<RecordingAudio::State> audio_;
};

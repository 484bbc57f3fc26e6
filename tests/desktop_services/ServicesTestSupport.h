/*
 * Puts process-wide engine and ad state into a known condition before a test and takes it out
 * again afterwards, so that tests can share one process. SetUp installs a clock and a log sink
 * that point into the fixture object; TearDown must remove both, or the engine would keep pointers
 * to a destroyed test. Time passes only as a test asks for it: it runs Director frames by hand
 * through the step helpers, then looks at the scene, the mailbox or the captured lines.
 */
#pragma once
// A clean engine with a running scene, a manual clock, a captured log, a
// temporary data folder, and the reward mailbox writer in the game's slot.
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/platform/jni/JniBridge.h"
#include "game/ads/ADsControl.h"
#include "game/ads/QMAdSDK.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

class ServicesTest : public testing::Test {
protected:
    void SetUp() override
    {
        engine::Director::getInstance()->reset();
        engine::Clock::setSource(&clock);
        engine::setLogSink([this](std::string_view line) { logLines.emplace_back(line); });
        char pattern[] = "/tmp/diffcase-services-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dataDir = pattern;
        ADsControl::resetForTests();
        QMAdSDK::rewardAdCallback_ = &ADsControl::writeRewardResult;
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene.get());
    }
    void TearDown() override
    {
        scene = nullptr;
        engine::Director::getInstance()->reset();
        engine::JniBridge::setBackend(nullptr);
        QMAdSDK::rewardAdCallback_ = nullptr;
        ADsControl::resetForTests();
        engine::setLogSink({});
        engine::Clock::resetSource();
        engine::FileUtils::getInstance().reset();
        // The error code overload keeps TearDown from throwing when the folder cannot be removed.
        std::error_code ignored;
        std::filesystem::remove_all(dataDir, ignored);
    }

    static void step(float dt = 1.0f / 60) { engine::Director::getInstance()->step(dt); }
    static void stepSeconds(float seconds)
    {
        // The time is rounded to whole frames: 0.6 s runs 36 steps.
        for (int i = 0; i < int(seconds * 60 + 0.5f); ++i) step();
    }
    bool logged(const std::string& part) const
    {
        for (const auto& line : logLines)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }

    engine::ManualClock clock{1'800'000'000.0};
    std::vector<std::string> logLines;
    std::string dataDir;
    engine::RefPtr<engine::Scene> scene;
};

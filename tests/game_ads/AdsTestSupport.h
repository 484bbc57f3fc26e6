#pragma once
// Shared set-up for the ad tests: a native registry as the bridge's backend,
// a captured log, a manual clock and a fresh ADsControl and Director.
#include "engine/core/Director.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Log.h"
#include "engine/platform/jni/JniBridge.h"
#include "engine/platform/jni/NativeRegistry.h"
#include "game/ads/ADsControl.h"
#include "game/ads/QMAdSDK.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

// "jni:" followed by the GBK bytes of the words for "this function does not exist".
inline const std::string kMissingPrefix = "jni:\xB4\xCB\xBA\xAF\xCA\xFD\xB2\xBB\xB4\xE6\xD4\xDA";

class AdsTest : public testing::Test {
protected:
    void SetUp() override
    {
        engine::Director::getInstance()->reset();
        engine::Clock::setSource(&clock);
        registry = std::make_shared<engine::NativeRegistry>();
        engine::JniBridge::setBackend(registry);
        engine::setLogSink([this](std::string_view line) { logLines.emplace_back(line); });
        ADsControl::resetForTests();
        QMAdSDK::rewardAdCallback_ = nullptr;
    }
    void TearDown() override
    {
        QMAdSDK::rewardAdCallback_ = nullptr;
        engine::setLogSink({});
        engine::JniBridge::setBackend(nullptr);
        engine::Clock::resetSource();
        engine::Director::getInstance()->reset();
    }

    // Registers a method that counts its calls and keeps its arguments.
    void record(const std::string& cls, const std::string& name, const std::string& signature,
                engine::JniValue answer = {})
    {
        registry->add(cls, name, signature, [this, name, answer](std::span<const engine::JniValue> args) {
            calls[name].emplace_back(args.begin(), args.end());
            return answer;
        });
    }
    size_t callCount(const std::string& name) const
    {
        auto it = calls.find(name);
        return it == calls.end() ? 0 : it->second.size();
    }

    engine::ManualClock clock{1'800'000'000.0};
    std::shared_ptr<engine::NativeRegistry> registry;
    std::vector<std::string> logLines;
    std::map<std::string, std::vector<std::vector<engine::JniValue>>> calls;
};

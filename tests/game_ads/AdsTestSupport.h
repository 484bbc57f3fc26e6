#pragma once
// Shared set-up for the ad tests: the game sandbox (tests/support/GameSandbox.h)
// with no asset root, its clock at second 1.8e9, and helpers that record the
// calls the game makes into the native registry.
#include "engine/core/Director.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Log.h"
#include "engine/platform/jni/JniBridge.h"
#include "engine/platform/jni/NativeRegistry.h"
#include "game/ads/ADsControl.h"
#include "game/ads/QMAdSDK.h"
#include "tests/support/GameSandbox.h"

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
        sandbox.open("", "ads");
        clock.set(1'800'000'000.0);
    }
    void TearDown() override { sandbox.close(); }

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

    test_support::GameSandbox sandbox;
    engine::ManualClock& clock = sandbox.clock;
    std::shared_ptr<engine::NativeRegistry>& registry = sandbox.registry;
    std::vector<std::string>& logLines = sandbox.logLines;
    std::map<std::string, std::vector<std::vector<engine::JniValue>>> calls;
};

#pragma once
// The application layer's tests in the game sandbox (tests/support/GameSandbox.h)
// on the app fixtures as asset root: no scene, no view.
#include "engine/core/Director.h"
#include "engine/platform/FileUtils.h"
#include "tests/support/GameSandbox.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using test_support::RecordingAudio;

class AppTest : public ::testing::Test {
protected:
    static std::string fixtureRoot() { return std::string(DIFFCASE_TEST_DATA) + "/game/app"; }

    void SetUp() override { sandbox.open(fixtureRoot(), "app"); }
    void TearDown() override { sandbox.close(); }

    static void stepFrames(int frames, float dt = 1.0f / 60)
    {
        for (int i = 0; i < frames; ++i) engine::Director::getInstance()->step(dt);
    }

    // The audio calls but the music volume, which audio()->musicVolume shows.
    std::vector<std::string> audioCalls() const
    {
        std::vector<std::string> calls;
        for (const std::string& line : sandbox.audio->calls)
            if (line.rfind("volume ", 0) != 0) calls.push_back(line);
        return calls;
    }
    std::string fullPath(const std::string& name) const
    {
        return engine::FileUtils::getInstance().fullPathForFilename(name);
    }

    test_support::GameSandbox sandbox;
    std::string& dataFolder_ = sandbox.dataFolder;
    engine::ManualClock& clock_ = sandbox.clock;
    std::vector<std::string>& logLines_ = sandbox.logLines;
    RecordingAudio::State* audio() const { return sandbox.audio.get(); }
};

/*
 * Drives the engine without a window or a real clock, through singletons that outlive a test,
 * which is why SetUp and TearDown both reset them. Tests send touches with touch(), advance time
 * with steps(), and then look at node state, at the quads from drawFrame() or at the collected log
 * lines.
 */
#pragma once
// Each UI test gets a fresh director with a running 720x1280 scene, the UI
// fixtures as asset root (search path "res"), an empty texture cache, and
// the engine's log lines collected.
#include "engine/core/Director.h"
#include "engine/core/RecordingRenderer.h"
#include "engine/core/Scene.h"
#include "engine/core/Texture.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "support/HeadlessDirector.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class UiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto& files = engine::FileUtils::getInstance();
        files.reset();
        files.setAssetRoot(DIFFCASE_TEST_DATA "/ui");
        files.addSearchPath("res");
        engine::TextureCache::shared().removeAllTextures();
        // The sink keeps this fixture's address, so TearDown has to replace it before the fixture
        // is destroyed.
        engine::setLogSink([this](std::string_view line) { logLines.emplace_back(line); });
        test_support::runFreshScene(view, scene);
    }
    void TearDown() override
    {
        // Reset before the sink goes, so that lines logged on the way still reach a living
        // fixture.
        engine::Director::getInstance()->reset();
        engine::setLogSink({});
        engine::FileUtils::getInstance().reset();
    }

    void steps(int n, float dt = 1.0f / 60)
    {
        for (int i = 0; i < n; ++i) engine::Director::getInstance()->step(dt);
    }
    // One drawn frame, recorded.
    std::vector<engine::Quad> drawFrame()
    {
        engine::RecordingRenderer renderer;
        auto* d = engine::Director::getInstance();
        d->setRenderer(&renderer);
        d->drawScene();
        // The renderer is a local, so the director must not keep its address after the return.
        d->setRenderer(nullptr);
        return renderer.quads();
    }
    static void touch(engine::TouchPhase phase, engine::Vec2 at, int id = 0)
    {
        engine::Director::getInstance()->getEventDispatcher().dispatchTouch(phase, id, at);
    }
    // Matches any part of a line, so callers can leave out prefixes.
    bool logged(const std::string& part) const
    {
        for (const auto& l : logLines) {
            if (l.find(part) != std::string::npos) return true;
        }
        return false;
    }

    engine::RefPtr<engine::View> view;
    engine::RefPtr<engine::Scene> scene;
    std::vector<std::string> logLines;
};

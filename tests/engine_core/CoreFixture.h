#pragma once
// Each test starts with a fresh director and a running scene of 720x1280.
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "support/HeadlessDirector.h"

#include <gtest/gtest.h>

class CoreTest : public ::testing::Test {
protected:
    void SetUp() override { test_support::runFreshScene(view, scene); }
    void TearDown() override { engine::Director::getInstance()->reset(); }

    void steps(int n, float dt = 1.0f / 60)
    {
        for (int i = 0; i < n; ++i) engine::Director::getInstance()->step(dt);
    }

    engine::RefPtr<engine::View> view;
    engine::RefPtr<engine::Scene> scene;
};

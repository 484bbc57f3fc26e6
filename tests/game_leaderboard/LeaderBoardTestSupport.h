#pragma once
// The leaderboard tests: the game sandbox (tests/support/GameSandbox.h) with
// the store service's getUUID answering `deviceId`, the shared HTTP client's
// replies delivered through the Director's task queue, and the client pointed
// at a reference server on 127.0.0.1.
#include "tests/game_leaderboard/ReferenceServer.h"

#include "engine/core/Director.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/Log.h"
#include "engine/platform/jni/JniBridge.h"
#include "engine/platform/jni/NativeRegistry.h"
#include "game/data/uiData.h"
#include "game/leaderboard/LeaderBoard.h"
#include "tests/support/GameSandbox.h"
#include "tests/support/StepUntil.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

using oak::LeaderBoard;
// The Director runs the replies' callbacks.
using test_support::stepUntil;

class LeaderBoardTest : public testing::Test {
protected:
    void SetUp() override
    {
        sandbox.open("", "leaderboard");
        engine::HttpClient::setMainThreadPoster([](std::function<void()> task) {
            engine::Director::getInstance()->runOnMainThread(std::move(task));
        });
        registry->add("com.qm.adscpi.QMAdsCpi", "getUUID", "()Ljava/lang/String;",
                      [this](auto) { return engine::JniValue(deviceId); });
        ASSERT_TRUE(server.start());
        ASSERT_TRUE(LeaderBoard::setURL(server.address()));
    }

    void TearDown() override
    {
        // Nothing of this test may reach the next one's Director.
        EXPECT_TRUE(stepUntil([] { return engine::HttpClient::getInstance().pendingCount() == 0; }));
        engine::Director::getInstance()->step(1.0f / 60);
        server.stop();
        sandbox.close();
    }

    // Sends one request and waits for its reply; checks that the reply comes
    // on this thread.
    engine::HttpResponse exchange(const std::function<void(LeaderBoard::Callback)>& send)
    {
        std::optional<engine::HttpResponse> reply;
        send([&](engine::HttpClient&, const engine::HttpResponse& response) {
            EXPECT_EQ(std::this_thread::get_id(), testThread);
            reply = response;
        });
        EXPECT_TRUE(stepUntil([&] { return reply.has_value(); })) << "no reply";
        return reply.value_or(engine::HttpResponse{});
    }

    bool logged(const std::string& part) { return sandbox.logged(part); }

    std::string deviceId = "device-one";
    const std::thread::id testThread = std::this_thread::get_id();
    test_support::GameSandbox sandbox;
    std::shared_ptr<engine::NativeRegistry>& registry = sandbox.registry;
    std::vector<std::string>& logLines = sandbox.logLines;
    ReferenceLeaderBoardServer server;
};

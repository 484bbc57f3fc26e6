#pragma once
// The one sandbox of the game suites: every piece of process-wide state the engine and the
// game keep, at its start for each test and back at its default after it. A fixture holds
// one, calls open() from SetUp and close() from TearDown, and adds only what its suite needs
// (a scripted service, a server, other settings).
//
// open() leaves: a reset director (no scene, no view); the file utilities on the given asset
// root with search path "res" and a new temporary data folder; a manual clock at
// 2024-03-01 10:00 local; every log line captured; the recording audio fake installed; a
// native registry as the JNI backend (no methods yet); and at their start: the music helper,
// uiData and its clock, the transition, ADsControl and the QMAdSDK reward callback, the
// promotion catalogue (no catalogue server, no random source), the tutorial's touch rects,
// the save file's temporary names, the leaderboard's server and limits and the weekly board's state, the
// launch sequence's clock thread and first scene, and the HTTP client's main-thread poster.
#include "engine/core/Director.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/Log.h"
#include "engine/platform/jni/JniBridge.h"
#include "engine/platform/jni/NativeRegistry.h"
#include "game/ads/ADsControl.h"
#include "game/ads/HttpGetAdsData.h"
#include "game/ads/PromotionSettings.h"
#include "game/ads/QMAdSDK.h"
#include "game/app/FolderInUseNotice.h"
#include "game/app/MusicHelper.h"
#include "game/app/TransitionEffect.h"
#include "game/data/DataFolderLock.h"
#include "game/data/RecordStore.h"
#include "game/data/uiData.h"
#include "game/data/uiDataTime.h"
#include "game/launch/AppDelegate.h"
#include "game/leaderboard/LeaderBoard.h"
#include "game/leaderboard/WeeklyBoard.h"
#include "game/play/LayerTeach.h"
#include "tests/support/RecordingAudio.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace test_support {

class GameSandbox {
public:
    // `assetRoot` empty: no asset root. The data folder is /tmp/diffcase-<stem>-XXXXXX.
    void open(const std::string& assetRoot, const std::string& stem)
    {
        engine::Director::getInstance()->reset();
        auto& files = engine::FileUtils::getInstance();
        files.reset();
        if (!assetRoot.empty()) {
            files.setAssetRoot(assetRoot);
            files.addSearchPath("res");
        }
        std::string pattern = "/tmp/diffcase-" + stem + "-XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dataFolder = pattern;
        files.setWritablePath(dataFolder);
        clock.setLocal(2024, 3, 1, 10, 0, 0);
        engine::Clock::setSource(&clock);
        engine::setLogSink([this](std::string_view line) {
            std::lock_guard lock(logMutex);
            logLines.emplace_back(line);
        });
        audio = std::make_shared<RecordingAudio::State>();
        engine::Audio::install(std::make_unique<RecordingAudio>(audio));
        registry = std::make_shared<engine::NativeRegistry>();
        engine::JniBridge::setBackend(registry);
        resetGame();
        // No catalogue server: whatever listens on the build's default port stays out.
        PromotionSettings::set({});
    }

    void close()
    {
        engine::Director::getInstance()->reset();
        resetGame();
        PromotionSettings::set(PromotionSettings::buildDefaults());
        engine::JniBridge::setBackend(nullptr);
        engine::Audio::install(nullptr);
        engine::setLogSink({});
        engine::Clock::resetSource();
        engine::FileUtils::getInstance().reset();
        if (!dataFolder.empty()) {
            std::error_code ignored;
            std::filesystem::permissions(dataFolder, std::filesystem::perms::owner_all, ignored);
            std::filesystem::remove_all(dataFolder, ignored);
        }
    }

    bool logged(const std::string& part)
    {
        std::lock_guard lock(logMutex);
        return std::any_of(logLines.begin(), logLines.end(),
                           [&](const std::string& line) { return line.find(part) != std::string::npos; });
    }

    std::string dataFolder;
    engine::ManualClock clock;
    std::mutex logMutex; // lines may come from the clock or HTTP threads
    std::vector<std::string> logLines;
    std::shared_ptr<RecordingAudio::State> audio;
    std::shared_ptr<engine::NativeRegistry> registry;

private:
    static void resetGame()
    {
        MusicHelper::purgeShared();
        uiData::resetForTests();
        uiDataTime::resetForTests();
        TransitionEffect::resetForTests();
        ADsControl::resetForTests();
        QMAdSDK::rewardAdCallback_ = nullptr;
        HttpGetAdsData::resetForTests();
        HttpGetAdsData::setRandomSourceForTests({});
        LayerTeach::vecTouchRects.clear();
        RecordStore::setTemporaryNameSourceForTests({});
        DataFolderLock::forgetForTests();
        FolderInUseNotice::resetForTests();
        oak::LeaderBoard::setURL(oak::LeaderBoard::defaultURL());
        oak::LeaderBoard::setRequestLimits({});
        oak::WeeklyBoard::resetForTests();
        AppDelegate::setStartsClockThread(false);
        AppDelegate::setFirstSceneFactory({});
        engine::HttpClient::setMainThreadPoster({});
    }
};

} // namespace test_support

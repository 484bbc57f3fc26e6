#include "game/launch/AppDelegate.h"

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/core/View.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/Log.h"
#include "game/ads/ADsControl.h"
#include "game/ads/BannerRule.h"
#include "game/ads/HttpGetAdsData.h"
#include "game/ads/LayerAdLoading.h"
#include "game/app/FolderInUseNotice.h"
#include "game/app/ScreenMetrics.h"
#include "game/app/TransitionEffect.h"
#include "game/data/uiData.h"
#include "game/data/uiDataTime.h"
#include "game/play/PlayClock.h"
#include "game/screens/LayerLogo.h"

#include <atomic>
#include <memory>
#include <thread>
#include <unistd.h>

namespace {
// The game's files are found under res/ of the asset root.
constexpr const char* kSearchPath = "res";

AppDelegate::SceneFactory& firstSceneFactory()
{
    static AppDelegate::SceneFactory factory;
    return factory;
}
bool startsClockThread = true;
// The launch may be reported again in the same process (a host that makes a
// new view); a second clock thread would count every second twice.
std::atomic<bool> launchStartedClockThread{false};
} // namespace

AppDelegate::AppDelegate() = default;
AppDelegate::~AppDelegate() = default;

void AppDelegate::setFirstSceneFactory(SceneFactory factory) { firstSceneFactory() = std::move(factory); }

void AppDelegate::setStartsClockThread(bool starts) { startsClockThread = starts; }

void AppDelegate::initGLContextAttrs()
{
    engine::ContextAttributes attributes;
    attributes.red = attributes.green = attributes.blue = attributes.alpha = 8;
    attributes.depth = 24;
    attributes.stencil = 8;
    attributes.multisamplingCount = 0;
    setContextAttributes(attributes);
}

bool AppDelegate::applicationDidFinishLaunching()
{
    auto* director = engine::Director::getInstance();

    const engine::Size visible = director->getVisibleSize();
    uiData::mobile_Screen_Width = wholePixels(visible.width);
    uiData::mobile_Screen_Height = wholePixels(visible.height);
    uiData::mobile_NeedUpUI = false;
    uiData::mobileOffY = 0;

    if (!director->getView()) director->setView(engine::View::create(kWindowName, visible));
    director->setAnimationInterval(1.0 / 60);

    const ScreenMetrics metrics =
        chooseScreenMetrics(uiData::mobile_Screen_Width, uiData::mobile_Screen_Height);
    director->getView()->setDesignResolutionSize(metrics.designWidth, metrics.designHeight, metrics.policy);
    uiData::mobile_NeedUpUI = metrics.tall;
    uiData::mobileOffY = metrics.offsetY;

    if (startsClockThread && !launchStartedClockThread.exchange(true)) CreateTimeThread();

    engine::FileUtils::getInstance().addSearchPath(kSearchPath);
    // HTTP replies are handled on the main thread, between frames.
    engine::HttpClient::setMainThreadPoster([](std::function<void()> task) {
        engine::Director::getInstance()->runOnMainThread(std::move(task));
    });
    HttpGetAdsData::getInstance();

    const SceneFactory& factory = firstSceneFactory();
    engine::RefPtr<engine::Scene> first = factory ? factory() : LayerLogo::createScene();
    if (!first) {
        // The logo's layout is missing: the game cannot start its screens.
        engine::log("AppDelegate: the logo screen cannot be made; an empty scene runs");
        first = engine::Scene::create();
    }
    TransitionEffect::runWithScene(first);
    return true;
}

std::string AppDelegate::firstScreenLayout()
{
    return std::string(kSearchPath) + "/" + LayerLogo::kLayoutFile;
}

void AppDelegate::applicationDidEnterBackground()
{
    uiData::timeBackGround = 0;
    ADsControl::getInstance()->enterBackgroundSetFlag();
    engine::Director::getInstance()->stopAnimation();
}

void AppDelegate::applicationWillEnterForeground()
{
    // A short absence asks nothing and leaves the counter as it is.
    const int32_t away = uiData::timeBackGround.load();
    if (away > ADsControl::kLongAbsenceSeconds) uiData::timeBackGround = 0;
    if (ADsControl::getInstance()->returnFromBackground(away)) showWinFullAdPreAni();
    engine::Director::getInstance()->startAnimation();
}

void AppDelegate::showWinFullAdPreAni()
{
    // The overlay hides the banner before it stands; without a scene to stand
    // over there is no interstitial, and the banner is left as it is. A level
    // under it keeps its clock standing until the overlay has gone.
    auto hold = std::make_shared<ClockHold>(ClockStop::AdLeadIn);
    LayerAdLoading::showOverRunningScene([hold] {
        hold->release();
        showHomeFullAdEnd();
    });
}

void AppDelegate::showHomeFullAdEnd() { BannerRule::showAfterReturnInterstitial(); }

void AppDelegate::CreateTimeThread() { std::thread(&AppDelegate::TimeThread, this).detach(); }

void AppDelegate::TimeThread()
{
    for (;;) {
        ::usleep(1000000);
        clockTick();
    }
}

void AppDelegate::clockTick()
{
    uiDataTime::updataTimeSecond();
    stepCountdown(uiData::onLineSecond);
    uiData::timeBackGround.fetch_add(1, std::memory_order_relaxed);
    FolderInUseNotice::requestCheck();
}

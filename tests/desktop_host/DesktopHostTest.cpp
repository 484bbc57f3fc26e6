// The whole desktop host on SDL's offscreen driver: it launches the game
// (whose first scene is the logo, or the engine demo when the game has no screens), draws,
// writes screenshots, plays scripts and autoplays levels.
#include "hosts/desktop/DesktopHost.h"
#include "engine/core/Director.h"
#include "engine/core/Events.h"
#include "engine/core/Layer.h"
#include "engine/core/Transition.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Image.h"
#include "game/ads/PromotionSettings.h"
#include "game/data/uiData.h"
#include "game/screens/LayerLogo.h"
#include "hosts/desktop/DemoScene.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace diffcase::host {
namespace {

namespace fs = std::filesystem;
using engine::Director;
using engine::Vec2;

struct Rgb {
    int r, g, b;
};

class DesktopHostTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir_ = fs::temp_directory_path() / ("diffcase-host-test-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "data");
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Every run here contacts none of the build's servers.
    static ParsedOptions parse(std::vector<std::string> args)
    {
        args.insert(args.begin(), "--no-servers");
        return parseHostOptions(args);
    }

    HostOptions options(std::vector<std::string> extra = {}) const
    {
        std::vector<std::string> args = {
            "--offscreen", "--simulate", "--engine-demo", "--data-dir", (dir_ / "data").string(),
            "--ads",       "never"};
        args.insert(args.end(), extra.begin(), extra.end());
        ParsedOptions parsed = parse(args);
        EXPECT_EQ(parsed.error, "");
        return parsed.options;
    }

    std::string writeScript(const std::string& text) const
    {
        std::string path = (dir_ / "script.txt").string();
        std::ofstream(path) << text;
        return path;
    }

    static engine::Image readPng(const fs::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        engine::Image image;
        EXPECT_TRUE(image.decodePng(bytes.data(), bytes.size())) << path;
        return image;
    }
    // A pixel of a screenshot, from its top-left.
    static Rgb pixel(const engine::Image& image, int x, int y)
    {
        const uint8_t* p = &image.pixels()[(size_t(y) * size_t(image.width()) + size_t(x)) * 4];
        return {p[0], p[1], p[2]};
    }
    static void expectNear(Rgb got, Rgb want, int tolerance, const char* what)
    {
        EXPECT_NEAR(got.r, want.r, tolerance) << what;
        EXPECT_NEAR(got.g, want.g, tolerance) << what;
        EXPECT_NEAR(got.b, want.b, tolerance) << what;
    }

    fs::path dir_;
};

TEST_F(DesktopHostTest, DrawsTheDemoSceneAndWritesItsPicture)
{
    const fs::path shot = dir_ / "shots" / "frame.png";
    DesktopHost host(options({"--frames", "20", "--screenshot", shot.string()}));
    ASSERT_EQ(host.run(), 0);
    ASSERT_TRUE(host.runsEngineDemo());
    EXPECT_EQ(host.framesDrawn(), 20u);

    engine::Image image = readPng(shot);
    ASSERT_EQ(image.width(), 720);
    ASSERT_EQ(image.height(), 1280);
    // The upper picture's sky is (196, 222, 240). Inside the spotlight's hole
    // (centred at 480, 250 from the top, at least 96 pixels across) it is drawn
    // as it is; outside it the dark layer (black at 120/255) covers it.
    expectNear(pixel(image, 540, 290), {196, 222, 240}, 6, "sky inside the hole");
    const float cover = 1 - 120.0f / 255;
    expectNear(pixel(image, 200, 150), {int(196 * cover), int(222 * cover), int(240 * cover)}, 6,
               "sky outside the hole");
    // The button (above the dark layer) and its dimmed twin at three quarters
    // of its size, both 8 pixels below the top of their pictures
    // (190 - 50 * row in red): the dimmed one is drawn at 0.55 of the colour.
    expectNear(pixel(image, 230, 1150), {181, 141, 70}, 5, "button");
    expectNear(pixel(image, 550, 1150), {int(186 * 0.55f), int(145 * 0.55f), int(70 * 0.55f)}, 5,
               "dimmed button");
    // The atlas clock "00:00": a lit dot at the top of the first '0', and the
    // darkened background through the hole in it.
    expectNear(pixel(image, 290, 30), {250, 236, 200}, 6, "clock digit");
    expectNear(pixel(image, 290, 50), {int(24 * cover), int(32 * cover), int(58 * cover)}, 6,
               "inside the digit");
    // The particle fountain rises from (360, 200) in design space, 1080 from
    // the top: its additive sparks light the dark background above it.
    int brightest = 0;
    for (int y = 960; y < 1080; y += 2)
        for (int x = 330; x < 390; x += 2) {
            Rgb c = pixel(image, x, y);
            brightest = std::max(brightest, c.r + c.g + c.b);
        }
    EXPECT_GT(brightest, 3 * 120) << "sparks above the fountain";
    // Draw calls are counted: the scene needs several textures and blend modes.
    EXPECT_GT(host.drawCallsLastFrame(), 5);
}

TEST_F(DesktopHostTest, TheCatalogueComesOnlyFromWhereTheCommandLineSays)
{
    const PromotionSettings built = PromotionSettings::buildDefaults();
    ASSERT_FALSE(built.primaryBase.empty()) << "the build names its servers";
    struct Case {
        std::vector<std::string> arguments; // without the test's own --no-servers
        bool testSupport;                   // through parse(), which adds --no-servers
        std::string primary, mirror;        // the catalogue's servers afterwards (the primary's start)
    };
    // (Without any of these the build's servers would be asked, which no test does.)
    const Case cases[] = {
        {{}, true, "", ""},
        {{"--offline"}, false, "", ""},
        {{"--catalogue", "http://127.0.0.1:9/c/"}, false, "http://127.0.0.1:9/c/", ""},
        {{"--catalogue", "http://127.0.0.1:9/c/"}, true, "http://127.0.0.1:9/c/", ""},
        {{"--serve-catalogue"}, true, "http://127.0.0.1:", ""},
    };
    for (const Case& c : cases) {
        std::string line = c.testSupport ? "--no-servers " : "";
        for (const auto& a : c.arguments) line += a + " ";
        SCOPED_TRACE(line);
        std::vector<std::string> args = {"--offscreen", "--simulate", "--engine-demo",         "--frames",
                                         "1",           "--data-dir", (dir_ / "data").string()};
        args.insert(args.end(), c.arguments.begin(), c.arguments.end());
        ParsedOptions parsed = c.testSupport ? parse(args) : parseHostOptions(args);
        ASSERT_EQ(parsed.error, "");
        PromotionSettings::set(built);
        {
            DesktopHost host(parsed.options);
            ASSERT_TRUE(host.start());
            const PromotionSettings& now = PromotionSettings::current();
            EXPECT_EQ(now.primaryBase.substr(0, c.primary.size()), c.primary);
            EXPECT_EQ(now.primaryBase.empty(), c.primary.empty());
            EXPECT_EQ(now.mirrorBase, c.mirror);
        }
        PromotionSettings::set(built);
    }
}

TEST_F(DesktopHostTest, GameWithNothingToShowStartsTheEngineDemo)
{
    // No --engine-demo, and an asset root without levels or screens.
    fs::create_directories(dir_ / "no-assets" / "res");
    ParsedOptions parsed = parse({"--offscreen", "--simulate", "--data-dir", (dir_ / "data").string(),
                                  "--assets", (dir_ / "no-assets").string(), "--frames", "2"});
    ASSERT_EQ(parsed.error, "");
    DesktopHost host(parsed.options);
    ASSERT_EQ(host.run(), 0);
    EXPECT_TRUE(host.runsEngineDemo());
    EXPECT_EQ(host.framesDrawn(), 2u);
}

TEST_F(DesktopHostTest, TheGameStartsAtTheLogoAndLeavingOnTheExitScreenEndsTheRunWithZero)
{
    // The logo hands over to the main menu on frame 180; the back key opens
    // the exit screen, whose Leave button (500, 500) ends the game.
    ParsedOptions parsed =
        parse({"--offscreen", "--simulate", "--data-dir", (dir_ / "data").string(), "--ads", "never",
               "--script", writeScript("wait 200\nback\nwait 30\ntap 500 500\nwait 600\n")});
    ASSERT_EQ(parsed.error, "");
    DesktopHost host(parsed.options);
    ASSERT_TRUE(host.start());
    EXPECT_FALSE(host.runsEngineDemo());
    engine::Scene* first = Director::getInstance()->getRunningScene();
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(first->getChildrenCount(), 1u);
    EXPECT_NE(dynamic_cast<LayerLogo*>(first->getChildren()[0].get()), nullptr);
    EXPECT_EQ(host.run(), 0);
    EXPECT_LT(host.framesDrawn(), 300u) << "the run ended with the game, not with the script";
}

TEST_F(DesktopHostTest, ScriptTapsANamedButtonAndReachesItsCallback)
{
    // The dimmed twin takes no touches; the demo button starts a transition.
    HostOptions o = options({"--script",
                             writeScript("wait 5\n"
                                         "tap-widget demo-button-dimmed\n"
                                         "wait 3\n"
                                         "screenshot after-dimmed.png\n"
                                         "tap-widget demo-button\n"
                                         "wait 3\n"
                                         "quit\n"),
                             "--screenshot-dir", (dir_ / "shots").string()});
    DesktopHost host(o);
    ASSERT_TRUE(host.start());
    engine::Scene* first = Director::getInstance()->getRunningScene();
    bool sawTransition = false;
    for (int frame = 0; frame < 30 && host.runFrame(); ++frame) {
        engine::Scene* running = Director::getInstance()->getRunningScene();
        if (frame < 10) {
            EXPECT_EQ(running, first) << "frame " << frame;
        }
        if (dynamic_cast<engine::TransitionScene*>(running)) sawTransition = true;
    }
    EXPECT_TRUE(sawTransition);
    EXPECT_TRUE(host.problems().empty());
    EXPECT_TRUE(fs::exists(dir_ / "shots" / "after-dimmed.png"));
}

// Pushes a window event as SDL would report it.
void pushMouseButton(Uint32 type, Uint8 button, int x, int y)
{
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
}

void pushKey(SDL_Keycode key)
{
    for (Uint32 type : {Uint32(SDL_KEYDOWN), Uint32(SDL_KEYUP)}) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = key;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        SDL_PushEvent(&e);
    }
}

TEST_F(DesktopHostTest, MouseAndKeysBecomeFingersAndTheBackKey)
{
    DesktopHost host(options());
    ASSERT_TRUE(host.start());
    ASSERT_TRUE(host.runFrame());
    engine::Scene* demo = Director::getInstance()->getRunningScene();
    auto& events = Director::getInstance()->getEventDispatcher();

    int backPressed = 0, backReleased = 0;
    auto keys = engine::KeyListener::create();
    keys->onKeyPressed = [&](engine::KeyCode code, engine::Event*) {
        backPressed += code == engine::KeyCode::Back;
    };
    keys->onKeyReleased = [&](engine::KeyCode code, engine::Event*) {
        backReleased += code == engine::KeyCode::Back;
    };
    events.addListener(keys.get(), demo);
    std::vector<float> spreads; // finger distance of each two-finger report, in design units
    auto fingers = engine::MultiTouchListener::create();
    auto record = [&](const std::vector<engine::Touch*>& touches, engine::Event*) {
        if (touches.size() == 2)
            spreads.push_back((touches[0]->getLocation() - touches[1]->getLocation()).length());
    };
    fingers->onTouchesBegan = record;
    fingers->onTouchesMoved = record;
    events.addListener(fingers.get(), demo);

    pushKey(SDLK_ESCAPE);
    pushKey(SDLK_BACKSPACE);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 1;
    wheel.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    SDL_PushEvent(&wheel);
    ASSERT_TRUE(host.runFrame());
    EXPECT_EQ(backPressed, 2);
    EXPECT_EQ(backReleased, 2);
    // One notch up: two fingers 200 apart spread by 10%.
    ASSERT_EQ(spreads.size(), 2u);
    EXPECT_NEAR(spreads[0], 200, 0.5f);
    EXPECT_NEAR(spreads[1], 220, 0.5f);

    // A click on the demo button (230, 100 in design space; the offscreen
    // window is the screen, 720 x 1280) starts the next transition.
    pushMouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 230, 1180);
    ASSERT_TRUE(host.runFrame());
    pushMouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 230, 1180);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(host.runFrame());
    EXPECT_NE(dynamic_cast<engine::TransitionScene*>(Director::getInstance()->getRunningScene()), nullptr);
}

TEST_F(DesktopHostTest, MinimisingTheWindowIsTheBackground)
{
    DesktopHost host(options());
    ASSERT_TRUE(host.start());
    auto windowEvent = [](SDL_WindowEventID id) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = Uint8(id);
        SDL_PushEvent(&e);
    };
    ASSERT_TRUE(host.runFrame());
    EXPECT_EQ(host.framesDrawn(), 1u);
    windowEvent(SDL_WINDOWEVENT_MINIMIZED);
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(host.runFrame());
    EXPECT_EQ(host.framesDrawn(), 1u);
    EXPECT_FALSE(Director::getInstance()->isAnimating());
    windowEvent(SDL_WINDOWEVENT_RESTORED);
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(host.runFrame());
    EXPECT_EQ(host.framesDrawn(), 6u);
}

TEST_F(DesktopHostTest, ScriptNamingAMissingWidgetFailsTheRun)
{
    DesktopHost host(options({"--script", writeScript("tap-widget no-such-button\nquit\n")}));
    EXPECT_EQ(host.run(), 3);
    ASSERT_EQ(host.problems().size(), 1u);
    EXPECT_EQ(host.problems()[0], "line 1: no visible widget named no-such-button");
}

TEST_F(DesktopHostTest, SimulatedTimeRunsTheGameClockWithoutWaiting)
{
    // Two minutes in the background: the engine's clock moves 1/60 s a loop
    // and the game's one-second clock ticks every 60 loops, with no sleeping.
    DesktopHost host(options({"--script", writeScript("wait 6\nbackground 120\nwait 6\nquit\n")}));
    ASSERT_TRUE(host.start());
    const double startedAt = engine::Clock::now();
    for (int i = 0; i < 6 + 3000; ++i) ASSERT_TRUE(host.runFrame());
    EXPECT_NEAR(engine::Clock::now() - startedAt, 3006.0 / 60, 1e-5);
    // The background counter restarted on leaving and has counted 50 ticks.
    EXPECT_EQ(uiData::timeBackGround.load(), 50);
    const uint64_t drawn = host.framesDrawn();
    EXPECT_LE(drawn, 8u); // nothing is drawn in the background
    while (host.runFrame()) {
    }
    EXPECT_NEAR(engine::Clock::now() - startedAt, (6 + 7200 + 7) / 60.0, 0.05);
}

// A level as the play scene lays it out: an upper picture with numbered
// difference areas, and a listener that records where touches begin.
engine::RefPtr<engine::Scene> fixtureLevel(std::vector<Vec2>& taps)
{
    auto scene = engine::Scene::create();
    auto picture = engine::Node::create();
    picture->setName("Image_map_up");
    picture->setPosition({40, 700});
    picture->setContentSize({640, 400});
    picture->setScale(1.0f);
    const engine::Rect areas[] = {{100, 50, 60, 40}, {400, 300, 80, 80}, {10, 10, 30, 30}};
    for (int i = 0; i < 3; ++i) {
        auto area = engine::Node::create();
        area->setName("Panel_Block_" + std::to_string(i + 1));
        area->setPosition(areas[i].origin);
        area->setContentSize(areas[i].size);
        picture->addChild(area.get());
    }
    auto decoy = engine::Node::create();
    decoy->setName("Panel_Block_5"); // after a gap: not a difference area
    picture->addChild(decoy.get());
    scene->addChild(picture.get());
    auto listener = engine::TouchListener::create();
    listener->onTouchBegan = [&taps](engine::Touch* touch, engine::Event*) {
        taps.push_back(touch->getLocation());
        return true;
    };
    Director::getInstance()->getEventDispatcher().addListener(listener.get(), scene.get());
    return scene;
}

TEST_F(DesktopHostTest, AutoplayTapsEachDifferenceAreaOfAShownLevel)
{
    DesktopHost host(options({"--autoplay", "--screen", "1080x2340"}));
    ASSERT_TRUE(host.start());
    std::vector<Vec2> taps;
    auto level = fixtureLevel(taps);
    Director::getInstance()->replaceScene(level.get());
    const int frames = Autoplay::kSettleFrames + 3 * Autoplay::kPauseFrames + 120;
    for (int i = 0; i < frames; ++i) ASSERT_TRUE(host.runFrame());
    // The centres of areas 1, 2 and 3 in design space, through the tall
    // screen's mapping and back.
    const std::vector<Vec2> expected = {{170, 770}, {480, 1040}, {65, 725}};
    ASSERT_EQ(taps.size(), expected.size());
    for (size_t i = 0; i < taps.size(); ++i) {
        EXPECT_NEAR(taps[i].x, expected[i].x, 1.0f) << "tap " << i;
        EXPECT_NEAR(taps[i].y, expected[i].y, 1.0f) << "tap " << i;
    }
    EXPECT_EQ(host.autoplay()->levelsStarted(), 1);

    // While the level stays, a later round taps them all again.
    for (int i = 0; i < Autoplay::kRetryFrames + 3 * Autoplay::kPauseFrames; ++i)
        ASSERT_TRUE(host.runFrame());
    ASSERT_EQ(taps.size(), 2 * expected.size());
    EXPECT_NEAR(taps[3].x, expected[0].x, 1.0f);
    EXPECT_EQ(host.autoplay()->levelsStarted(), 1);
}

} // namespace
} // namespace diffcase::host

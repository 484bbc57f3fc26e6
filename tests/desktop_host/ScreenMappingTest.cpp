// From a mouse position in the window to design space: window to emulated
// screen pixels (the host), then the design resolution (the view).
#include "engine/core/View.h"
#include "hosts/desktop/DesktopHost.h"
#include "hosts/desktop/WindowSizing.h"

#include <gtest/gtest.h>

namespace diffcase::host {
namespace {

using engine::ResolutionPolicy;
using engine::Vec2;

TEST(WindowSizing, FitsThePhoneIntoTheDisplayKeepingItsAspect)
{
    struct Case {
        PixelSize screen, display, expected;
    };
    const Case cases[] = {
        {{720, 1280}, {1920, 1080}, {547, 972}},  // 90% of the display height
        {{720, 1280}, {2560, 1600}, {720, 1280}}, // room enough: one to one
        {{360, 640}, {1920, 1080}, {360, 640}},   // fits: never enlarged
        {{1080, 2340}, {1920, 1080}, {449, 972}},
        {{1280, 720}, {1000, 2000}, {950, 534}}, // limited by the width
        {{720, 1280}, {0, 0}, {720, 1280}},      // unknown display
    };
    for (const auto& c : cases) {
        PixelSize got = fitWindowToDisplay(c.screen, c.display);
        EXPECT_EQ(got.height, c.expected.height) << c.screen.width << "x" << c.screen.height;
        EXPECT_NEAR(double(got.width) / got.height, double(c.screen.width) / c.screen.height, 0.01);
    }
}

TEST(ScreenMapping, WindowPixelsReachTheRightDesignPoint)
{
    // The window shows the emulated screen at half size; the game picks the
    // design resolution as it does at launch (exact fit up to 16:9, fixed width above).
    struct Case {
        const char* name;
        PixelSize screen;
        float designHeight;
        ResolutionPolicy policy;
        Vec2 window;   // mouse position in the half-size window, top-left origin
        Vec2 expected; // design space, bottom-left origin
    };
    const Case cases[] = {
        {"720x1280 exact fit, centre", {720, 1280}, 1280, ResolutionPolicy::ExactFit, {180, 320}, {360, 640}},
        {"720x1280 exact fit, top-left", {720, 1280}, 1280, ResolutionPolicy::ExactFit, {0, 0}, {0, 1280}},
        {"1080x2160 fixed width, centre",
         {1080, 2160},
         1520,
         ResolutionPolicy::FixedWidth,
         {270, 540},
         {360, 720}},
        {"1080x2160 fixed width, bottom-right",
         {1080, 2160},
         1520,
         ResolutionPolicy::FixedWidth,
         {540, 1080},
         {720, 0}},
        {"1080x2340 fixed width, top",
         {1080, 2340},
         1520,
         ResolutionPolicy::FixedWidth,
         {270, 0},
         {360, 1560}},
        {"1080x2340 fixed width, a quarter up",
         {1080, 2340},
         1520,
         ResolutionPolicy::FixedWidth,
         {135, 877.5f},
         {180, 390}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto view = engine::View::create("test", {float(c.screen.width), float(c.screen.height)});
        view->setDesignResolutionSize(720, c.designHeight, c.policy);
        PixelSize window{c.screen.width / 2, c.screen.height / 2};
        Vec2 design = view->screenToDesign(windowToScreen(c.window, window, c.screen));
        EXPECT_NEAR(design.x, c.expected.x, 0.5f);
        EXPECT_NEAR(design.y, c.expected.y, 0.5f);
    }
}

} // namespace
} // namespace diffcase::host

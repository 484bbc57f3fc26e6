// The browser build of the game: main() installs the page's event handlers
// and starts the frame loop on the browser's animation frames. The page
// (page/index.html) passes the phone screen to emulate as "--screen WxH".
#include "engine/platform/Log.h"
#include "hosts/web/WebHost.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

using diffcase::web::WebHost;
using engine::Vec2;

// CSS selector of the element that takes the pointer and touch handlers; keys, mouse releases and
// visibility are watched on the window or document instead.
constexpr const char* kCanvas = "#canvas";

// Expects targetX and targetY in CSS pixels from the canvas corner. Events caught on another
// element must be rebased first, as the mouse-up handler in main does.
Vec2 mouseAt(const EmscriptenMouseEvent& e)
{
    return WebHost::instance().cssToScreen({float(e.targetX), float(e.targetY)});
}

EM_BOOL onMouse(int type, const EmscriptenMouseEvent* e, void*)
{
    auto& mouse = WebHost::instance().mouse();
    switch (type) {
    case EMSCRIPTEN_EVENT_MOUSEDOWN:
        // Other buttons fall through both tests: nothing reaches the game, yet the event still
        // counts as handled.
        if (e->button == 0) mouse.leftDown(mouseAt(*e));
        else if (e->button == 2) mouse.rightDown(mouseAt(*e));
        return EM_TRUE;
    case EMSCRIPTEN_EVENT_MOUSEUP:
        if (e->button == 0) mouse.leftUp(mouseAt(*e));
        else if (e->button == 2) mouse.rightUp(mouseAt(*e));
        return EM_TRUE;
    case EMSCRIPTEN_EVENT_MOUSEMOVE: mouse.motion(mouseAt(*e)); return EM_TRUE;
    case EMSCRIPTEN_EVENT_MOUSELEAVE: mouse.cancelAll(); return EM_FALSE;
    default: return EM_FALSE;
    }
}

EM_BOOL onWheel(int, const EmscriptenWheelEvent* e, void*)
{
    // Pixels (most mice give 100 a notch), lines (3 a notch) or pages.
    double notches = e->deltaY / 100.0;
    // A notch comes out as 1 in each mode: deltaY 100 in pixels, 3 in lines or 1 in pages.
    if (e->deltaMode == DOM_DELTA_LINE) notches = e->deltaY / 3.0;
    else if (e->deltaMode == DOM_DELTA_PAGE) notches = e->deltaY;
    // The DOM's deltaY is positive when scrolling down, so the sign is flipped: a deltaY of 100
    // pixels arrives as -1. Returning EM_TRUE keeps the page itself from scrolling.
    WebHost::instance().mouse().wheel(mouseAt(e->mouse), float(-notches));
    return EM_TRUE;
}

// Every finger of a touch screen is a finger of the game, by its identifier.
EM_BOOL onTouch(int type, const EmscriptenTouchEvent* e, void*)
{
    diffcase::host::TouchBatch batch;
    switch (type) {
    case EMSCRIPTEN_EVENT_TOUCHSTART: batch.phase = engine::TouchPhase::Began; break;
    case EMSCRIPTEN_EVENT_TOUCHMOVE: batch.phase = engine::TouchPhase::Moved; break;
    case EMSCRIPTEN_EVENT_TOUCHEND: batch.phase = engine::TouchPhase::Ended; break;
    default: batch.phase = engine::TouchPhase::Cancelled; break;
    }
    auto& host = WebHost::instance();
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        // The event also lists fingers that are resting on the screen. Sending those would repeat
        // a began or ended phase for a finger that did neither.
        if (!t.isChanged) continue;
        // Some browsers hand out large identifiers. The remainder keeps ids below 1000, and a
        // finger keeps the same one from start to end: 1003 is 3 in every phase.
        batch.ids.push_back(int(t.identifier % 1000));
        batch.pixels.push_back(host.cssToScreen({float(t.targetX), float(t.targetY)}));
    }
    if (!batch.ids.empty()) host.sendTouches(batch);
    return EM_TRUE; // no emulated mouse events after a touch
}

EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* e, void*)
{
    if (std::strcmp(e->key, "Escape") != 0 && std::strcmp(e->key, "Backspace") != 0 &&
        std::strcmp(e->key, "GoBack") != 0 && std::strcmp(e->key, "BrowserBack") != 0)
        return EM_FALSE;
    // A held key repeats its keydown; only the first press is passed on, but repeats are still
    // consumed so the browser does not act on them.
    if (e->repeat) return EM_TRUE;
    WebHost::instance().backKey(type == EMSCRIPTEN_EVENT_KEYDOWN);
    return EM_TRUE;
}

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*)
{
    if (e->hidden) WebHost::instance().goToBackground();
    else WebHost::instance().comeBack();
    return EM_FALSE;
}

// Returning EM_FALSE ends the emscripten loop for good, since nothing here requests it again.
EM_BOOL onAnimationFrame(double nowMs, void*)
{
    return WebHost::instance().animationFrame(nowMs) ? EM_TRUE : EM_FALSE;
}

// Without a usable "--screen" the default 720x1280 stands. With several, the last valid one wins:
// "1080x1920" is taken, while "8x1280" is logged and leaves the earlier size in place.
diffcase::web::ScreenSize parseScreen(int argc, char** argv)
{
    diffcase::web::ScreenSize screen;
    // Stops one short of the end, so argv[i + 1] exists even when "--screen" is the last argument.
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--screen") != 0) continue;
        int w = 0, h = 0;
        if (std::sscanf(argv[i + 1], "%dx%d", &w, &h) == 2 && w >= 16 && h >= 16 && w <= 16384 && h <= 16384)
            screen = {w, h};
        else engine::log("web: ignoring the screen size \"%s\" (WxH, 16 to 16384)", argv[i + 1]);
    }
    return screen;
}

} // namespace

int main(int argc, char** argv)
{
    // The game must be up before any handler is installed, because the handlers use the host at
    // once. On failure none is installed and no frame runs; the page is told through its optional
    // hook.
    if (!WebHost::instance().start(parseScreen(argc, argv))) {
        EM_ASM({
            if (Module.onStartFailed) Module.onStartFailed();
        });
        return 1;
    }
    emscripten_set_mousedown_callback(kCanvas, nullptr, EM_TRUE, onMouse);
    // Listens on the window, because a button pressed on the canvas may be released outside it,
    // and the canvas would never hear of that release.
    emscripten_set_mouseup_callback(
        EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, [](int type, const EmscriptenMouseEvent* e, void*) {
            // Released anywhere: coordinates relative to the canvas all the same.
            EmscriptenMouseEvent local = *e;
            // clientX and the rectangle share the viewport's origin, so their difference is
            // canvas-relative: clientX 300 with the canvas at 100 gives 200. The rectangle is read
            // on each release, as scrolling or layout can move it.
            double left = EM_ASM_DOUBLE({ return Module.canvas.getBoundingClientRect().left; });
            double top = EM_ASM_DOUBLE({ return Module.canvas.getBoundingClientRect().top; });
            local.targetX = long(e->clientX - left);
            local.targetY = long(e->clientY - top);
            onMouse(type, &local, nullptr);
            // onMouse's EM_TRUE is dropped here, so releases elsewhere on the page keep their
            // normal effect.
            return EM_FALSE;
        });
    emscripten_set_mousemove_callback(kCanvas, nullptr, EM_TRUE, onMouse);
    emscripten_set_wheel_callback(kCanvas, nullptr, EM_TRUE, onWheel);
    emscripten_set_touchstart_callback(kCanvas, nullptr, EM_TRUE, onTouch);
    emscripten_set_touchmove_callback(kCanvas, nullptr, EM_TRUE, onTouch);
    emscripten_set_touchend_callback(kCanvas, nullptr, EM_TRUE, onTouch);
    emscripten_set_touchcancel_callback(kCanvas, nullptr, EM_TRUE, onTouch);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, onKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, onKey);
    emscripten_set_visibilitychange_callback(nullptr, EM_TRUE, onVisibility);
    emscripten_request_animation_frame_loop(onAnimationFrame, nullptr);
    EM_ASM({
        if (Module.onGameStarted) Module.onGameStarted();
    });
    return 0;
}

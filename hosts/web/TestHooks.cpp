// What the browser tests may ask the page (test builds only, DIFFCASE_WEB_TEST):
// which screen is on top, the button that leads on from it, the difference
// areas and the tutorial's touch holes, all in canvas CSS pixels, so that the
// tests click them with real mouse events. A release build has none of this.
#ifdef DIFFCASE_WEB_TEST
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "game/app/LayerBase.h"
#include "game/data/uiData.h"
#include "game/data/uiRms.h"
#include "game/play/LayerFind.h"
#include "game/play/LayerTeach.h"
#include "game/play/LevelNodes.h"
#include "hosts/shared/AutoplayRoute.h"
#include "hosts/web/WebHost.h"

#include <emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using diffcase::web::WebHost;
using engine::Vec2;

using diffcase::host::className;
using diffcase::host::findVisibleNamed;
using diffcase::host::topScreen;

std::string point(Vec2 design)
{
    Vec2 css = WebHost::instance().designToCss(design);
    char text[64];
    std::snprintf(text, sizeof text, "{\"x\":%.1f,\"y\":%.1f}", css.x, css.y);
    return text;
}

std::string centreOf(engine::Node* node)
{
    if (!node) return "null";
    const engine::Size& s = node->getContentSize();
    return point(node->convertToWorldSpace({s.width / 2, s.height / 2}));
}

std::string state()
{
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    LayerBase* screen = topScreen(scene);
    diffcase::host::RouteStep route = diffcase::host::nextRouteStep(scene);
    engine::Node* picture = findVisibleNamed(scene, level_nodes::kUpperPicture);
    std::string areas = "[";
    if (picture) {
        for (int n = 1;; ++n) {
            engine::Node* area = picture->getChildByName(level_nodes::kDifferenceAreas.name(n));
            if (!area) break;
            if (n > 1) areas += ",";
            areas += centreOf(area);
        }
    }
    areas += "]";
    std::string holes = "[";
    for (size_t i = 0; i < LayerTeach::vecTouchRects.size(); ++i) {
        const engine::Rect& r = LayerTeach::vecTouchRects[i];
        if (i) holes += ",";
        holes += point({r.midX(), r.midY()});
    }
    holes += "]";
    engine::View* view = engine::Director::getInstance()->getView();
    const engine::Size design = view ? view->getDesignResolutionSize() : engine::Size{};
    char numbers[320];
    std::snprintf(numbers, sizeof numbers,
                  "\"mapId\":%d,\"coins\":%d,\"lives\":%d,\"frames\":%llu,\"steps\":%llu,"
                  "\"gameSeconds\":%.4f,\"background\":%s,\"stepMs\":%.3f,\"design\":[%.0f,%.0f]",
                  int(uiData::curMapID), int(uiData::getCoins()), int(uiData::HpNum),
                  static_cast<unsigned long long>(WebHost::instance().framesDrawn()),
                  static_cast<unsigned long long>(WebHost::instance().stepsTaken()),
                  WebHost::instance().gameSeconds(), WebHost::instance().inBackground() ? "true" : "false",
                  WebHost::instance().meanStepMsSinceReset(), design.width, design.height);
    return std::string("{\"screen\":\"") + (screen ? className(*screen) : std::string()) +
           "\",\"screenOnTop\":" + (route.screenOnTop ? "true" : "false") +
           ",\"route\":" + centreOf(route.button) + ",\"level\":" + (picture ? "true" : "false") +
           ",\"differences\":" + areas + ",\"holes\":" + holes + "," + numbers + "}";
}

} // namespace

// "state": the JSON above; "widget NAME": the centre of that visible node (on the
// screen on top if it has one of that name) or null;
// "reset-stats": starts the frame-time mean again; "set-map N": makes N the
// level the player is at and saves it (a returning player further on).
extern "C" EMSCRIPTEN_KEEPALIVE const char* diffcase_test_query(const char* what)
{
    static std::string answer;
    std::string question = what ? what : "";
    if (question == "state") answer = state();
    else if (question.rfind("widget ", 0) == 0) {
        // On the screen on top first: screens reuse the names of the ones below.
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        engine::Node* found = findVisibleNamed(topScreen(scene), question.substr(7));
        answer = centreOf(found ? found : findVisibleNamed(scene, question.substr(7)));
    } else if (question == "reset-stats") {
        WebHost::instance().resetStepStats();
        answer = "true";
    } else if (question.rfind("set-map ", 0) == 0) {
        const int mapId = std::atoi(question.c_str() + 8);
        if (mapId < 0 || mapId >= uiData::kLevelCount) answer = "false";
        else {
            uiData::setCurMapID(mapId);
            uiRms::writeRMS();
            answer = "true";
        }
    } else answer = "null";
    return answer.c_str();
}
#endif

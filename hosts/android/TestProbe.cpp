// Test-only entry points (built with DIFFCASE_ANDROID_TEST_PROBE, never in a
// phone build): what a test driving the library through the JVM needs in
// order to tap like a player, whose eyes it lacks. Every position is in
// surface pixels with the origin at the top-left, as the touch entry points
// take them. The Java side is com.qm.diffcase.test.HostProbe in the tests.
// GL thread, between frames.
#include "engine/core/Director.h"
#include "engine/platform/jni/JniAbi.h"
#include "game/ads/PromotionSettings.h"
#include "game/app/LayerBase.h"
#include "game/play/LayerFind.h"
#include "game/play/LayerTeach.h"
#include "game/play/LevelNodes.h"
#include "hosts/android/AndroidHost.h"
#include "hosts/android/JniStrings.h"
#include "hosts/shared/AutoplayRoute.h"

#include <jni.h>

#include <cstdlib>
#include <cxxabi.h>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

using diffcase::android::AndroidHost;
using engine::Node;
using engine::Vec2;

Node* runningScene() { return engine::Director::getInstance()->getRunningScene(); }

LayerBase* topScreen(Node* node)
{
    if (!node || !node->isVisible()) return nullptr;
    LayerBase* top = dynamic_cast<LayerBase*>(node);
    for (const auto& child : node->getChildren())
        if (LayerBase* inner = topScreen(child.get())) top = inner;
    return top;
}

template <typename T>
T* findOfType(Node* node)
{
    if (!node) return nullptr;
    if (auto* found = dynamic_cast<T*>(node)) return found;
    for (const auto& child : node->getChildren())
        if (T* inner = findOfType<T>(child.get())) return inner;
    return nullptr;
}

Node* findTopmostVisible(Node* node, const std::string& name)
{
    if (!node || !node->isVisible()) return nullptr;
    Node* found = node->getName() == name ? node : nullptr;
    for (const auto& child : node->getChildren())
        if (Node* inner = findTopmostVisible(child.get(), name)) found = inner;
    return found;
}

Node* findVisible(Node* node, const std::string& name)
{
    if (!node || !node->isVisible()) return nullptr;
    if (node->getName() == name) return node;
    for (const auto& child : node->getChildren())
        if (Node* found = findVisible(child.get(), name)) return found;
    return nullptr;
}

std::string className(const void* object, const std::type_info& type)
{
    if (!object) return {};
    int status = 0;
    char* readable = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && readable ? readable : type.name();
    std::free(readable);
    return name;
}

Vec2 centreOf(Node* node)
{
    const engine::Size& s = node->getContentSize();
    return node->convertToWorldSpace({s.width / 2, s.height / 2});
}

// Design points to a Java float[] of x0, y0, x1, y1, ... in surface pixels.
jfloatArray toPixelArray(JNIEnv* env, const std::vector<Vec2>& design)
{
    engine::View* view = AndroidHost::instance().view();
    std::vector<jfloat> values;
    if (view) {
        for (Vec2 p : design) {
            Vec2 pixel = view->designToScreen(p);
            values.push_back(pixel.x);
            values.push_back(pixel.y);
        }
    }
    jfloatArray array = env->NewFloatArray(jsize(values.size()));
    if (array && !values.empty()) env->SetFloatArrayRegion(array, 0, jsize(values.size()), values.data());
    return array;
}

} // namespace

#define DIFFCASE_PROBE_METHOD(result, name) \
    DIFFCASE_JNI_EXPORT result Java_com_qm_diffcase_test_HostProbe_##name

// The class of the screen or dialog drawn on top ("LayerMainUI"), or "".
DIFFCASE_PROBE_METHOD(jstring, topScreen)(JNIEnv* env, jclass)
{
    LayerBase* top = topScreen(runningScene());
    return env->NewStringUTF(top ? className(top, typeid(*top)).c_str() : "");
}

// The button that leads on from the screen on top, as the desktop autoplay
// would press it; empty while a level is played or a screen leads on by itself.
DIFFCASE_PROBE_METHOD(jfloatArray, leadOnButton)(JNIEnv* env, jclass)
{
    diffcase::host::RouteStep step = diffcase::host::nextRouteStep(runningScene());
    std::vector<Vec2> points;
    if (step.button) points.push_back(centreOf(step.button));
    return toPixelArray(env, points);
}

// The centre of the topmost visible node of that name; empty when none is shown.
DIFFCASE_PROBE_METHOD(jfloatArray, widgetCentre)(JNIEnv* env, jclass, jstring name)
{
    std::vector<Vec2> points;
    if (Node* node = findTopmostVisible(runningScene(), diffcase::android::toUtf8(env, name)))
        points.push_back(centreOf(node));
    return toPixelArray(env, points);
}

// Where the tutorial points: the holes of its overlay, in order.
DIFFCASE_PROBE_METHOD(jfloatArray, guidedTaps)(JNIEnv* env, jclass)
{
    std::vector<Vec2> points;
    if (findOfType<LayerTeach>(runningScene()))
        for (const engine::Rect& hole : LayerTeach::vecTouchRects)
            points.push_back({hole.midX(), hole.midY()});
    return toPixelArray(env, points);
}

// The centres of the level's difference areas in the upper picture, in number order.
DIFFCASE_PROBE_METHOD(jfloatArray, differenceCentres)(JNIEnv* env, jclass)
{
    std::vector<Vec2> points;
    if (Node* picture = findVisible(runningScene(), level_nodes::kUpperPicture))
        for (int n = 1;; ++n) {
            Node* area = picture->getChildByName(level_nodes::kDifferenceAreas.name(n));
            if (!area) break;
            points.push_back(centreOf(area));
        }
    return toPixelArray(env, points);
}

// Differences found in the level being played; -1 when no level is running.
DIFFCASE_PROBE_METHOD(jint, foundCount)(JNIEnv*, jclass)
{
    LayerFind* level = findOfType<LayerFind>(runningScene());
    return level ? level->foundCount : -1;
}

// Frames the director has stepped (a paused game steps none).
DIFFCASE_PROBE_METHOD(jlong, framesStepped)(JNIEnv*, jclass)
{
    return jlong(AndroidHost::instance().framesStepped());
}

// Before the first surface: the promotion catalogue comes from the cache
// only, whatever listens at the build's server addresses.
DIFFCASE_PROBE_METHOD(void, contactNoServers)(JNIEnv*, jclass)
{
    PromotionSettings settings = PromotionSettings::current();
    settings.primaryBase.clear();
    settings.mirrorBase.clear();
    PromotionSettings::set(settings);
}

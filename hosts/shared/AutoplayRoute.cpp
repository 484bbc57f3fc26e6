/*
 * Walks the node tree of the running scene to find the screen on top, then picks the button that
 * leads on from it. nextRouteStep joins the two halves: topScreen finds the screen and buttonOf
 * chooses by its dynamic type and, for some screens, by the lives and coins in uiData. Nothing is
 * pressed or remembered here, so each call judges the tree as it stands and the caller does the
 * pressing.
 */
#include "hosts/shared/AutoplayRoute.h"

#include "engine/ui/Button.h"
#include "game/app/LayerBase.h"
#include "game/data/uiData.h"
#include "game/play/LayerTeach.h"
#include "game/screens/LayerBigMap.h"
#include "game/screens/LayerBoard.h"
#include "game/screens/LayerBoardNodes.h"
#include "game/screens/LayerFail.h"
#include "game/screens/LayerLogin.h"
#include "game/screens/LayerMainUI.h"
#include "game/screens/LayerPause.h"
#include "game/screens/LayerRate.h"
#include "game/screens/LayerShop.h"
#include "game/screens/LayerShopLife.h"
#include "game/screens/LayerTask.h"
#include "game/screens/LayerTaskPass.h"
#include "game/screens/LayerWin.h"

#include "engine/core/Transition.h"
#include "game/play/LayerFind.h"

#include <cstdlib>
#include <cxxabi.h>
#include <string>
#include <typeinfo>

namespace diffcase::host {

namespace {

// Depth first, and the first match wins. A node with the right tag that is not a Button is passed
// over, but its children are still searched.
engine::Node* findTagged(engine::Node* node, int tag)
{
    if (!node) return nullptr;
    if (node->getTag() == tag && dynamic_cast<engine::Button*>(node)) return node;
    for (const auto& child : node->getChildren())
        if (engine::Node* found = findTagged(child.get(), tag)) return found;
    return nullptr;
}

// A button that would take the press: there, shown and enabled.
engine::Node* pressable(engine::Node* node)
{
    auto* button = dynamic_cast<engine::Button*>(node);
    return button && button->isEnabled() ? button : nullptr;
}

// The first type that matches decides. A null result means there is nothing to press now, either
// because the screen leads on by itself or because its button is missing, hidden or disabled.
engine::Node* buttonOf(LayerBase* screen)
{
    auto named = [screen](const char* name) { return pressable(findVisibleNamed(screen, name)); };
    const bool hasLife = uiData::HpNum > 0;
    if (dynamic_cast<LayerMainUI*>(screen)) return named("Button_3");   // play
    if (dynamic_cast<LayerTask*>(screen)) return named("Button_0");     // start the level
    if (dynamic_cast<LayerTaskPass*>(screen)) return named("Button_0"); // on to the win screen
    if (dynamic_cast<LayerWin*>(screen)) return named("Button_4");      // next level
    if (dynamic_cast<LayerFail*>(screen))
        return hasLife ? named("Button_3") : nullptr;               // retry, once a life is back
    if (dynamic_cast<LayerShop*>(screen)) return named("Button_0"); // close
    if (dynamic_cast<LayerShopLife*>(screen)) {
        // With no life, 1000 coins choose Button_1, while 999 coins choose Button_0, as does
        // having a life.
        if (!hasLife && uiData::getCoins() >= 1000) return named("Button_1"); // lives for coins
        return named("Button_0");
    }
    if (dynamic_cast<LayerRate*>(screen)) return named("Button_0"); // not now
    if (dynamic_cast<LayerPause*>(screen)) return named("Button_Close");
    // Not on the way, but a press that lands as the screen above it closes may open it: back out.
    if (dynamic_cast<LayerBoard*>(screen)) return named(board_nodes::kClose.name);
    if (dynamic_cast<LayerLogin*>(screen)) {
        // The claim button comes first for as long as it can be pressed; after that the same
        // screen yields its close button.
        if (engine::Node* claim = named("Button_Lingqu")) return claim;
        return named("Button_Close");
    }
    if (dynamic_cast<LayerBigMap*>(screen))
        return hasLife ? pressable(findTagged(screen, uiData::curMapID)) : nullptr;
    return nullptr; // leads on by itself
}

template <class T>
T* findOfType(engine::Node* node)
{
    if (!node || !node->isVisible()) return nullptr;
    if (auto* found = dynamic_cast<T*>(node)) return found;
    for (const auto& child : node->getChildren())
        if (T* found = findOfType<T>(child.get())) return found;
    return nullptr;
}

} // namespace

// Later children replace earlier ones, and a screen inside another replaces the outer one. If
// screen A holds B and then C, top goes from A to B to C. A hidden node rules out everything below
// it.
LayerBase* topScreen(engine::Node* node)
{
    if (!node || !node->isVisible()) return nullptr;
    LayerBase* top = dynamic_cast<LayerBase*>(node);
    for (const auto& child : node->getChildren())
        if (LayerBase* inner = topScreen(child.get())) top = inner;
    return top;
}

engine::Node* findVisibleNamed(engine::Node* node, const std::string& name)
{
    if (!node || !node->isVisible()) return nullptr;
    if (node->getName() == name) return node;
    for (const auto& child : node->getChildren())
        if (engine::Node* found = findVisibleNamed(child.get(), name)) return found;
    return nullptr;
}

std::string className(const engine::Node& node)
{
    int status = 0;
    char* demangled = abi::__cxa_demangle(typeid(node).name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : typeid(node).name();
    // __cxa_demangle allocates its result with malloc, so it is freed here, after the copy into
    // name. On failure the pointer is null, which free accepts.
    std::free(demangled);
    size_t colons = name.rfind("::");
    return colons == std::string::npos ? name : name.substr(colons + 2);
}

// The order of the tests matters: a transition wins over any screen below it, and LayerFind is
// reported only when no LayerBase is visible.
std::string screenOnTopName(engine::Node* runningScene)
{
    if (!runningScene) return "none";
    if (dynamic_cast<engine::TransitionScene*>(runningScene)) return "Transition";
    if (LayerBase* screen = topScreen(runningScene)) return className(*screen);
    if (findOfType<LayerFind>(runningScene)) return "LayerFind";
    return "other";
}

// No screen, or the tutorial on top, gives the default step: no button and screenOnTop false. A
// screen with nothing to press still sets screenOnTop, which holds back the taps on the level.
RouteStep nextRouteStep(engine::Node* runningScene)
{
    RouteStep step;
    LayerBase* screen = topScreen(runningScene);
    // The tutorial is played through its guided taps, as part of the level.
    if (!screen || dynamic_cast<LayerTeach*>(screen)) return step;
    step.screenOnTop = true;
    step.button = buttonOf(screen);
    return step;
}

} // namespace diffcase::host

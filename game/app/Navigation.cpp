/*
 * Both functions check for null before touching the screen, so a failure changes nothing and the
 * caller learns of it from the returned false.
 */
#include "game/app/Navigation.h"

#include "engine/core/Director.h"
#include "engine/platform/Log.h"

namespace navigation {

bool replaceRunningScene(engine::RefPtr<engine::Scene> scene, const char* screen, const char* what)
{
    if (!scene) {
        engine::log("%s: the %s could not be made", screen, what);
        return false;
    }
    engine::Director::getInstance()->replaceScene(scene.get());
    return true;
}

bool openDialog(engine::Node* parent, engine::RefPtr<engine::Node> dialog, const char* screen,
                const char* what)
{
    // A missing parent gives the same log line as a missing dialog, so the log does not tell the
    // two apart.
    if (!parent || !dialog) {
        engine::log("%s: the %s could not be made", screen, what);
        return false;
    }
    parent->addChild(dialog.get(), kDialogZOrder);
    return true;
}

} // namespace navigation

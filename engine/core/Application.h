#pragma once
// The hooks a game gives the engine. A host creates the one application,
// asks it for its context attributes, calls didFinishLaunching once, and
// reports going to the background and coming back.
#include "engine/core/View.h"

namespace engine {

class Application {
public:
    Application();
    virtual ~Application();
    static Application* getInstance();

    virtual void initGLContextAttrs() {}
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

    static void setContextAttributes(const ContextAttributes& attributes);
    static ContextAttributes getContextAttributes();
};

} // namespace engine

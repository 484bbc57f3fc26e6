#pragma once
// The one Java VM of this test program, started before the first test with the
// compiled test doubles on its class path and installed as the bridge's backend.
#include "engine/platform/jni/JavaVmBackend.h"

#include <memory>

JavaVM* testVm();
std::shared_ptr<engine::JavaVmBackend> testBackend();

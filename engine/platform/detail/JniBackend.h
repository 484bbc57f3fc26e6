#pragma once
// Where static calls go: a Java VM (Android, or a desktop VM in tests) or the
// native registry in which the desktop host registers C++ functions.
#include "engine/platform/jni/JniTypes.h"

#include <span>

namespace engine {

class JniBackend {
public:
    virtual ~JniBackend() = default;
    // The arguments have already been checked against the signature. Must not
    // throw; a method it cannot find is reported as Missing.
    virtual JniResult callStatic(const JniMethod& method, const JniSignature& signature,
                                 std::span<const JniValue> arguments) = 0;
};

} // namespace engine

#pragma once
// The one entry to static Java calls. A host installs a backend at start;
// until then (and after reset) every method is Missing. Callable from any thread.
//
// A call is checked against its signature first: an unparsable signature or
// arguments that do not fit it fail (logged) without reaching the backend.
#include "engine/platform/detail/JniBackend.h"

#include <initializer_list>
#include <memory>

namespace engine::JniBridge {

void setBackend(std::shared_ptr<JniBackend> backend);
std::shared_ptr<JniBackend> getBackend();

JniResult callStatic(const JniMethod& method, std::span<const JniValue> arguments);
JniResult callStatic(const JniMethod& method, std::initializer_list<JniValue> arguments = {});

} // namespace engine::JniBridge

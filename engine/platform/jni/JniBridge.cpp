/*
 * Passes static Java calls on to whichever backend is installed. callStatic parses the method's
 * signature text, compares the arguments with it, takes a shared copy of the backend pointer under
 * the mutex, makes the call without that lock, and compares the type that comes back with the
 * declared one.
 */
#include "engine/platform/jni/JniBridge.h"

#include "engine/platform/Log.h"

#include <mutex>

namespace engine::JniBridge {
namespace {

std::mutex backendMutex;
std::shared_ptr<JniBackend> currentBackend;

bool argumentsFit(const JniSignature& signature, std::span<const JniValue> arguments)
{
    // Equal counts let the loop below index both lists by i.
    if (signature.arguments.size() != arguments.size()) return false;
    for (size_t i = 0; i < arguments.size(); ++i)
        if (typeOf(arguments[i]) != signature.arguments[i]) return false;
    return true;
}

} // namespace

void setBackend(std::shared_ptr<JniBackend> backend)
{
    std::lock_guard lock(backendMutex);
    currentBackend = std::move(backend);
}

std::shared_ptr<JniBackend> getBackend()
{
    std::lock_guard lock(backendMutex);
    return currentBackend;
}

JniResult callStatic(const JniMethod& method, std::span<const JniValue> arguments)
{
    const auto signature = JniSignature::parse(method.signature);
    if (!signature || !argumentsFit(*signature, arguments)) {
        log("jni: %.*s.%.*s called with unsupported signature or arguments \"%.*s\"",
            int(method.className.size()), method.className.data(), int(method.name.size()),
            method.name.data(), int(method.signature.size()), method.signature.data());
        return {JniStatus::Failed, {}};
    }
    auto backend = getBackend(); // kept alive for the call even if replaced meanwhile
    // The signature has been checked by now, so a malformed one is Failed even when no backend is
    // installed.
    if (!backend) return {JniStatus::Missing, {}};
    JniResult result = backend->callStatic(method, *signature, arguments);
    // Missing and Failed pass through unchanged; an Ok holding an int for "()Z" turns into Failed,
    // so an Ok result has the declared type.
    if (result.ok() && typeOf(result.value) != signature->result) {
        log("jni: %.*s.%.*s returned a value of the wrong type", int(method.className.size()),
            method.className.data(), int(method.name.size()), method.name.data());
        return {JniStatus::Failed, {}};
    }
    return result;
}

JniResult callStatic(const JniMethod& method, std::initializer_list<JniValue> arguments)
{
    return callStatic(method, std::span<const JniValue>(arguments.begin(), arguments.size()));
}

} // namespace engine::JniBridge

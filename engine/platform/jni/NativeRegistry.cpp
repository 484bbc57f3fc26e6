/*
 * Keeps C++ functions in a map under one string built from class, name and signature, and runs
 * them for callStatic. Adding, removing and looking up share keyOf and the same mutex. callStatic
 * holds that mutex just for the lookup and turns an exception from the function into a Failed
 * result.
 */
#include "engine/platform/jni/NativeRegistry.h"

#include "engine/platform/Log.h"

#include <exception>

namespace engine {

std::string NativeRegistry::keyOf(std::string_view className, std::string_view name,
                                  std::string_view signature)
{
    // Class "a.B", name "f" and signature "(I)V" give "a/B.f(I)V"; with the signature in the key,
    // overloads of one name stay apart.
    std::string key = slashedClassName(className);
    key += '.';
    key += name;
    key += signature;
    return key;
}

bool NativeRegistry::add(std::string_view className, std::string_view name, std::string_view signature,
                         Function function)
{
    if (!function || !JniSignature::parse(signature)) return false;
    auto shared = std::make_shared<Function>(std::move(function));
    std::lock_guard lock(mutex_);
    functions_[keyOf(className, name, signature)] = std::move(shared);
    return true;
}

void NativeRegistry::remove(std::string_view className, std::string_view name, std::string_view signature)
{
    std::lock_guard lock(mutex_);
    functions_.erase(keyOf(className, name, signature));
}

bool NativeRegistry::contains(std::string_view className, std::string_view name,
                              std::string_view signature) const
{
    std::lock_guard lock(mutex_);
    return functions_.count(keyOf(className, name, signature)) != 0;
}

void NativeRegistry::clear()
{
    std::lock_guard lock(mutex_);
    functions_.clear();
}

JniResult NativeRegistry::callStatic(const JniMethod& method, const JniSignature&,
                                     std::span<const JniValue> arguments)
{
    std::shared_ptr<Function> function;
    {
        std::lock_guard lock(mutex_);
        auto it = functions_.find(keyOf(method.className, method.name, method.signature));
        if (it == functions_.end()) return {JniStatus::Missing, {}};
        // The copied pointer keeps the function alive if another thread, or the function itself,
        // removes or replaces its entry during the call.
        function = it->second;
    }
    try {
        return {JniStatus::Ok, (*function)(arguments)};
    } catch (const std::exception& e) {
        log("jni: %.*s threw: %s", int(method.name.size()), method.name.data(), e.what());
    } catch (...) {
        log("jni: %.*s threw", int(method.name.size()), method.name.data());
    }
    return {JniStatus::Failed, {}};
}

} // namespace engine

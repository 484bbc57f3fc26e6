#pragma once
// A JNI backend without Java: C++ functions registered under a class, method
// and signature. The desktop host registers its simulated services here, so
// that the game's calls, lookups and "method missing" paths are the same as
// on a device. Thread-safe; a function runs outside the registry's lock, so it
// may call the bridge itself.
#include "engine/platform/detail/JniBackend.h"

#include <functional>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace engine {

class NativeRegistry : public JniBackend {
public:
    // Gets arguments of the signature's types; returns a value of its result
    // type (std::monostate for "V"). A thrown exception counts as a failed call,
    // like a Java exception.
    using Function = std::function<JniValue(std::span<const JniValue> arguments)>;

    // Replaces an earlier function under the same names. False, and nothing
    // registered, when the signature is not one the bridge carries.
    bool add(std::string_view className, std::string_view name, std::string_view signature,
             Function function);
    void remove(std::string_view className, std::string_view name, std::string_view signature);
    bool contains(std::string_view className, std::string_view name, std::string_view signature) const;
    void clear();

    JniResult callStatic(const JniMethod& method, const JniSignature& signature,
                         std::span<const JniValue> arguments) override;

private:
    static std::string keyOf(std::string_view className, std::string_view name, std::string_view signature);

    mutable std::mutex mutex_;
    std::unordered_map<std::string, std::shared_ptr<Function>> functions_;
};

} // namespace engine

#pragma once
// Values and method names that cross the JNI bridge. Only what the game's
// Java services need: static methods taking and returning boolean, int and
// String, or returning nothing.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

enum class JniType : uint8_t { Void, Boolean, Int, String };

// std::monostate stands for "no value" (a void result).
using JniValue = std::variant<std::monostate, bool, int32_t, std::string>;

JniType typeOf(const JniValue& value);

// A static method by class, name and JNI signature. The class may be written
// dotted ("com.qm.ad.QMAd") or slashed ("com/qm/ad/QMAd"); both name the same class.
struct JniMethod {
    std::string_view className;
    std::string_view name;
    std::string_view signature;
};

// A parsed signature such as "(ZI)Ljava/lang/String;".
struct JniSignature {
    std::vector<JniType> arguments;
    JniType result = JniType::Void;

    // Nothing for a malformed signature or one using a type the bridge does not carry.
    static std::optional<JniSignature> parse(std::string_view text);
};

// "com.qm.ad.QMAd" -> "com/qm/ad/QMAd".
std::string slashedClassName(std::string_view className);

enum class JniStatus : uint8_t {
    Ok,
    Missing, // the class or the method could not be resolved
    Failed,  // resolved, but the call threw or the arguments did not fit
};

struct JniResult {
    JniStatus status = JniStatus::Missing;
    JniValue value; // of the signature's result type when status is Ok

    bool ok() const { return status == JniStatus::Ok; }
    // The result as the game reads it: false or empty unless the call succeeded.
    bool asBool() const;
    std::string asString() const;
};

} // namespace engine

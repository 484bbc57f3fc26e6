/*
 * Parses JNI signature text into types and reads typed results back. JniSignature::parse checks
 * the brackets itself and lets takeType consume the types between and after them, one at a time
 * from the front of the same view.
 */
#include "engine/platform/jni/JniTypes.h"

namespace engine {

JniType typeOf(const JniValue& value)
{
    // The numbers are positions in the JniValue variant, so its alternatives and these cases must
    // change together.
    switch (value.index()) {
    case 1: return JniType::Boolean;
    case 2: return JniType::Int;
    case 3: return JniType::String;
    default: return JniType::Void;
    }
}

namespace {

// Reads one type at the front of text; advances past it.
std::optional<JniType> takeType(std::string_view& text, bool allowVoid)
{
    if (text.empty()) return std::nullopt;
    const char c = text.front();
    if (c == 'Z' || c == 'I' || (c == 'V' && allowVoid)) {
        text.remove_prefix(1);
        return c == 'Z' ? JniType::Boolean : c == 'I' ? JniType::Int : JniType::Void;
    }
    constexpr std::string_view kString = "Ljava/lang/String;";
    if (text.starts_with(kString)) {
        text.remove_prefix(kString.size());
        return JniType::String;
    }
    return std::nullopt;
}

} // namespace

std::optional<JniSignature> JniSignature::parse(std::string_view text)
{
    if (!text.starts_with('(')) return std::nullopt;
    text.remove_prefix(1);
    JniSignature signature;
    // "(ZI)V" yields Boolean and Int here, then Void as the result. Without a closing bracket the
    // text runs empty, takeType gives nothing and parsing stops.
    while (!text.starts_with(')')) {
        auto type = takeType(text, false);
        if (!type) return std::nullopt;
        signature.arguments.push_back(*type);
    }
    text.remove_prefix(1);
    auto result = takeType(text, true);
    // Text left after the result makes the signature malformed: "()VV" fails.
    if (!result || !text.empty()) return std::nullopt;
    signature.result = *result;
    return signature;
}

std::string slashedClassName(std::string_view className)
{
    std::string name(className);
    for (char& c : name)
        if (c == '.') c = '/';
    return name;
}

bool JniResult::asBool() const { return ok() && value.index() == 1 && std::get<bool>(value); }

std::string JniResult::asString() const
{
    if (!ok() || value.index() != 3) return {};
    return std::get<std::string>(value);
}

} // namespace engine

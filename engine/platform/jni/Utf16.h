#pragma once
// UTF-8 <-> UTF-16, for handing text to Java and back. Java's own "modified
// UTF-8" is avoided: it writes NUL and characters outside the BMP differently.
// Malformed input becomes U+FFFD rather than failing.
#include <string>
#include <string_view>

namespace engine {

std::u16string utf8ToUtf16(std::string_view text);
std::string utf16ToUtf8(std::u16string_view text);

} // namespace engine

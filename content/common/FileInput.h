#pragma once
// Reading a generator's source file whole.

#include <filesystem>
#include <string>

namespace content {

// Throws std::runtime_error naming the file when it cannot be read.
std::string readFile(const std::filesystem::path& path);

} // namespace content

#pragma once
// Writing generated files: parent folders are made, and a file is written through a
// temporary name and renamed, so that a reader never sees half a file.

#include <filesystem>
#include <string>

namespace content {

void writeFile(const std::filesystem::path& path, const std::string& bytes);

} // namespace content

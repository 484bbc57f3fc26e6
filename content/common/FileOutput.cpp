/*
 * Writes the bytes under a neighbouring name, then renames that over the target once the inner
 * scope has closed the stream.
 */
#include "content/common/FileOutput.h"

#include <fstream>
#include <stdexcept>

namespace content {

void writeFile(const std::filesystem::path& path, const std::string& bytes)
{
    std::filesystem::create_directories(path.parent_path());
    std::filesystem::path temporary = path;
    // Appended, not substituted: a.png becomes a.png.part in the same folder.
    temporary += ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) throw std::runtime_error("cannot write " + temporary.string());
    }
    std::filesystem::rename(temporary, path);
}

} // namespace content

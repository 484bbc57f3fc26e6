/*
 * Reads a file in binary mode, so that its bytes arrive unchanged, by streaming the whole buffer
 * into a string.
 */
#include "content/common/FileInput.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace content {

std::string readFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace content

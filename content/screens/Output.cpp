#include "content/screens/Generator.h"

#include "content/common/FileOutput.h"

namespace content {

void Output::bytes(const std::string& relative, const std::string& data) const {
    writeFile(root / relative, data);
}

void Output::picture(const std::string& relative, const Canvas& canvas) const {
    writeFile(root / relative, canvas.pngBytes());
}

} // namespace content

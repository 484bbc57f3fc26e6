#include "engine/core/PictureReadAhead.h"

#include "engine/core/Texture.h"
#include "engine/platform/FileUtils.h"

#include <algorithm>

namespace engine {

PictureReadAhead::~PictureReadAhead()
{
    if (thread_.joinable()) thread_.join();
}

void PictureReadAhead::start(std::string layoutFile)
{
    if (thread_.joinable()) return;
    thread_ = std::thread([this, file = std::move(layoutFile)] { run(file); });
}

void PictureReadAhead::run(const std::string& layoutFile)
{
    const FileUtils& files = FileUtils::getInstance();
    const std::string layout = files.getStringFromFile(layoutFile);
    for (std::string& name : picturesNamedIn(layout)) {
        std::string file = files.fullPathForFilename(name);
        if (file.empty()) continue;
        auto bytes = files.readFile(file);
        Decoded decoded{std::move(name), std::move(file), {}};
        if (bytes && decoded.image.decodePng(bytes->data(), bytes->size()))
            decoded_.push_back(std::move(decoded));
    }
}

size_t PictureReadAhead::finish()
{
    if (!thread_.joinable()) return 0;
    thread_.join();
    const size_t count = decoded_.size();
    for (Decoded& d : decoded_)
        TextureCache::shared().putDecodedAhead(d.name, std::move(d.file), std::move(d.image));
    decoded_.clear();
    return count;
}

std::vector<std::string> PictureReadAhead::picturesNamedIn(std::string_view text)
{
    std::vector<std::string> names;
    constexpr std::string_view kPng = ".png";
    for (size_t at = text.find('"'); at != std::string_view::npos;) {
        size_t end = at + 1;
        bool escaped = false;
        while (end < text.size() && text[end] != '"') {
            if (text[end] == '\\') {
                escaped = true;
                ++end;
            }
            ++end;
        }
        if (end >= text.size()) break;
        std::string_view value = text.substr(at + 1, end - at - 1);
        // A name with escapes is left to its first use, which reads it the JSON way.
        if (!escaped && value.size() > kPng.size() && value.substr(value.size() - kPng.size()) == kPng &&
            std::find(names.begin(), names.end(), value) == names.end())
            names.emplace_back(value);
        at = text.find('"', end + 1);
    }
    return names;
}

} // namespace engine

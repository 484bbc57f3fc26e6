#pragma once
// The inside of the layout loader: builds node trees and timeline data from
// a parsed document, collecting the first error with its node path.
#include "engine/core/Node.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/TimelineData.h"
#include "engine/ui/detail/JsonObjectReader.h"

#include <rapidjson/document.h>

#include <string>
#include <vector>

namespace engine {

struct LayoutReadContext {
    std::vector<std::string> files; // the file being read and those instancing it, outermost first
    JsonErrors errors;
    int nodes = 0;     // nodes read so far in the whole document, instanced files included
    int particles = 0; // the same for the maxParticles of its particle systems
};

// Reads a whole document from text; errors land in ctx.errors (without the file name).
Layout readLayoutText(std::string_view text, LayoutReadContext& ctx);
// Reads a file found through FileUtils, for ProjectNode instancing.
Layout readLayoutFile(const std::string& file, LayoutReadContext& ctx);

RefPtr<Node> readNodeTree(const rapidjson::Value& value, const std::string& path, int depth,
                          LayoutReadContext& ctx);
RefPtr<TimelineData> readTimeline(const rapidjson::Value& value, const std::string& file, JsonErrors& errors);

} // namespace engine

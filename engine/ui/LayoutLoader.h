#pragma once
// Loads layout files (*.csb, JSON; see docs/layout-format.md): the node tree
// and the timeline of a file. Files are found through FileUtils and its
// search paths. A file with any error loads nothing: the result is empty and
// one log line names the file, the node path and the problem.
#include "engine/core/Node.h"
#include "engine/ui/Timeline.h"

#include <string>
#include <string_view>

namespace engine {

struct Layout {
    RefPtr<Node> root;
    RefPtr<Timeline> timeline; // null when the file has none
    explicit operator bool() const { return bool(root); }
};

class LayoutLoader {
public:
    static Layout load(const std::string& file);
    static RefPtr<Node> loadNode(const std::string& file) { return load(file).root; }
    // A fresh, unbound timeline of the file: run it on a tree loaded from the
    // same file. Null when the file is bad or has no timeline.
    static RefPtr<Timeline> loadTimeline(const std::string& file) { return load(file).timeline; }
    // The same from JSON text in memory; `file` names it in errors.
    static Layout loadFromString(std::string_view text, const std::string& file);

    // The error of the last load that failed on this thread ("" after a success).
    static const std::string& lastError();

    // Deepest nesting of nodes, and of layout files instancing one another.
    static constexpr int kMaxNodeDepth = 64;
    static constexpr int kMaxFileDepth = 16;
    // Most nodes one document may expand to, counting again the nodes of each
    // instanced file at every instance: files that instance one another many
    // times would otherwise multiply (the largest generated layout has under 700).
    static constexpr int kMaxNodes = 10000;
    // Most particles the particle systems of one document may hold together
    // (five systems at ParticleConfig::kMaxParticles).
    static constexpr int kMaxParticles = 10000;
};

} // namespace engine

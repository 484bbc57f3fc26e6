#pragma once
// A node that stands in for the root of another layout file: it holds that
// root's children and content size, and keeps the file's timeline, which
// therefore runs on this node directly.
#include "engine/core/Node.h"
#include "engine/ui/Timeline.h"

#include <string>

namespace engine {

class ProjectNode : public Node {
public:
    static RefPtr<ProjectNode> create() { return makeRef<ProjectNode>(); }

    const std::string& getFileName() const { return file_; }
    void setFileName(std::string file) { file_ = std::move(file); }
    // The instanced file's timeline, or null when it has none.
    Timeline* getTimeline() const { return timeline_.get(); }
    void setTimeline(Timeline* timeline) { timeline_ = timeline; }

private:
    std::string file_;
    RefPtr<Timeline> timeline_;
};

} // namespace engine

#pragma once
// The animation of a layout file as read from it: keyframed tracks on nodes
// named by path from the root, and named frame events. Immutable once read,
// shared by every timeline made from the file.
#include "engine/core/Easing.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace engine {

inline constexpr int kTimelineFramesPerSecond = 60;

enum class TrackProperty { Position, Scale, Rotation, Opacity, Color, Visible, Picture };

struct TimelineKey {
    int frame = 0;
    float value[3] = {0, 0, 0}; // position x, y; scale x, y; rotation; opacity; r, g, b
    bool visible = true;
    std::string picture;
    Ease ease = Ease::Linear;
};

struct TimelineTrack {
    std::string target; // "" for the timeline's own node, else "A/B/C"
    TrackProperty property = TrackProperty::Position;
    std::vector<TimelineKey> keys; // at least one, frames strictly increasing
};

struct FrameEvent {
    int frame = 0;
    std::string name;
};

struct TimelineData : Ref {
    std::string file;
    int length = 0; // the last frame
    std::vector<TimelineTrack> tracks;
    std::vector<FrameEvent> events; // sorted by frame, file order within a frame
};

} // namespace engine

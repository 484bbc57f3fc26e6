#pragma once
// The easing curves of the engine, for the ease actions and the timeline keys
// alike. Each maps 0..1 to a value that is exactly 0 at 0 and 1 at 1 (back and
// elastic overshoot in between); progress outside 0..1 is held at the ends.
#include <optional>
#include <string_view>

namespace engine {

enum class Ease {
    Linear,
    Step,
    SineIn,
    SineOut,
    SineInOut,
    QuadIn,
    QuadOut,
    QuadInOut,
    CubicIn,
    CubicOut,
    CubicInOut,
    BackIn,
    BackOut,
    BounceOut,
    ElasticOut
};

float applyEase(Ease ease, float t);
// By its name in layout files and timelines ("sineOut"); empty for an unknown name.
std::optional<Ease> easeFromName(std::string_view name);

} // namespace engine

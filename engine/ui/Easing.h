#pragma once
// The easing curves a timeline key may name. Each maps 0..1 to a value that
// is exactly 0 at 0 and 1 at 1 (back and elastic overshoot in between).
#include <optional>
#include <string_view>

namespace engine {

enum class Ease {
    Linear, Step, SineIn, SineOut, SineInOut, QuadIn, QuadOut, QuadInOut,
    CubicIn, CubicOut, CubicInOut, BackIn, BackOut, BounceOut, ElasticOut
};

float applyEase(Ease ease, float t);
// By its name in layout files ("sineOut"); empty for an unknown name.
std::optional<Ease> easeFromName(std::string_view name);

} // namespace engine

/*
 * Maps linear progress from 0 to 1 onto an easing curve, and finds a curve by its name. The curves
 * start at 0 and end at 1, but the back and elastic ones leave that range on the way, so callers
 * must accept such values.
 */
#include "engine/core/Easing.h"

#include <cmath>
#include <utility>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;
// Sets how far the back curves overshoot; with 0 they would be plain cubics.
constexpr float kBack = 1.70158f;

// Four parabolas that meet at height 1. Each shift centres t on an arc's low point and the added
// constant is that point's height: t = 0.5 falls in the second arc and gives about 0.766.
float bounceOut(float t)
{
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

} // namespace

float applyEase(Ease ease, float t)
{
    // Pins both ends exactly. Step reaches 1 only through this, and the elastic formula alone
    // would end near 1.0005.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (ease) {
    case Ease::Linear: return t;
    case Ease::Step: return 0;
    case Ease::SineIn: return 1 - std::cos(t * kPi / 2);
    case Ease::SineOut: return std::sin(t * kPi / 2);
    case Ease::SineInOut: return -0.5f * (std::cos(kPi * t) - 1);
    case Ease::QuadIn: return t * t;
    case Ease::QuadOut: return -t * (t - 2);
    case Ease::QuadInOut: return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
    case Ease::CubicIn: return t * t * t;
    case Ease::CubicOut: return 1 - std::pow(1 - t, 3.0f);
    case Ease::CubicInOut: return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
    // Dips below zero first: t = 0.5 gives about -0.088.
    case Ease::BackIn: return (kBack + 1) * t * t * t - kBack * t * t;
    case Ease::BackOut: {
        float u = t - 1;
        return 1 + (kBack + 1) * u * u * u + kBack * u * u;
    }
    case Ease::BounceOut: return bounceOut(t);
    case Ease::ElasticOut: return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * (2 * kPi / 3)) + 1;
    }
    return t;
}

std::optional<Ease> easeFromName(std::string_view name)
{
    static constexpr std::pair<std::string_view, Ease> kNames[] = {
        {"linear", Ease::Linear},         {"step", Ease::Step},
        {"sineIn", Ease::SineIn},         {"sineOut", Ease::SineOut},
        {"sineInOut", Ease::SineInOut},   {"quadIn", Ease::QuadIn},
        {"quadOut", Ease::QuadOut},       {"quadInOut", Ease::QuadInOut},
        {"cubicIn", Ease::CubicIn},       {"cubicOut", Ease::CubicOut},
        {"cubicInOut", Ease::CubicInOut}, {"backIn", Ease::BackIn},
        {"backOut", Ease::BackOut},       {"bounceOut", Ease::BounceOut},
        {"elasticOut", Ease::ElasticOut},
    };
    // The match is exact and case-sensitive.
    for (const auto& [n, e] : kNames) {
        if (n == name) return e;
    }
    return std::nullopt;
}

} // namespace engine

#pragma once
// The one palette of Diffcase: noir navy, warm paper, brass accents and a single
// bright signal colour for the thing the player should press. Every picture the
// content generators draw (screens, icons, level art) takes its colours from here.

#include <cstdint>

namespace content {

struct Rgb {
    uint8_t r, g, b;
    constexpr double rf() const { return r / 255.0; }
    constexpr double gf() const { return g / 255.0; }
    constexpr double bf() const { return b / 255.0; }
};

// Mix two colours, t = 0 gives a, t = 1 gives b.
constexpr Rgb mix(Rgb a, Rgb b, double t)
{
    auto m = [t](uint8_t x, uint8_t y) { return static_cast<uint8_t>(x + (y - x) * t + 0.5); };
    return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b)};
}

namespace palette {

// Night: backgrounds, bars, panel frames.
inline constexpr Rgb navyDeep{17, 23, 41};
inline constexpr Rgb navy{28, 38, 64};
inline constexpr Rgb navyMid{41, 55, 89};
inline constexpr Rgb navyLight{66, 84, 124};
inline constexpr Rgb fog{138, 151, 178}; // dimmed text on navy, disabled art

// Paper: cards, dialogs, clue cards.
inline constexpr Rgb paper{244, 232, 207};
inline constexpr Rgb paperShade{226, 208, 170};
inline constexpr Rgb paperEdge{196, 172, 128};
inline constexpr Rgb ink{46, 34, 24}; // text on paper
inline constexpr Rgb inkSoft{104, 84, 62};

// Brass: frames, titles, coins, stars.
inline constexpr Rgb brassDark{133, 98, 38};
inline constexpr Rgb brass{200, 158, 72};
inline constexpr Rgb brassLight{236, 204, 120};
inline constexpr Rgb brassGlow{255, 236, 170};

// Signal: the one bright action colour (main buttons, the play button, highlights).
inline constexpr Rgb signal{240, 104, 56};
inline constexpr Rgb signalDark{186, 66, 32};
inline constexpr Rgb signalLight{255, 160, 110};

// Meaning colours, used sparingly.
inline constexpr Rgb found{96, 184, 122}; // a found difference, success
inline constexpr Rgb foundDark{52, 124, 78};
inline constexpr Rgb danger{214, 56, 56}; // a miss, the last seconds, lives
inline constexpr Rgb dangerDark{140, 28, 34};
inline constexpr Rgb sky{112, 170, 214}; // video / reward accents

inline constexpr Rgb white{255, 255, 255};
inline constexpr Rgb black{0, 0, 0};

// Soft drop shadows are black at this opacity, offset down by a few units.
inline constexpr double shadowAlpha = 0.35;

} // namespace palette
} // namespace content

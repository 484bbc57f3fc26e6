#pragma once
// The game's icons, drawn as vector shapes into a square of the given size.
// Glyph icons (pause, play, close, ...) take one colour; the coin, the heart, the
// magnifier, the clock and the video badge carry their own palette colours.

#include "content/common/Palette.h"

#include <cairo.h>

namespace content {

enum class Icon {
    Coin,
    Heart,
    Magnifier,
    Pause,
    Clock,
    SoundOn,
    SoundOff,
    MusicOn,
    MusicOff,
    Play,
    Shop,
    Settings,
    Video,
    Close,
    Next,
    Previous,
    Retry,
    Map,
    Home,
    Star,
    Check,
    Lock,
    Plus,
    Share,
    Exit
};

void drawIcon(cairo_t* cr, Icon icon, double cx, double cy, double size, Rgb glyph = palette::paper);

} // namespace content

#include "hosts/desktop/WindowSizing.h"

#include <algorithm>
#include <cmath>

namespace diffcase::host {

PixelSize fitWindowToDisplay(PixelSize screen, PixelSize display)
{
    if (screen.width <= 0 || screen.height <= 0) return {1, 1};
    if (display.width <= 0 || display.height <= 0) return screen;
    // Leave room for the title bar and the panels of the desktop.
    const double roomW = display.width * 0.95, roomH = display.height * 0.9;
    double scale = std::min({1.0, roomW / screen.width, roomH / screen.height});
    return {std::max(1, int(std::lround(screen.width * scale))),
            std::max(1, int(std::lround(screen.height * scale)))};
}

} // namespace diffcase::host

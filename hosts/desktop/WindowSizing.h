#pragma once
// The window size for an emulated phone screen: the screen itself when it fits
// the display's usable area, otherwise the largest size with the same aspect
// that does.
namespace diffcase::host {

struct PixelSize {
    int width = 0, height = 0;
    bool operator==(const PixelSize&) const = default;
};

PixelSize fitWindowToDisplay(PixelSize screen, PixelSize usableDisplay);

} // namespace diffcase::host

#pragma once
// What a chapter's place looks like: which backdrop it is built on, the furniture, standing
// things, wall hangings and small props that belong there, and the colours they come in.
// The ten levels of a chapter draw from the same theme, each with its own choices.

#include "content/common/Palette.h"
#include "content/levels/Backdrop.h"

#include <string>
#include <vector>

namespace content::levels {

enum class PlaceKind {
    Room,       // walls, a floor, windows, furniture with things on it
    Quay,       // sky, sea, a stone quay with boats and cargo
    Village,    // sky, sea, a row of cottages, a cobbled lane
    Street,     // facades, awnings, market stalls
    Platform,   // a station wall, a platform edge, benches and luggage
    Glasshouse, // glass panes, potting benches, plants
    Park,       // sky, trees, lawn, benches, paths
};

struct Theme {
    PlaceKind kind = PlaceKind::Room;
    std::vector<Rgb> walls; // wall or facade colours
    std::vector<backdrop::WallPattern> wallPatterns;
    std::vector<Rgb> floors;
    std::vector<backdrop::FloorPattern> floorPatterns;
    std::vector<backdrop::Sky> skies;
    std::vector<std::string> furniture; // pieces that carry props
    std::vector<std::string> seats;     // chairs, sofas: stand beside furniture
    std::vector<std::string> standing;  // plants, lamps, animals, people on the floor
    std::vector<std::string> wallItems; // paintings, clocks, signs
    std::vector<std::string> props;     // the small things differences are made of
    std::vector<Rgb> colours;           // prop colours, of varied lightness
    std::vector<Rgb> accents;
    std::vector<Rgb> woods; // furniture colours
    // Rooms: how many windows at most, how many wall hangings and how big.
    int maxWindows = 2;
    int minWallItems = 2;
    int maxWallItems = 4;
    double wallItemScale = 1.0;
    bool stageCurtains = false;                 // velvet drapes down both sides of the wall
    bool wallpaper = true;                      // busy rooms may paper the wall with motifs
    backdrop::View view = backdrop::View::Town; // what the windows look out on
    double windowScale = 1.0;                   // window width
};

// The theme of chapter 0..19.
const Theme& themeOf(int chapter);

} // namespace content::levels

#pragma once
// The desktop host's command line. Parsing never exits or throws: bad input
// gives an error message for the caller to print with the usage text.
#include "hosts/desktop/WindowSizing.h"

#include <string>
#include <vector>

namespace diffcase::host {

struct HostOptions {
    PixelSize screen{720, 1280};   // --screen WxH: the emulated phone screen
    std::string dataDir;           // --data-dir: player data (default: the XDG data folder)
    std::string assetsDir;         // --assets: the asset root holding res/ (default: the build's)
    bool offscreen = false;        // --offscreen: no window even where there is a display
    int frames = 0;                // --frames N: quit after N frames (0: run until closed)
    std::string screenshot;        // --screenshot FILE: the last frame, at exit
    std::string screenshotDir;     // --screenshot-dir DIR
    int screenshotEvery = 0;       // --screenshot-every N: a frame to DIR every N frames
    bool demo = false;             // --demo: a scripted run that takes screenshots, then quits
    bool autoplay = false;         // --autoplay: play every level shown by tapping its differences
    std::vector<int> autoplayFail; // --autoplay-fail IDS: levels whose first try the autoplay lets run out
    int untilMap = -1;             // --until-map MAPID: quit when the game goes into this level
    int untilWon = -1;       // --until-won MAPID: quit when the game leaves the win screen of this level
    int drawEvery = 1;       // --draw-every N: under --simulate, draw only every Nth frame
    bool logMemory = false;  // --log-memory: resident and heap bytes at each level start
    std::string drawLists;   // --draw-lists DIR: each screen's settled frame as a draw list
    bool engineDemo = false; // --engine-demo: the engine's own demo scene first
    int level = -1;          // --level MAPID: start straight in this level (0..199)
    std::string script;      // --script FILE: input steps (docs/desktop-host.md)
    bool simulate = false;   // --simulate: virtual time, frames as fast as possible
    bool fps = false;        // --fps: frame-time percentiles and draw calls at exit
    std::string ads = "available"; // --ads available|never|failing: the simulated ad service
    bool offline = false;          // --offline: the store service acts as if there were no network
    bool serveCatalogue = false; // --serve-catalogue: serve the sample promotion catalogue on a loopback port
    std::string catalogue;       // --catalogue URL: the promotion catalogue's server instead of the build's
    bool noServers = false;      // --no-servers: contact none of the build's servers
    std::string leaderboard;     // --leaderboard URL: the leaderboard server (default: the build's)
    bool help = false;           // --help
};

struct ParsedOptions {
    HostOptions options;
    std::string error; // empty when the command line is good
};

ParsedOptions parseHostOptions(const std::vector<std::string>& arguments);
std::string hostUsage();

// $XDG_DATA_HOME/diffcase/, else $HOME/.local/share/diffcase/, else ./diffcase-data/.
std::string defaultDataDir();

} // namespace diffcase::host

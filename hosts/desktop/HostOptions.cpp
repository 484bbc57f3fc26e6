/*
 * Turns the command line into HostOptions and supplies the help text and the default player data
 * folder. parseHostOptions() walks the arguments once, storing each option as it comes, and stops
 * at the first one it cannot accept, with a message in the result. Rules that join several options
 * are checked after the walk, so the order in which options are given does not matter to them.
 * Nothing here prints or touches the disk; that is left to the caller.
 */
#include "hosts/desktop/HostOptions.h"

#include <charconv>
#include <cstdlib>

namespace diffcase::host {
namespace {

// Accepts the text only when all of it is one decimal number within the limits, both included.
// from_chars takes no leading space or plus sign and reports a number too large for int, so "12x",
// " 12", "+12" and an empty text all fail. On failure `out` keeps its value.
bool parseInt(const std::string& text, int& out, int minimum, int maximum)
{
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < minimum || value > maximum)
        return false;
    out = value;
    return true;
}

bool parseSize(const std::string& text, PixelSize& out)
{
    // For "1080x2340" the x is at 4, giving 1080 and 2340. Only the first x divides the text, so
    // "10x20x30" fails when "20x30" is read as a number.
    auto x = text.find_first_of("xX");
    if (x == std::string::npos) return false;
    PixelSize size;
    if (!parseInt(text.substr(0, x), size.width, 16, 16384)) return false;
    if (!parseInt(text.substr(x + 1), size.height, 16, 16384)) return false;
    // Stored only once both sides have passed, so a bad height does not leave a new width behind.
    out = size;
    return true;
}

// "3,17,42": map ids from 0 to 199.
bool parseMapIds(const std::string& text, std::vector<int>& out)
{
    std::vector<int> ids;
    size_t start = 0;
    // For "3,17" (size 4) the first turn reads 3 and sets start to 2; the second finds no comma,
    // reads 17 and sets start to 5, which ends the loop. The test is <= so that an empty last
    // piece is still read and refused: "3," fails, as does an empty text. A list that is accepted
    // therefore has at least one id.
    while (start <= text.size()) {
        size_t comma = text.find(',', start);
        if (comma == std::string::npos) comma = text.size();
        int id = 0;
        if (!parseInt(text.substr(start, comma - start), id, 0, 199)) return false;
        ids.push_back(id);
        start = comma + 1;
    }
    out = std::move(ids);
    return true;
}

} // namespace

ParsedOptions parseHostOptions(const std::vector<std::string>& args)
{
    ParsedOptions result;
    HostOptions& o = result.options;
    // The result is returned with the options read so far still in it, so the caller has to look
    // at the error before using them.
    auto fail = [&](std::string message) {
        result.error = std::move(message);
        return result;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Takes the next argument and moves i past it, so that the loop does not read the value as
        // an option. The value is not looked at: in "--script --fps" the script's name becomes
        // "--fps". False when the arguments have run out.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        // Help does not end the walk, so a bad argument after it is still reported as an error.
        if (arg == "--help" || arg == "-h") o.help = true;
        else if (arg == "--offscreen") o.offscreen = true;
        else if (arg == "--demo") o.demo = true;
        else if (arg == "--engine-demo") o.engineDemo = true;
        else if (arg == "--simulate") o.simulate = true;
        else if (arg == "--fps") o.fps = true;
        else if (arg == "--autoplay") o.autoplay = true;
        else if (arg == "--log-memory") o.logMemory = true;
        else if (arg == "--draw-lists") {
            if (!value(o.drawLists)) return fail("--draw-lists needs a folder");
        } else if (arg == "--offline") o.offline = true;
        else if (arg == "--serve-catalogue") o.serveCatalogue = true;
        else if (arg == "--no-servers") o.noServers = true;
        else if (arg == "--catalogue") {
            // The comparison with position 0 makes the address begin with the scheme, in lower
            // case. It also means the string is not empty when its last character is read below.
            if (!value(o.catalogue) ||
                (o.catalogue.rfind("http://", 0) != 0 && o.catalogue.rfind("https://", 0) != 0))
                return fail("--catalogue needs an http:// or https:// address");
            // Paths such as config/config_1001.json are placed below the address, so it always
            // ends in a slash, and one already there is not doubled.
            if (o.catalogue.back() != '/') o.catalogue += '/';
        } else if (arg == "--ads") {
            if (!value(o.ads) || (o.ads != "available" && o.ads != "never" && o.ads != "failing"))
                return fail("--ads needs available, never or failing");
        } else if (arg == "--screen") {
            if (!value(v) || !parseSize(v, o.screen))
                return fail("--screen needs WIDTHxHEIGHT, e.g. 1080x2340");
        } else if (arg == "--data-dir") {
            // An empty argument, as a shell passes for a quoted variable that is not set, is
            // refused like a missing one.
            if (!value(o.dataDir) || o.dataDir.empty()) return fail("--data-dir needs a folder");
        } else if (arg == "--assets") {
            if (!value(o.assetsDir) || o.assetsDir.empty()) return fail("--assets needs a folder");
        } else if (arg == "--frames") {
            if (!value(v) || !parseInt(v, o.frames, 1, 100000000))
                return fail("--frames needs a positive number");
        } else if (arg == "--screenshot") {
            if (!value(o.screenshot) || o.screenshot.empty()) return fail("--screenshot needs a file name");
        } else if (arg == "--screenshot-dir") {
            if (!value(o.screenshotDir) || o.screenshotDir.empty())
                return fail("--screenshot-dir needs a folder");
        } else if (arg == "--screenshot-every") {
            if (!value(v) || !parseInt(v, o.screenshotEvery, 1, 100000000))
                return fail("--screenshot-every needs a positive number of frames");
        } else if (arg == "--level") {
            // 0 is a real map id here, unlike in the frame counts, which start at 1.
            if (!value(v) || !parseInt(v, o.level, 0, 199))
                return fail("--level needs a map id from 0 to 199");
        } else if (arg == "--autoplay-fail") {
            if (!value(v) || !parseMapIds(v, o.autoplayFail))
                return fail("--autoplay-fail needs map ids from 0 to 199, separated by commas");
            // Naming levels to fail makes sense only with autoplay running, so this option turns
            // it on by itself.
            o.autoplay = true;
        } else if (arg == "--until-map") {
            if (!value(v) || !parseInt(v, o.untilMap, 0, 199))
                return fail("--until-map needs a map id from 0 to 199");
        } else if (arg == "--until-won") {
            if (!value(v) || !parseInt(v, o.untilWon, 0, 199))
                return fail("--until-won needs a map id from 0 to 199");
        } else if (arg == "--draw-every") {
            if (!value(v) || !parseInt(v, o.drawEvery, 1, 1000000))
                return fail("--draw-every needs a positive number");
        } else if (arg == "--leaderboard") {
            if (!value(o.leaderboard) || o.leaderboard.empty())
                return fail("--leaderboard needs an address, https://host[:port] or http://127.0.0.1:port");
        } else if (arg == "--script") {
            if (!value(o.script) || o.script.empty()) return fail("--script needs a file name");
        } else {
            // Anything not matched above ends up here, including a bare word, since there are no
            // positional arguments.
            return fail("unknown option " + arg);
        }
    }
    // Both options name the source of the catalogue, so only one can be followed.
    if (o.serveCatalogue && !o.catalogue.empty())
        return fail("--serve-catalogue and --catalogue exclude each other");
    // Real time needs every frame on screen; only virtual time may leave frames undrawn.
    if (o.drawEvery > 1 && !o.simulate) return fail("--draw-every needs --simulate");
    // Must name a folder explicitly, because an interval alone does not say where the pictures go.
    if (o.screenshotEvery > 0 && o.screenshotDir.empty())
        return fail("--screenshot-every needs --screenshot-dir");
    // A folder alone means a frame a second; a script or the demo take their own.
    if (!o.screenshotDir.empty() && o.screenshotEvery == 0 && !o.demo && o.script.empty())
        o.screenshotEvery = 60;
    return result;
}

// The text is written out by hand: defaults and ranges such as 720x1280 or 0..199 are not taken
// from the parser or the options. A new option or a changed limit has to be entered both here and
// in parseHostOptions().
std::string hostUsage()
{
    return "usage: diffcase [options]\n"
           "  --screen WxH            emulate a phone screen of W x H pixels (default 720x1280)\n"
           "  --data-dir DIR          player data folder (default $XDG_DATA_HOME/diffcase/)\n"
           "  --assets DIR            asset root holding res/ (default: the build's assets)\n"
           "  --offscreen             draw without a window (automatic when there is no display)\n"
           "  --frames N              quit after N frames\n"
           "  --screenshot FILE       write the last frame to FILE (PNG) at exit\n"
           "  --screenshot-dir DIR    folder for screenshots of the demo and of --screenshot-every\n"
           "  --screenshot-every N    write every Nth frame to the screenshot folder\n"
           "  --demo                  a scripted run that takes screenshots, then quits\n"
           "  --autoplay              play every level shown by tapping its difference areas\n"
           "  --autoplay-fail IDS     autoplay, but let the first try of these map ids (e.g. 4,9) run out\n"
           "  --until-map MAPID       quit (exit 0) when the game goes into this level; exit 3 if\n"
           "                          --frames runs out first\n"
           "  --until-won MAPID       quit (exit 0) when the game leaves the win screen of this level\n"
           "  --draw-every N          with --simulate: draw only every Nth frame (the game runs every "
           "frame)\n"
           "  --log-memory            log resident and heap bytes each time a level starts, and\n"
           "                          once a screen has been on top for half a second\n"
           "  --draw-lists DIR        write the frame of each screen on top for half a second as a draw\n"
           "                          list into DIR/<screen>/ (the peer benchmark replays them)\n"
           "  --engine-demo           start in the engine's demo scene instead of the game\n"
           "  --level MAPID           start straight in the level with this map id (0..199)\n"
           "  --script FILE           feed the input steps of FILE (see docs/desktop-host.md)\n"
           "  --simulate              virtual time: frames as fast as possible, clock at 1/60 s a frame\n"
           "  --fps                   print frame-time percentiles and draw calls at exit\n"
           "  --ads MODE              simulated ads: available (default), never, failing\n"
           "  --offline               the store service behaves as if there were no network\n"
           "  --serve-catalogue       serve the sample promotion catalogue on a loopback port and use it\n"
           "  --catalogue URL         download the promotion catalogue from URL (config/config_1001.json\n"
           "                          below it) instead of the build's servers\n"
           "  --no-servers            contact none of the build's servers: the promotion catalogue comes\n"
           "                          from the cache, --serve-catalogue or --catalogue only\n"
           "  --leaderboard URL       the leaderboard server: https://host[:port], or http:// to a\n"
           "                          loopback address (default: the build's, which names no server)\n"
           "Mouse: left button = one finger; wheel = pinch about the cursor; right-drag = two\n"
           "fingers mirrored about the point where the drag began. Escape, Backspace = back.\n";
}

// Tries XDG_DATA_HOME, then HOME, then a folder relative to the working directory. Each result
// ends in a slash, so a file name can be appended directly: HOME=/home/user gives
// /home/user/.local/share/diffcase/. Nothing is created here.
std::string defaultDataDir()
{
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // The XDG base directory rules tell programs to ignore a relative path, so only one starting
    // with a slash counts; an empty value fails the same test.
    if (xdg && *xdg == '/') return std::string(xdg) + "/diffcase/";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::string(home) + "/.local/share/diffcase/";
    return "diffcase-data/";
}

} // namespace diffcase::host

// diffcase: the desktop build of the game. See docs/desktop-host.md.
#include "hosts/desktop/DesktopHost.h"
#include "hosts/desktop/HostOptions.h"
#include "hosts/desktop/ShutdownWatchdog.h"
#include "hosts/desktop/StandardStreams.h"
#include "hosts/desktop/StopSignals.h"

#include <SDL2/SDL.h>

#include <cstdio>

int main(int argc, char** argv)
{
    using namespace diffcase::host;
    // First of all: a closed stream must not lend its number to a file, and
    // a reader of the log that goes away must not end the game.
    openClosedStandardStreams();
    ignoreBrokenPipes();
    std::vector<std::string> arguments(argv + 1, argv + argc);
    ParsedOptions parsed = parseHostOptions(arguments);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "diffcase: %s\n%s", parsed.error.c_str(), hostUsage().c_str());
        return 2;
    }
    if (parsed.options.help) {
        std::fputs(hostUsage().c_str(), stdout);
        return 0;
    }
    // Before SDL starts: SDL would otherwise turn the signals into a quit
    // event, which a long frame only sees when it ends, and exit with 0.
    installStopSignalHandlers();
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    int code = 0;
    {
        DesktopHost host(parsed.options);
        // The window's teardown waits on the GL driver, which may never answer.
        host.setShutdownHook([](int exitCode) { armShutdownWatchdog(exitCode, shutdownLimit()); });
        code = host.run();
    }
    SDL_Quit();
    return code;
}

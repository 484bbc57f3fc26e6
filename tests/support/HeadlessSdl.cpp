// SDL's offscreen video and silent audio drivers for every test of a program
// that links this file (desktop_host, desktop_promo_kill), and for the hosts
// it starts: set before main, unless the caller chose others. (A test's
// ENVIRONMENT property holds one variable reliably through test discovery,
// not two.)
#include <cstdlib>

namespace {

const bool kDriversChosen = [] {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    return true;
}();

} // namespace

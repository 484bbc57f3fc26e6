/*
 * The handler stores the signal's number in one flag; the other functions read it or reset it to
 * 0.
 */
#include "hosts/desktop/StopSignals.h"

#include <csignal>

namespace diffcase::host {
namespace {

// volatile sig_atomic_t may be written in a handler.
volatile std::sig_atomic_t receivedSignal = 0;

void noteStopSignal(int signal) { receivedSignal = signal; }

} // namespace

void installStopSignalHandlers()
{
    struct sigaction action {};
    action.sa_handler = noteStopSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

int stopSignalReceived() { return receivedSignal; }

void clearStopSignal() { receivedSignal = 0; }

} // namespace diffcase::host

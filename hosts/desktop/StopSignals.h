#pragma once
// SIGTERM and SIGINT end the host at the end of the frame under way (or at
// once while it waits for the GL driver), through the normal shut-down, with
// the exit code 128 + the signal's number. The handlers only note the signal.
namespace diffcase::host {

// Installs the handlers for SIGTERM and SIGINT. Call before SDL starts, so
// that SDL leaves them alone.
void installStopSignalHandlers();
// The signal that asked the host to stop, or 0.
int stopSignalReceived();
// Forgets a signal received (for a host started again in the same process).
void clearStopSignal();

} // namespace diffcase::host

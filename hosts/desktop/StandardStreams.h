#pragma once
// What a host's main() does before anything opens a file or writes a line.
namespace diffcase::host {

// A write to a pipe or socket whose reader has gone (the log piped to a
// program that quit, a peer that hung up) fails with EPIPE instead of
// ending the process.
void ignoreBrokenPipes();

// Descriptors 0, 1 and 2 that the process was started without are opened on
// /dev/null: otherwise the next file opened (the data folder's lock, the save)
// would take the number of a closed standard stream and receive its output.
// False when /dev/null could not be opened for one of them.
bool openClosedStandardStreams();

} // namespace diffcase::host

/*
 * Two start-up steps on the process's own state: SIGPIPE is set to ignored, and those of
 * descriptors 0 to 2 that are closed get filled in.
 */
#include "hosts/desktop/StandardStreams.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace diffcase::host {

void ignoreBrokenPipes()
{
    struct sigaction action {};
    action.sa_handler = SIG_IGN;
    sigemptyset(&action.sa_mask);
    sigaction(SIGPIPE, &action, nullptr);
}

bool openClosedStandardStreams()
{
    bool allOpen = true;
    for (int fd = 0; fd <= 2; ++fd) {
        // F_GETFD fails with EBADF for a number that is not open; open streams are left alone.
        if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        const int opened = open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
        if (opened < 0) {
            allOpen = false;
            continue;
        }
        // The lowest free number, so normally fd itself.
        if (opened != fd) {
            dup2(opened, fd);
            close(opened);
        }
    }
    return allOpen;
}

} // namespace diffcase::host

/*
 * Takes a snapshot of the process's memory from two separate sources: the kernel for resident
 * memory and the allocator for heap bytes.
 */
#include "hosts/desktop/MemoryUse.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <malloc.h>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define DIFFCASE_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define DIFFCASE_ASAN 1
#endif
#ifdef DIFFCASE_ASAN
#include <cstddef>
// The sanitizer runtime's own count (declared here: not every compiler ships the header).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace diffcase::host {

MemoryUse currentMemoryUse()
{
    // Starts with both fields at -1, so resident memory stays "not known" if the status file
    // cannot be opened.
    MemoryUse use;
    if (std::FILE* status = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, status))
            if (std::strncmp(line, "VmRSS:", 6) == 0) use.residentKiB = std::atoll(line + 6);
        std::fclose(status);
    }
#ifdef DIFFCASE_ASAN
    use.heapBytes = static_cast<long long>(__sanitizer_get_current_allocated_bytes());
#else
    struct mallinfo2 info = mallinfo2();
    // Adds blocks in use inside the arenas to those that malloc mapped on their own, which the
    // first figure leaves out.
    use.heapBytes = static_cast<long long>(info.uordblks + info.hblkhd);
#endif
    return use;
}

} // namespace diffcase::host

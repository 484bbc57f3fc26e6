#pragma once
// What the process holds now, for --log-memory: the resident set (from
// /proc/self/status) and the bytes the allocator has handed out and not had
// back (the sanitizer's allocator under ASan, glibc's arena statistics else).
namespace diffcase::host {

struct MemoryUse {
    long long residentKiB = -1; // -1: not known
    long long heapBytes = -1;
};

MemoryUse currentMemoryUse();

} // namespace diffcase::host

// What the sanitizers are told to leave alone in the JVM test program. Read by
// each sanitizer at start (no environment variable needed); unused otherwise.
#define DIFFCASE_SANITIZER_HOOK extern "C" __attribute__((visibility("default"), used)) const char*

// The Java VM is never destroyed (a process can make only one); what it holds
// at exit is not a leak of ours.
DIFFCASE_SANITIZER_HOOK __lsan_default_suppressions()
{
    return "leak:libjvm.so\n"
           "leak:libjava.so\n"
           "leak:libjli.so\n"
           "leak:libzip.so\n"
           "leak:libnio.so\n"
           "leak:libnet.so\n";
}

// The Java VM is not built with ThreadSanitizer. The memory functions it calls
// are not checked, and races whose access lies in the VM's own code (its
// lock-free allocator, for one) are its own business. Native code called from
// a Java thread has no VM frames in its recorded stack, so races there (the
// bridge, the reward hand-over) are still reported.
DIFFCASE_SANITIZER_HOOK __tsan_default_suppressions()
{
    return "called_from_lib:libjvm.so\n"
           "race:libjvm.so\n";
}

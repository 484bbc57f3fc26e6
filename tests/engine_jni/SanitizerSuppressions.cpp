// What ThreadSanitizer is told to leave alone in the JVM test program. Read by
// the sanitizer at start (no environment variable needed); unused otherwise.
//
// The Java VM is not built with ThreadSanitizer. The memory functions it calls
// are not checked, and races whose access lies in the VM's own code (its
// lock-free allocator, for one) are its own business. Native code called from
// a Java thread has no VM frames in its recorded stack, so races there are
// still reported.
extern "C" __attribute__((visibility("default"), used)) const char* __tsan_default_suppressions()
{
    return "called_from_lib:libjvm.so\n"
           "race:libjvm.so\n";
}
